// The about box: the application's title, its version, a description, three pictures, a line of
// rights and links to the maker's and the support web sites.
#pragma once

#include <string>

#include "entry/StaticLink.h"
#include "platform/ui/Dialog.h"

class CTQAboutDlg : public ui::CDialog {
public:
    // Settings of the section "Installation" that hold the three link texts.
    static constexpr const char* kSection = "Installation";
    static constexpr const char* kMailLinkEntry = "AboutMailLink";
    static constexpr const char* kWebLinkEntry = "AboutWebLink";
    static constexpr const char* kSupportLinkEntry = "AboutSupportLink";

    explicit CTQAboutDlg(ui::CWnd* parent = nullptr);
    ~CTQAboutDlg() override;

    void SetTitle(const std::string& title) { m_title = title; }
    void SetCaption(const std::string& caption) { m_caption = caption; }
    // Appends the product version numbers of the program's version information to the version
    // text; without version information the text stays as it is.
    void SetVersionFromModule();
    // The program's icon is kept with the box but not shown: the box shows its own three pictures.
    void SetIcon(const void* icon) { m_icon = icon; }
    void SetDescription(const std::string& description) { m_description = description; }

    bool OnInitDialog() override;
    void DoDataExchange(ui::CDataExchange* dx) override;

    const std::string& GetVersionText() const { return m_version; }

private:
    const void* m_icon = nullptr;
    std::string m_title;
    std::string m_version = "Version: ";
    std::string m_caption;
    std::string m_description;
    std::string m_mailLinkText;
    std::string m_webLinkText;
    std::string m_supportLinkText;
    CStaticLink m_mailLink;
    CStaticLink m_webLink;
    CStaticLink m_supportLink;
    std::string m_productVersion;
    std::string m_fileVersionNumbers;
    std::string m_productVersionNumbers;
    CTransparentImage m_leftPicture;
    CTransparentImage m_bottomPicture;
};
