// What a run remembers of its printer: which printer (or a file) at which resolution, the paper,
// orientation and margins, and the file a print to a file writes. The application holds one for
// the run; Print Setup and every print job start from it, and an accepted print dialog leaves its
// choice in it.
#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QString>

class QPrinter;

namespace print {

// The paper of the user's locale (LC_PAPER, through LC_ALL and LANG as the C library reads them):
// A4 in the C locale and most of the world, US Letter where the locale says so. A locale that the
// system does not have counts as the C locale.
QPageSize LocalePaper();

// The program's page on `paper`: portrait, 0.25 inch margins on every side (on US Letter a
// printable area of 8 x 10.5 inches).
QPageLayout ProgramPage(const QPageSize& paper);

class PrinterSettings {
public:
    // Sets up a new job's printer as the run left it; before any choice, the system's default
    // printer with the program's page on the locale's paper.
    void SetUp(QPrinter& printer) const;
    // The page a job starts with.
    QPageLayout Page() const;
    // Keeps the printer, its resolution, the page and the output file of a print dialog the user
    // accepted. Without `orientation` the run's orientation stays as it was (for a job that sets
    // its own).
    void Keep(const QPrinter& printer, bool orientation = true);

private:
    bool m_kept = false;
    bool m_toFile = false;
    QString m_printerName;
    QPageLayout m_page;
    int m_resolution = 0;  // dots per inch
    QString m_outputFile;
};

}  // namespace print
