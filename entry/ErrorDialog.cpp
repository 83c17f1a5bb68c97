#include "entry/ErrorDialog.h"

#include "platform/ui/Text.h"
#include "res/DialogTemplate.h"
#include "res/Resource.h"

namespace tqres {

CErrorDialog::CErrorDialog(ui::CWnd* parent) : ui::CDialog(res::Dialog(IDD_ERROR_DIALOG), parent) {}

CErrorDialog::~CErrorDialog() = default;

void CErrorDialog::SetMessages(std::vector<std::string> messages) {
    if (messages.empty()) return;
    m_text.clear();
    m_messages = std::move(messages);
}

bool CErrorDialog::OnInitDialog() {
    ui::CDialog::OnInitDialog();
    if (m_text.empty() && m_messages.empty()) {
        SetDlgItemText(IDC_ERROR_TEXT, "No Error Messages:");
        return true;
    }
    if (!m_messages.empty()) {
        // Each message on lines of its own; its own line feeds become line breaks of the box.
        for (const std::string& message : m_messages) {
            for (char c : message) {
                if (c == '\n')
                    m_text += "\r\n";
                else
                    m_text += c;
            }
            m_text += "\r\n";
        }
    }
    // The messages come from the data layer: Windows-1252 bytes.
    SetDlgItemText(IDC_ERROR_TEXT, ui::FromData(m_text));
    return true;
}

}  // namespace tqres
