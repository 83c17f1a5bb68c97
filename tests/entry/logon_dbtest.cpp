// The database source of the entry dialog and the password change, against the test server.
#include "agents/DataAgentOtl.h"
#include "entry/ChangePassword.h"
#include "entry/WebAgentSettings.h"
#include "platform/db/Database.h"
#include "tests/entry/SourceFixture.h"
#include "tests/support/PgTestServer.h"

namespace {

namespace pg = testsupport::pg;
using tqres::CSourceSelection;

class Logon : public testsupport::SourceSelectionTest {
protected:
    // The client environment is cleared and the service name stored before a test creates its
    // dialog, so the dialog finds the test service in the profile.
    void SetUp() override {
        pg::ClearClientEnvironment();
        InHouse();
        app.WriteProfileString(tqres::kInstallationSection, tqres::kServiceNameEntry, pg::kService);
    }
    // Types the account and presses OK.
    static void LogOn(ui::CDialog& d, const std::string& user, const std::string& password) {
        ui::testing::TypeText(d, IDC_SOURCE_USER, user);
        ui::testing::TypeText(d, IDC_SOURCE_PASSWORD, password);
        // The click returns after the attempt has been handled, with its messages and any nested
        // dialog, so a script can check the outcome on the next line.
        ui::testing::Click(d, ui::IDOK);
    }
    // Scripts the next password change dialog: the new password twice, then its OK.
    void ExpectChange(const std::string& newPassword, std::string* userShown = nullptr) {
        // Captures by value because the script runs after this method has returned. The password
        // is copied, but of userShown only the pointer is, so its target has to outlive the nested
        // dialog.
        desktop().ExpectDialog([=](ui::CDialog& c) {
            if (userShown) *userShown = c.GetDlgItemText(IDC_CHANGE_USER);
            ui::testing::TypeText(c, IDC_CHANGE_NEW, newPassword);
            ui::testing::TypeText(c, IDC_CHANGE_CONFIRM, newPassword);
            ui::testing::Click(c, ui::IDOK);
            // A refused change would keep the dialog open, so this tells that the new password was
            // accepted.
            EXPECT_TRUE(c.HasEnded());
        }, IDD_CHANGE_PASSWORD);
    }
    static bool Connected(const CSourceSelection& dlg) {
        // The cast gives null for a missing agent and for an agent of another type; both count as
        // not connected.
        auto agent = std::dynamic_pointer_cast<tq::CDataAgentOtl>(dlg.GetDataAgent());
        return agent && agent->IsConnected();
    }
};

TEST_F(Logon, AGoodLogonEndsTheDialogWithTheConnectedAgent) {
    CSourceSelection dlg;
    const int result = Run(dlg, [](CSourceSelection& d) {
        EXPECT_EQ(d.GetSelection(), tqres::SS_DB);
        LogOn(d, pg::kUser.user, pg::kUser.password);
    });
    EXPECT_EQ(result, ui::IDOK);
    // The streamed text is evaluated only when the check fails, and then there is at least one
    // message, so index 0 exists.
    EXPECT_TRUE(desktop().messages.empty()) << desktop().messages[0].text;
    ASSERT_TRUE(Connected(dlg));
    // After a good logon the data agent and the database agent are the same object.
    EXPECT_EQ(dlg.GetDataAgent(), dlg.GetDatabaseAgent());
    auto agent = std::dynamic_pointer_cast<tq::CDataAgentOtl>(dlg.GetDataAgent());
    EXPECT_EQ(agent->GetServiceName(), pg::kService);
    EXPECT_EQ(agent->GetUdsRoot(), "Q:\\");
    EXPECT_EQ(Setting("Settings", "UserName"), pg::kUser.user);
    EXPECT_EQ(Setting("Settings", "Selection"), "SS_DB");
    EXPECT_EQ(Setting("Settings", "Drive"), "");
    // No password reaches the profile.
    for (const std::string section : {"Settings", "Installation"})
        for (const std::string& entry : app.GetProfileEntries(section))
            EXPECT_EQ(app.GetProfileString(section, entry, "").find("Secret"), std::string::npos) << entry;
}

TEST_F(Logon, AWrongPasswordShowsTheErrorAndEmptiesThePassword) {
    CSourceSelection dlg;
    Run(dlg, [](CSourceSelection& d) {
        LogOn(d, pg::kUser.user, "wrong");
        EXPECT_FALSE(d.HasEnded());
        EXPECT_EQ(d.GetDlgItemText(IDC_SOURCE_PASSWORD), "");
        EXPECT_EQ(ui::CWnd::GetFocus(), d.GetDlgItem(IDC_SOURCE_PASSWORD));
    });
    ASSERT_EQ(desktop().messages.size(), 1u);
    EXPECT_EQ(desktop().messages[0].text, "ORA-01017: Login fails: please check your username/password.");
    EXPECT_EQ(desktop().messages[0].Icon(), ui::MB_ICONERROR);
    // A failed attempt leaves no data agent, yet the database agent exists already. The latter
    // alone is therefore no sign of a logon.
    EXPECT_FALSE(dlg.GetDataAgent());
    EXPECT_TRUE(dlg.GetDatabaseAgent());
    // A refused account is not remembered, while the good logon above stores its user name.
    EXPECT_EQ(Setting("Settings", "UserName"), "<none>");
}

TEST_F(Logon, AnExpiredPasswordIsChangedAndTheNewOneLogsOn) {
    const std::string newPassword = "renew-Secret-2";
    CSourceSelection dlg;
    // Answers No to the first question. It is queued before the run because the message box comes
    // up inside it.
    desktop().AnswerNextMessages({ui::IDNO});
    const int result = Run(dlg, [&](CSourceSelection& d) {
        // Declined: the old password stays, and a second OK meets the same question.
        LogOn(d, pg::kRenew.user, pg::kRenew.password);
        EXPECT_FALSE(d.HasEnded());
        EXPECT_EQ(d.GetDlgItemText(IDC_SOURCE_PASSWORD), pg::kRenew.password);
        // Yes opens the change dialog and OK closes its success message. The answers and the
        // nested script must be in place before the click, which goes through the whole exchange
        // before it returns.
        desktop().AnswerNextMessages({ui::IDYES, ui::IDOK});
        std::string userShown;
        ExpectChange(newPassword, &userShown);
        ui::testing::Click(d, ui::IDOK);
        EXPECT_EQ(userShown, pg::kRenew.user);
        EXPECT_FALSE(d.HasEnded());
        // The old password no longer holds, so the field is emptied and the entry dialog waits for
        // the new one to be typed.
        EXPECT_EQ(d.GetDlgItemText(IDC_SOURCE_PASSWORD), "");
        LogOn(d, pg::kRenew.user, newPassword);
    });
    EXPECT_EQ(result, ui::IDOK);
    EXPECT_TRUE(Connected(dlg));
    // The question from the declined attempt, the same question from the second OK, and the
    // success message. The final logon adds none.
    ASSERT_EQ(desktop().messages.size(), 3u);
    const std::string question =
        "Your password has expired. You must change \nyour password before using the application Torvel\n\n"
        "ORA-28001: The password has expired. Please call the DBA.\nYES: To change password.\nNO: To not change password.";
    EXPECT_EQ(desktop().messages[0].text, question);
    EXPECT_EQ(desktop().messages[0].type, ui::MB_YESNO | ui::MB_ICONWARNING);
    EXPECT_EQ(desktop().messages[1].text, question);
    EXPECT_EQ(desktop().messages[2].text, "Your password has been changed successfully.");
}

TEST_F(Logon, AnExpiringPasswordIsOfferedAChangeAndTheLogonGoesOn) {
    CSourceSelection dlg;
    desktop().AnswerNextMessages({ui::IDNO});
    const int result = Run(dlg, [](CSourceSelection& d) { LogOn(d, pg::kGrace.user, pg::kGrace.password); });
    // No does not stop this logon, unlike with an expired password: the old password still
    // connects until it expires.
    EXPECT_EQ(result, ui::IDOK);
    EXPECT_TRUE(Connected(dlg));
    ASSERT_EQ(desktop().messages.size(), 1u);
    EXPECT_EQ(desktop().messages[0].text,
              "ORA- Your password will expire within 5 days  You should \nchange your password before it expires.\n\n"
              "ORA-28002: the password will expire within 5 days\nYES: To change password.\nNO: To not change password.");
    EXPECT_EQ(desktop().messages[0].type, ui::MB_YESNO | ui::MB_ICONWARNING);
    EXPECT_EQ(Setting("Settings", "UserName"), pg::kGrace.user);
}

TEST_F(Logon, APasswordWithASlashIsChangedBeforeItIsUsed) {
    const std::string newPassword = "slash-Secret-2";
    CSourceSelection dlg;
    desktop().AnswerNextMessages({ui::IDYES, ui::IDOK});
    const int result = Run(dlg, [&](CSourceSelection& d) {
        // Queued before LogOn, because the change dialog opens during the OK click.
        ExpectChange(newPassword);
        LogOn(d, pg::kSlash.user, pg::kSlash.password);
        EXPECT_EQ(d.GetDlgItemText(IDC_SOURCE_PASSWORD), "");  // cleared when the dialog ends
    });
    EXPECT_EQ(result, ui::IDOK);
    // The script did not type the new password into the entry dialog, as it must after an expired
    // one: here the logon goes on by itself once the password is changed.
    EXPECT_TRUE(Connected(dlg));
    // A separate connection asks the server directly, so the check does not rest on what the
    // dialog says about the change.
    db::CConnection check;
    EXPECT_NO_THROW(check.Logon(pg::kSlash.user, newPassword, pg::kService));
}

TEST_F(Logon, AnUnknownServiceIsReportedAndTheInstanceListBuildsTheServiceName) {
    app.WriteProfileString("Settings", "UserName", "vehdb");
    CSourceSelection dlg;
    Run(dlg, [&](CSourceSelection& d) {
        d.SetDlgItemText(IDC_SOURCE_INSTANCE, "spare");
        LogOn(d, "vehdb", "any");
        // The service name is the instance text followed by the domain suffix. The failed attempt
        // leaves the dialog open, so the default instance can be tried next in the same run; it
        // gives kDefaultServiceName.
        EXPECT_EQ(d.GetServiceName(), std::string("spare") + tqres::kDefaultDomainSuffix);
        d.SetDlgItemText(IDC_SOURCE_INSTANCE, tqres::kDefaultInstance1);
        LogOn(d, "vehdb", "any");
        EXPECT_EQ(d.GetServiceName(), tqres::kDefaultServiceName);
    });
    // One message for each of the two attempts, so the default instance is not reached here
    // either.
    ASSERT_EQ(desktop().messages.size(), 2u);
    EXPECT_EQ(desktop().messages[0].text, "ORA-12560: TNS incorrect");
}

// ---- the password change dialog on its own --------------------------------------------------------

class ChangePassword : public testsupport::UiTest {
protected:
    void SetUp() override { pg::ClearClientEnvironment(); }
    // Runs the dialog for the account with the script.
    int RunChange(const std::string& user, const std::string& password, const std::string& service,
                  std::function<void(ui::CDialog&)> script) {
        // Each call gets a new dialog, so no field content carries over when a test runs several
        // in a row.
        CChangePassword dlg;
        dlg.SetLogin(user, password);
        dlg.SetServiceName(service);
        desktop().ExpectDialog(script, IDD_CHANGE_PASSWORD);
        return dlg.DoModal();
    }
    static void Enter(ui::CDialog& d, const std::string& newPassword, const std::string& confirmation) {
        ui::testing::TypeText(d, IDC_CHANGE_NEW, newPassword);
        ui::testing::TypeText(d, IDC_CHANGE_CONFIRM, confirmation);
        ui::testing::Click(d, ui::IDOK);
    }
};

TEST_F(ChangePassword, TheFocusRestsOnTheFirstEmptyField) {
    RunChange("", "", pg::kService, [](ui::CDialog& d) {
        EXPECT_EQ(ui::CWnd::GetFocus(), d.GetDlgItem(IDC_CHANGE_USER));
        EXPECT_TRUE(ui::testing::SavePicture(d, PicturePath("change-password")));
    });
    // User and old password are filled in beforehand, which makes the new password the first empty
    // field.
    RunChange("someone", "old", pg::kService, [](ui::CDialog& d) {
        EXPECT_EQ(ui::CWnd::GetFocus(), d.GetDlgItem(IDC_CHANGE_NEW));
        EXPECT_EQ(d.GetDlgItemText(IDC_CHANGE_USER), "someone");
        ui::testing::Click(d, ui::IDOK);  // empty new password: no message
        EXPECT_FALSE(d.HasEnded());
    });
    EXPECT_TRUE(desktop().messages.empty());
}

TEST_F(ChangePassword, InputIsCheckedBeforeTheServerIsAsked) {
    const int result = RunChange(pg::kUser.user, pg::kUser.password, pg::kService, [](ui::CDialog& d) {
        Enter(d, "new\"one", "other");  // differing entries are reported first
        EXPECT_EQ(d.GetDlgItemText(IDC_CHANGE_NEW), "");
        EXPECT_EQ(d.GetDlgItemText(IDC_CHANGE_CONFIRM), "");
        // After a mismatch both entries have to be typed again, so both are emptied and the focus
        // returns to the first.
        EXPECT_EQ(ui::CWnd::GetFocus(), d.GetDlgItem(IDC_CHANGE_NEW));
        // Now the two entries agree, and it is the quotation mark that stops them.
        Enter(d, "new\"one", "new\"one");
        EXPECT_FALSE(d.HasEnded());
        // The old password is kept after a refusal, so the user has to repeat just the new one.
        EXPECT_EQ(d.GetDlgItemText(IDC_CHANGE_PASSWORD), pg::kUser.password);
    });
    // Neither attempt was accepted, so the run does not end with OK.
    EXPECT_EQ(result, ui::IDCANCEL);
    ASSERT_EQ(desktop().messages.size(), 2u);
    EXPECT_EQ(desktop().messages[0].text, "Your new password and confirm new password \ndo not match.\n");
    EXPECT_EQ(desktop().messages[1].text,
              "Please do not use any of the following speical \ncharacters in your password.\n @, \", /");
    db::CConnection check;
    // The old password still logs on, so neither refused entry changed anything on the server.
    EXPECT_NO_THROW(check.Logon(pg::kUser.user, pg::kUser.password, pg::kService));
    // The backslash and the empty text pass, since the function looks just for the reserved
    // characters. An empty new password is held back by the dialog itself, as the focus test
    // shows.
    for (const auto& [text, free] : std::vector<std::pair<std::string, bool>>{
             {"plain-1", true}, {"a@b", false}, {"a\"b", false}, {"a/b", false}, {"a\\b", true}, {"", true}})
        EXPECT_EQ(CChangePassword::HasNoReservedCharacters(text), free) << text;
}

TEST_F(ChangePassword, ServerFailuresKeepTheDialogOpenWithTheirText) {
    RunChange(pg::kUser.user, "wrong", pg::kService, [](ui::CDialog& d) {
        Enter(d, "new-Secret-9", "new-Secret-9");
        EXPECT_FALSE(d.HasEnded());
        // The new password is emptied as after a mismatch, while the old one stays in its field,
        // even though it is the wrong one here.
        EXPECT_EQ(d.GetDlgItemText(IDC_CHANGE_NEW), "");
        EXPECT_EQ(d.GetDlgItemText(IDC_CHANGE_PASSWORD), "wrong");
    });
    RunChange(pg::kUser.user, pg::kUser.password, "no_such_service", [](ui::CDialog& d) {
        Enter(d, "new-Secret-9", "new-Secret-9");
    });
    ASSERT_EQ(desktop().messages.size(), 2u);
    // The change dialog shows the bare text; the entry dialog puts "ORA-01017: " in front of the
    // same failure, and "ORA-12560: " in front of "TNS incorrect".
    EXPECT_EQ(desktop().messages[0].text, "Login fails: please check your username/password.");
    EXPECT_EQ(desktop().messages[1].text, "TNS incorrect");
    db::CConnection check;
    // Both failed attempts left the password of the account as it was.
    EXPECT_NO_THROW(check.Logon(pg::kUser.user, pg::kUser.password, pg::kService));
}

}  // namespace
