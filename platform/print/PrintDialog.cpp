#include "platform/print/PrintDialog.h"

#include <QAbstractPrintDialog>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace print {

PrintDialogService::~PrintDialogService() = default;

namespace {

class QtPrintDialog : public PrintDialogService {
public:
    bool Run(QPrinter& printer, const PrintDialogOptions& options, QWidget* owner) override {
        QPrintDialog dialog(&printer, owner);
        QAbstractPrintDialog::PrintDialogOptions shown = QAbstractPrintDialog::PrintToFile |
                                                         QAbstractPrintDialog::PrintCollateCopies |
                                                         QAbstractPrintDialog::PrintShowPageSize;
        if (options.pageRange) shown |= QAbstractPrintDialog::PrintPageRange;
        if (options.selection) shown |= QAbstractPrintDialog::PrintSelection;
        dialog.setOptions(shown);
        dialog.setPrintRange(QAbstractPrintDialog::AllPages);
        if (options.pageRange) dialog.setMinMax(options.minPage, options.maxPage < options.minPage ? options.minPage : options.maxPage);
        if (options.setupOnly) {
            dialog.setWindowTitle(QStringLiteral("Print Setup"));
            if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
                if (QPushButton* accept = buttons->button(QDialogButtonBox::Ok))
                    accept->setText(QStringLiteral("OK"));
                // Before it accepts, Qt's dialog checks the output file as a print would write it:
                // it asks whether an existing file may be overwritten and opens the file to see
                // that it can. A setup writes nothing: OK takes the choices without the check.
                QObject::disconnect(buttons, &QDialogButtonBox::accepted, &dialog, nullptr);
                QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QPrintDialog::accept);
            }
        }
        return dialog.exec() == QDialog::Accepted;
    }
};

QtPrintDialog g_qtDialog;
PrintDialogService* g_dialog = nullptr;

}  // namespace

PrintDialogService& CurrentPrintDialog() { return g_dialog ? *g_dialog : g_qtDialog; }

PrintDialogService* SetPrintDialog(PrintDialogService* dialog) {
    PrintDialogService* previous = g_dialog ? g_dialog : &g_qtDialog;
    g_dialog = dialog;
    return previous;
}

}  // namespace print
