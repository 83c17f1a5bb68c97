// The print dialog as a service: the program asks it to let the user choose a printer and its
// settings for a print job. The program uses Qt's print dialog; tests install a scripted one.
#pragma once

class QPrinter;
class QWidget;

namespace print {

struct PrintDialogOptions {
    // The page-range and selection choices offered (a print of all pages is always offered).
    bool pageRange = true;
    bool selection = true;
    // The pages a range may name.
    int minPage = 1;
    int maxPage = 1;
    // The dialog only sets the printer up (Print Setup): it prints nothing, and its accept
    // button says so.
    bool setupOnly = false;
};

class PrintDialogService {
public:
    virtual ~PrintDialogService();
    // Runs the dialog for `printer` (owned by `owner` when not null) on the user-interface thread;
    // true when the user chose to print, with the printer set up as chosen.
    virtual bool Run(QPrinter& printer, const PrintDialogOptions& options, QWidget* owner) = 0;
};

// The print dialog in use: Qt's unless a test installed another.
PrintDialogService& CurrentPrintDialog();
// Installs `dialog` (not owned; nullptr restores Qt's) and returns the one it replaces.
PrintDialogService* SetPrintDialog(PrintDialogService* dialog);

}  // namespace print
