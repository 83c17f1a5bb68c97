/*
 * Asks the user for a file to open or save and remembers the folder of the choice for the next
 * time. CFileDialog collects the request, and its DoModal passes it to the current desktop,
 * repeating until a path is accepted or the answer is empty. Desktop::ChooseFile carries the
 * request out with a QFileDialog, for which QtNameFilters rewrites the filter text. An empty
 * string stands for "nothing chosen" all along this path.
 */
#include "platform/ui/FileDialog.h"

#include <filesystem>

#include <QtCore/QStringList>
#include <QtWidgets/QFileDialog>

#include "platform/os/System.h"
#include "platform/ui/App.h"
#include "platform/ui/Detail.h"
#include "platform/ui/Failures.h"
#include "platform/ui/Services.h"
#include "platform/ui/Wnd.h"

namespace ui {

using detail::Q;
using detail::S;

namespace {

// The folder of a path, ending in '/'; "" for a bare file name.
std::string FolderOf(const std::string& path) {
    // "/data/run.xml" gives "/data/", while "/run.xml" gives "/", which already ends in the
    // separator and gets no second one.
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace

std::string QtNameFilters(const std::string& filter) {
    QStringList parts = Q(filter).split(QLatin1Char('|'));
    QStringList result;
    // Takes the parts in pairs; a last part without a partner is ignored. "Text (*.txt)|*.txt||"
    // splits into four parts: the first pair is a filter, and the second, both empty, ends the
    // list.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        QString patterns = parts[i + 1].trimmed();
        if (description.isEmpty() && patterns.isEmpty()) break;
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // A description that already ends with its patterns in parentheses is taken as it is.
        if (description.endsWith(QLatin1Char(')')) && description.contains(QLatin1Char('('))) {
            const qsizetype open = description.lastIndexOf(QLatin1Char('('));
            // For "Text (*.txt)" the size is 12 and `open` is 5, so mid(6, 5) yields "*.txt", the
            // text between the parentheses.
            if (description.mid(open + 1, description.size() - open - 2).trimmed() == patterns) {
                result << description;
                continue;
            }
        }
        result << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return S(result.join(QStringLiteral(";;")));
}

std::string Desktop::ChooseFile(CWnd* owner, const FileDialogRequest& request) {
    QFileDialog dialog(detail::TopLevelOf(owner), Q(request.title));
    dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode((request.flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The dialog has no read-only box to hide; without OFN_OVERWRITEPROMPT nobody is asked.
    QFileDialog::Options options = QFileDialog::DontUseNativeDialog;
    if (!(request.flags & OFN_OVERWRITEPROMPT)) options |= QFileDialog::DontConfirmOverwrite;
    dialog.setOptions(options);
    const std::string filters = QtNameFilters(request.filter);
    if (!filters.empty()) dialog.setNameFilters(Q(filters).split(QStringLiteral(";;")));
    if (!request.defaultExtension.empty()) dialog.setDefaultSuffix(Q(request.defaultExtension));
    if (!request.folder.empty()) dialog.setDirectory(Q(request.folder));
    // Comes after setDirectory so that a bare name is taken in that folder.
    if (!request.fileName.empty()) dialog.selectFile(Q(request.fileName));
    if (detail::ExecDialog(dialog) != QDialog::Accepted) return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? std::string() : S(files.front());
}

CFileDialog::CFileDialog(bool openFileDialog, const char* defaultExtension, const char* fileName, UINT flags,
                         const char* filter, CWnd* parent)
    : m_parent(parent) {
    m_request.open = openFileDialog;
    // A null pointer becomes "" here, since a std::string must not be assigned from null.
    m_request.defaultExtension = defaultExtension ? defaultExtension : "";
    m_request.fileName = fileName ? fileName : "";
    m_request.flags = flags;
    m_request.filter = filter ? filter : "";
}

int CFileDialog::DoModal() {
    // Cleared first, so that a cancelled run leaves no path from an earlier one.
    m_path.clear();
    CWinApp* app = AfxGetApp();
    m_request.folder = app && !app->GetFileDialogFolder().empty() ? app->GetFileDialogFolder()
                                                                  : os::CurrentSystem().WorkingDirectory();
    // The request stays the same from round to round, so a refused path brings the dialog back
    // with its original folder and file name.
    for (;;) {
        const std::string chosen = CurrentDesktop().ChooseFile(m_parent, m_request);
        if (chosen.empty()) return IDCANCEL;
        if (m_request.flags & OFN_FILEMUSTEXIST) {
            std::error_code ec;
            // The error_code overload reports a file system error by returning false instead of
            // throwing, so a path that cannot be examined is refused like a missing one.
            if (!std::filesystem::is_regular_file(std::filesystem::path(chosen), ec)) {
                CurrentDesktop().MessageBox(m_parent, chosen + "\nFile not found.\nCheck the file name and try again.",
                                            AfxGetAppName(), MB_OK | MB_ICONEXCLAMATION);
                continue;
            }
        }
        m_path = chosen;
        // Reached only for an accepted path; cancelling leaves the remembered folder alone.
        if (app) app->SetFileDialogFolder(FolderOf(chosen));
        return IDOK;
    }
}

std::string CFileDialog::GetFileName() const {
    return std::filesystem::path(m_path).filename().string();
}

}  // namespace ui
