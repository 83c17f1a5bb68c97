// The list of errors and warnings collected while a test was loaded, shown in one read-only box.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Dialog.h"

namespace tqres {

class CErrorDialog : public ui::CDialog {
public:
    explicit CErrorDialog(ui::CWnd* parent = nullptr);
    ~CErrorDialog() override;

    // Replaces the messages when `messages` is not empty (and clears the composed text); an empty
    // list changes nothing.
    void SetMessages(std::vector<std::string> messages);

    bool OnInitDialog() override;

private:
    std::string m_text;
    std::vector<std::string> m_messages;
};

}  // namespace tqres
