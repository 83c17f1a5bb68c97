// Choosing a folder: CBrowseForFolder holds the browser's parameters, runs it and passes its two
// notifications on; CDestination opens it at a start folder and keeps the status line showing the
// selected folder's path.
#pragma once

#include <string>

#include "platform/ui/FolderBrowser.h"

class CBrowseForFolder : public ui::CFolderBrowserDlg::Events {
public:
    // `root`: the folder the tree starts at, "" for the whole computer. A non-zero `titleId` takes
    // the title from the string table.
    explicit CBrowseForFolder(ui::CWnd* owner = nullptr, const std::string& root = {}, ui::UINT titleId = 0);
    ~CBrowseForFolder() override;

    // The parameters; ignored while the browser is open.
    void SetOwner(ui::CWnd* owner);
    void SetRoot(const std::string& root);
    void SetFlags(ui::UINT flags);
    // False, and nothing changes, while the browser is open.
    bool SetTitle(const std::string& title);
    bool SetTitle(ui::UINT titleId);

    // Runs the browser: false when cancelled; true when an item was confirmed, with its path (empty
    // for an item that has none) as the selected path.
    bool SelectFolder();
    std::string GetSelectedPath() const { return m_displayName; }

    // While the browser is open: selects the folder of `path`; shows `text` in the status line.
    void SetSelection(const std::string& path);
    void SetStatusText(const std::string& text);

    void OnInit() override;
    void OnSelChanged(const ui::FolderItem& item) override;

    ui::CFolderBrowserDlg* Browser() const { return m_browser; }

private:
    ui::CWnd* m_owner;
    std::string m_root;
    std::string m_title;
    ui::UINT m_flags = 0;
    std::string m_displayName;
    std::string m_selectedPath;
    ui::CFolderBrowserDlg* m_browser = nullptr;
};

class CDestination : public CBrowseForFolder {
public:
    explicit CDestination(ui::CWnd* owner = nullptr, ui::UINT titleId = 0);
    ~CDestination() override;

    void SetInitialFolder(const std::string& folder) { m_startFolder = folder; }

    void OnInit() override;
    void OnSelChanged(const ui::FolderItem& item) override;

private:
    std::string m_startFolder;
};
