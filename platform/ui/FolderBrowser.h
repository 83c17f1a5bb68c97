// The folder browser: a tree of folders with a status line, run as a modal dialog of the layer.
#pragma once

#include <exception>
#include <memory>
#include <string>

#include "platform/ui/Dialog.h"

namespace ui {

constexpr UINT BIF_RETURNONLYFSDIRS = 0x1;  // OK only on file-system folders
constexpr UINT BIF_DONTGOBELOWDOMAIN = 0x2;
constexpr UINT BIF_STATUSTEXT = 0x4;        // show the status line

// The browser's own template and its controls (besides IDOK and IDCANCEL).
constexpr UINT IDD_FOLDER_BROWSER = 3900;
constexpr int IDC_FOLDER_TITLE = 1000;
constexpr int IDC_FOLDER_TREE = 1001;
constexpr int IDC_FOLDER_STATUS = 1002;

// One item of the tree. The top item ("Computer") stands for no folder and has no path.
struct FolderItem {
    std::string name;
    std::string path;  // file-system path, "" for an item without one
    bool HasPath() const { return !path.empty(); }
};

class CFolderBrowserDlg : public CDialog {
public:
    class Events {
    public:
        virtual ~Events() = default;
        virtual void OnInit() {}
        virtual void OnSelChanged(const FolderItem& item) { (void)item; }
    };

    // `root`: the folder the tree starts at; "" for the whole computer.
    CFolderBrowserDlg(CWnd* owner, const std::string& title, UINT flags, const std::string& root,
                      Events* events);
    ~CFolderBrowserDlg() override;

    // Runs the picker; a choice that OK could not take (memory that ran out) closes it and is
    // thrown here, to fail the command that opened it.
    int DoModal() override;
    bool OnInitDialog() override;
    void OnOK() override;

    // Opens the tree down to `path` and selects its folder (the deepest existing one on the way).
    bool SetSelection(const std::string& path);
    void SetStatusText(const std::string& text);
    std::string GetStatusText() const;
    FolderItem GetSelectedItem() const;
    // The item confirmed with OK.
    const FolderItem& GetChosenItem() const { return m_chosen; }
    // Whether OK may be pressed for the selected item.
    bool CanConfirm() const;

    struct Tree;

private:
    void SelectionChanged();

    std::string m_title;
    UINT m_flags;
    std::string m_root;
    Events* m_events;
    FolderItem m_chosen;
    std::exception_ptr m_failure;  // of OK, for DoModal to pass on
    std::unique_ptr<Tree> m_tree;
};

}  // namespace ui
