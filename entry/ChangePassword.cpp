/*
 * Collects an account and a new password typed twice, checks them locally and then asks the
 * database layer to make the change. OnOK runs the checks in a fixed order and closes the dialog
 * only after the server has accepted; a failed check or call leaves it open with the focus on a
 * field to fill in. The password fields are emptied when the dialog closes, and the strings are
 * wiped in the destructor.
 */
#include "entry/ChangePassword.h"

#include "entry/Secret.h"
#include "entry/Text.h"
#include "platform/db/Database.h"
#include "platform/ui/Services.h"
#include "platform/ui/Text.h"
#include "res/DialogTemplate.h"
#include "res/Resource.h"

CChangePassword::CChangePassword(ui::CWnd* parent)
    : ui::CDialog(res::Dialog(IDD_CHANGE_PASSWORD), parent),
      m_characterRule("Please do not use any of the following speical \ncharacters in your password.\n @, \", /") {}

// The new password has to outlast the window, since GetNewPassword can be called after the run;
// the members are therefore wiped only here.
CChangePassword::~CChangePassword() {
    tqres::WipeText(m_userName);
    tqres::WipeText(m_newPassword);
    tqres::WipeText(m_password);
    tqres::WipeText(m_confirmation);
    tqres::WipeText(m_serviceName);
    tqres::WipeText(m_characterRule);
}

void CChangePassword::SetLogin(const std::string& userName, const std::string& password) {
    m_userName = userName;
    m_password = password;
}

bool CChangePassword::HasNoReservedCharacters(const std::string& text) {
    // "ab/c" is refused and "ab-c" accepted; an empty text passes, but ReadFields has already
    // stopped on it.
    return text.find_first_of("@\"/") == std::string::npos;
}

bool CChangePassword::OnInitDialog() {
    ui::CDialog::OnInitDialog();
    CenterWindow();
    if (!m_userName.empty()) SetDlgItemText(IDC_CHANGE_USER, m_userName);
    if (!m_password.empty()) SetDlgItemText(IDC_CHANGE_PASSWORD, m_password);
    // With user and password prefilled, reading stops at the empty new password and moves the
    // focus there. The result is false when the focus was set this way.
    return ReadFields();
}

bool CChangePassword::ReadFields() {
    // The order here decides which empty field gets the focus. Reading stops at the first one, so
    // members further down keep their earlier values.
    const std::pair<int, std::string*> fields[] = {{IDC_CHANGE_USER, &m_userName},
                                                   {IDC_CHANGE_PASSWORD, &m_password},
                                                   {IDC_CHANGE_NEW, &m_newPassword},
                                                   {IDC_CHANGE_CONFIRM, &m_confirmation}};
    for (const auto& [id, member] : fields) {
        *member = GetDlgItemText(id);
        if (member->empty()) {
            GotoDlgCtrl(GetDlgItem(id));
            return false;
        }
    }
    return true;
}

// Empties only the two new entries, so the user and the current password need not be typed again.
void CChangePassword::ClearNewPasswordFields() {
    SetDlgItemText(IDC_CHANGE_CONFIRM, "");
    SetDlgItemText(IDC_CHANGE_NEW, "");
    GotoDlgCtrl(GetDlgItem(IDC_CHANGE_NEW));
}

bool CChangePassword::CheckConfirmation() {
    if (m_newPassword == m_confirmation) return true;
    ui::AfxMessageBox("Your new password and confirm new password \ndo not match.\n");
    ClearNewPasswordFields();
    return false;
}

bool CChangePassword::CheckCharacters() {
    if (HasNoReservedCharacters(m_newPassword)) return true;
    ui::AfxMessageBox(m_characterRule);
    ClearNewPasswordFields();
    return false;
}

bool CChangePassword::ChangePassword() {
    try {
        db::ChangePassword(m_userName, m_password, m_newPassword, m_serviceName);
        return true;
    } catch (const db::CException& e) {
        // The server's message is preferred. Fixed text stands in when it is empty, except for an
        // unknown service, where a hint is appended to whatever the server said.
        std::string text = tqres::Trimmed(e.GetMessage());
        if (e.GetCode() == db::kInvalidLogon) {
            if (text.empty()) text = "Login fails: please check your username/password.";
        } else if (e.GetCode() == db::kNoService) {
            text += "TNS incorrect";
        } else if (text.empty()) {
            text = "Login fails: please check your username/password/database-tns.";
        }
        ui::AfxMessageBox(ui::FromData(text));
        ClearNewPasswordFields();
        return false;
    }
}

void CChangePassword::ClearFields() {
    // The typed passwords leave the window with the dialog.
    if (!IsWindow()) return;
    for (int id : {IDC_CHANGE_PASSWORD, IDC_CHANGE_NEW, IDC_CHANGE_CONFIRM}) SetDlgItemText(id, "");
}

void CChangePassword::OnOK() {
    // The order matters: ReadFields fills the members that the next checks compare, and the server
    // is called only when they all pass.
    if (!ReadFields() || !CheckConfirmation() || !CheckCharacters() || !ChangePassword()) return;
    ui::AfxMessageBox("Your password has been changed successfully.");
    // The controls have to be emptied before the base class closes the dialog.
    ClearFields();
    ui::CDialog::OnOK();
}

void CChangePassword::OnCancel() {
    ClearFields();
    ui::CDialog::OnCancel();
}
