/*
 * Fills an about box from texts set beforehand and from three link texts read from the profile at
 * construction. The setters and SetVersionFromModule only change members, and OnInitDialog copies
 * these into the controls once, so they have to be called before the dialog runs. Missing texts
 * are replaced by fixed wording there.
 */
#include "entry/AboutDlg.h"

#include "entry/Profile.h"
#include "platform/os/System.h"
#include "platform/ui/App.h"
#include "res/DialogTemplate.h"
#include "res/Resource.h"

namespace {
// Placeholders until an installation configures its own addresses.
constexpr const char* kDefaultMailLink = "mailto:support@example.org";
constexpr const char* kDefaultWebLink = "https://www.example.org/";
constexpr const char* kDefaultSupportLink = "https://example.net/";

std::string Setting(const char* entry, const char* fallback) {
    return tqres::ProfileText(CTQAboutDlg::kSection, entry, fallback);
}
}  // namespace

CTQAboutDlg::CTQAboutDlg(ui::CWnd* parent)
    : ui::CDialog(res::Dialog(IDD_ABOUTBOX), parent),
      m_mailLinkText(Setting(kMailLinkEntry, kDefaultMailLink)),
      m_webLinkText(Setting(kWebLinkEntry, kDefaultWebLink)),
      m_supportLinkText(Setting(kSupportLinkEntry, kDefaultSupportLink)) {}

CTQAboutDlg::~CTQAboutDlg() = default;

void CTQAboutDlg::SetVersionFromModule() {
    const std::optional<os::VersionInfo> info = os::CurrentSystem().ProgramVersion();
    // Without version information the members stay untouched, so the version text keeps its bare
    // prefix, which OnInitDialog recognises.
    if (!info) return;
    m_fileVersionNumbers = info->FileVersionNumbers();
    m_productVersionNumbers = info->ProductVersionNumbers();
    if (!info->productVersionText.empty()) m_productVersion = info->productVersionText;
    m_version += m_productVersionNumbers;
}

// Binds just the two picture controls; the link controls are attached in OnInitDialog, after their
// texts are set.
void CTQAboutDlg::DoDataExchange(ui::CDataExchange* dx) {
    ui::CDialog::DoDataExchange(dx);
    ui::DDX_Control(dx, IDC_ABOUT_LOGO, m_leftPicture);
    ui::DDX_Control(dx, IDC_ABOUT_BANNER, m_bottomPicture);
}

bool CTQAboutDlg::OnInitDialog() {
    ui::CDialog::OnInitDialog();
    SetDlgItemText(IDC_ABOUT_TITLE, m_title.empty() ? "No Application Title" : m_title);
    // The comparison is with the initial value of m_version, so the two literals must stay the
    // same, including the trailing blank.
    SetDlgItemText(IDC_ABOUT_VERSION, m_version == "Version: " ? "Version: No Version" : m_version);
    // The window caption falls back from the caption to the title and then to a fixed text.
    if (!m_caption.empty())
        SetWindowText(m_caption);
    else if (!m_title.empty())
        SetWindowText(m_title);
    else
        SetWindowText("About Application Support Information");
    if (!m_description.empty()) SetDlgItemText(IDC_ABOUT_DESCRIPTION, m_description);

    // Writes the text into the control first, then attaches the link object to that control.
    const auto makeLink = [this](int id, const std::string& text, CStaticLink& link) {
        SetDlgItemText(id, text);
        link.m_link.clear();
        link.SubclassDlgItem(id, this);
    };
    makeLink(IDC_ABOUT_MAIL, m_mailLinkText, m_mailLink);
    makeLink(IDC_ABOUT_WEB, m_webLinkText, m_webLink);
    makeLink(IDC_ABOUT_SUPPORT, m_supportLinkText, m_supportLink);
    return true;
}
