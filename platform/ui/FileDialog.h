// CFileDialog: the open and save file dialogs. The choice goes through the desktop (Services.h),
// which tests replace with one that answers as scripted.
#pragma once

#include <string>

#include "platform/ui/Types.h"

namespace ui {

class CWnd;

// Flags of a file dialog.
constexpr UINT OFN_READONLY = 0x1;
constexpr UINT OFN_OVERWRITEPROMPT = 0x2;
constexpr UINT OFN_HIDEREADONLY = 0x4;
constexpr UINT OFN_PATHMUSTEXIST = 0x800;
constexpr UINT OFN_FILEMUSTEXIST = 0x1000;
constexpr UINT OFN_EXPLORER = 0x80000;

// What a file dialog asks the desktop for. The filter is in the program's form: pairs of a
// description and its patterns, each ended by '|', the list ended by one more '|'
// ("MHD Parameter File (*.xml)|*.xml||").
struct FileDialogRequest {
    bool open = true;
    std::string title;
    std::string defaultExtension;
    // The folder the dialog opens in (a file name with a folder of its own goes there instead).
    std::string folder;
    std::string fileName;
    std::string filter;
    UINT flags = 0;
};

// The filter as a list of Qt name filters ("MHD Parameter File (*.xml)"), joined by ";;".
std::string QtNameFilters(const std::string& filter);

class CFileDialog {
public:
    CFileDialog(bool openFileDialog, const char* defaultExtension = nullptr, const char* fileName = nullptr,
                UINT flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* filter = nullptr,
                CWnd* parent = nullptr);

    void SetTitle(const std::string& title) { m_request.title = title; }
    const FileDialogRequest& Request() const { return m_request; }

    // IDOK with a chosen file, IDCANCEL otherwise. With OFN_FILEMUSTEXIST a path that names no
    // regular file is refused with a message, and the dialog asks again. The dialog opens in the
    // folder of the file last chosen in a file dialog of the run, the first one in the working
    // folder.
    int DoModal();
    // The chosen full path (UTF-8).
    std::string GetPathName() const { return m_path; }
    std::string GetFileName() const;

private:
    FileDialogRequest m_request;
    CWnd* m_parent;
    std::string m_path;
};

}  // namespace ui
