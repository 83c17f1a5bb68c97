// A print dialog for tests: records how it was asked for, answers as scripted, and on OK points the
// printer at a PDF file.
#pragma once

#include <QCoreApplication>
#include <QPrinter>
#include <QThread>

#include <functional>
#include <string>
#include <vector>

#include "platform/print/PrintDialog.h"

namespace print::testing {

class ScriptedPrintDialog : public PrintDialogService {
public:
    struct Shown {
        PrintDialogOptions options;
        QWidget* owner = nullptr;
        bool onUserInterfaceThread = false;
        // What the dialog opened with: the printer's page, whether it printed to a file, and the file.
        QPageLayout startPage;
        bool startsToFile = false;
        std::string startFile;
    };

    ScriptedPrintDialog() : m_previous(SetPrintDialog(this)) {}
    ~ScriptedPrintDialog() override { SetPrintDialog(m_previous); }
    ScriptedPrintDialog(const ScriptedPrintDialog&) = delete;
    ScriptedPrintDialog& operator=(const ScriptedPrintDialog&) = delete;

    // true: OK; false: Cancel.
    bool answer = true;
    // The PDF file the printer writes on OK.
    std::string outputFile;
    // What else the user changes in the dialog before OK (paper, orientation), when set.
    std::function<void(QPrinter&)> choose;
    std::vector<Shown> shown;

    bool Run(QPrinter& printer, const PrintDialogOptions& options, QWidget* owner) override {
        shown.push_back({options, owner, QThread::currentThread() == QCoreApplication::instance()->thread(),
                         printer.pageLayout(), printer.outputFormat() == QPrinter::PdfFormat,
                         printer.outputFileName().toStdString()});
        if (!answer) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(outputFile));
        if (choose) choose(printer);
        return true;
    }

private:
    PrintDialogService* m_previous;
};

}  // namespace print::testing
