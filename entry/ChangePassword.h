// The dialog "Change Your Database Password": the user's account, its current password and the new
// one twice; the change is made on the server without a logon of the program's own.
#pragma once

#include <string>

#include "platform/ui/Dialog.h"

class CChangePassword : public ui::CDialog {
public:
    explicit CChangePassword(ui::CWnd* parent = nullptr);
    ~CChangePassword() override;

    // Before the run; either may be empty.
    void SetLogin(const std::string& userName, const std::string& password);
    void SetServiceName(const std::string& serviceName) { m_serviceName = serviceName; }

    const std::string& GetNewPassword() const { return m_newPassword; }
    const std::string& GetCharacterRule() const { return m_characterRule; }
    // True when the text holds none of '@', '"' and '/'.
    static bool HasNoReservedCharacters(const std::string& text);

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    bool ReadFields();
    bool CheckConfirmation();
    bool CheckCharacters();
    bool ChangePassword();
    void ClearNewPasswordFields();
    void ClearFields();

    std::string m_userName;
    std::string m_newPassword;
    std::string m_password;
    std::string m_confirmation;
    std::string m_serviceName;
    std::string m_characterRule;
};
