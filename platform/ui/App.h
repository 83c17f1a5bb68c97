// The application object: its title and its profile, the settings kept under the key "Kelvrane"
// (QSettings("Kelvrane", "Torvel"): an INI file under ~/.config, installation-wide defaults under
// /etc/xdg/Kelvrane/). The process has one profile, read when the first application object is made
// (and again by SetProfileFolder): a file changed by hand later is read at the next start. Every
// write is synced at once, except while memory is short (MemoryReserve.h): then it waits until the
// reserve is taken again. The files use Qt's INI syntax: a value written
// by hand that holds a backslash or a comma is given in double quotes, with "\\" for a backslash.
#pragma once

#include <memory>
#include <string>
#include <vector>

class QPrinter;
class QWidget;

namespace print {
class PrinterSettings;
struct PrintDialogOptions;
}  // namespace print

namespace ui {

class CWnd;

class CWinApp {
public:
    // Becomes the application of the process (the last one constructed). `appName` is the
    // application title, the caption of message boxes; the program gives its own.
    explicit CWinApp(std::string appName = {});
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // Creates the Qt application when there is none yet and sets LC_NUMERIC to "C". An exception
    // that escapes the handler of an event is reported there in an error message box and goes no
    // further.
    static void InitQt(int& argc, char** argv);

    // The application title: the one given at construction unless SetAppName gave another.
    const std::string& GetAppName() const { return m_appName; }
    void SetAppName(const std::string& name) { m_appName = name; }

    // The entry's text, or `defaultValue` when the section has no such entry. The writes answer
    // false when the profile could not be written; the first such failure of the run is told to
    // the user in a message box, and the program goes on.
    std::string GetProfileString(const std::string& section, const std::string& entry,
                                 const std::string& defaultValue = {}) const;
    bool WriteProfileString(const std::string& section, const std::string& entry,
                            const std::string& value);
    int GetProfileInt(const std::string& section, const std::string& entry, int defaultValue) const;
    bool WriteProfileInt(const std::string& section, const std::string& entry, int value);
    bool DeleteProfileEntry(const std::string& section, const std::string& entry);
    // Removes the section with all its entries.
    bool DeleteProfileSection(const std::string& section);
    // Replaces the section's entries with `entries` (name, text), as a whole: a refused allocation
    // leaves the section as it was.
    bool WriteProfileSection(const std::string& section,
                             const std::vector<std::pair<std::string, std::string>>& entries);
    // The entry names of a section, as stored.
    std::vector<std::string> GetProfileEntries(const std::string& section) const;

    // The program's start and end: InitInstance sets the program up (false ends it), Run runs the
    // event loop until the main window is gone, ExitInstance cleans up and answers the exit code.
    // A failure that leaves the event loop is reported, and the loop runs on.
    virtual bool InitInstance() { return true; }
    virtual int Run();
    virtual int ExitInstance() { return 0; }

    // The application's part of the command routing (the last target): true when it handled the
    // command; OnUpdateCommand answers true when it decided the enable state (in `enabled`).
    virtual bool OnCommand(unsigned id);
    virtual bool OnUpdateCommand(unsigned id, bool* enabled);

    // Print Setup: the print dialog, without page choices, for the run's printer; true when the
    // user accepted it.
    bool DoPrintSetup(CWnd* owner);
    // The printer of the run, which Print Setup and every print job share.
    print::PrinterSettings& GetPrinterSettings() { return *m_printer; }
    // The folder of the file last chosen in a file dialog of the run ("" before the first one): the
    // next file dialog opens there.
    const std::string& GetFileDialogFolder() const { return m_fileDialogFolder; }
    void SetFileDialogFolder(const std::string& folder) { m_fileDialogFolder = folder; }

    CWnd* m_pMainWnd = nullptr;

private:
    // Writes the profile's changes; false when they could not be written, and the run's first such
    // failure is told.
    bool Written();

    std::string m_appName;
    bool m_profileFailureShown = false;
    std::unique_ptr<print::PrinterSettings> m_printer;
    std::string m_fileDialogFolder;
};

// The application of the process, or nullptr.
CWinApp* AfxGetApp();

// The run's printer is the application's; without an application object every job starts afresh
// and keeps nothing.
// Sets up a new job's printer as the run left it.
void SetUpPrinter(QPrinter& printer);
// Runs the print dialog for `printer`; true when the user accepted it, and the choice is then the
// run's (with its orientation unless `keepOrientation` is false).
bool RunPrintDialog(QPrinter& printer, const print::PrintDialogOptions& options, QWidget* owner,
                    bool keepOrientation = true);

// Points the profile at `folder` (user and installation-wide files both): tests use it so that they
// never touch the user's own settings. An empty text restores the standard places.
void SetProfileFolder(const std::string& folder);

}  // namespace ui
