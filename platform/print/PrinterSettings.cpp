#include "platform/print/PrinterSettings.h"

#include <QMarginsF>
#include <QPrinter>
#include <QSizeF>

#include <langinfo.h>
#include <locale.h>

#include <cstring>

namespace print {

namespace {

// A number item of the C library's locale data: nl_langinfo hands it back in the place of the text
// pointer, the number in the pointer's first bytes.
unsigned LocaleNumber(nl_item item, locale_t locale) {
    const char* value = nl_langinfo_l(item, locale);
    unsigned number = 0;
    static_assert(sizeof(number) <= sizeof(value));
    std::memcpy(&number, &value, sizeof(number));
    return number;
}

}  // namespace

QPageSize LocalePaper() {
    const QPageSize a4(QPageSize::A4);
    locale_t locale = newlocale(LC_PAPER_MASK, "", static_cast<locale_t>(nullptr));
    if (!locale) return a4;
    const unsigned width = LocaleNumber(_NL_PAPER_WIDTH, locale);
    const unsigned height = LocaleNumber(_NL_PAPER_HEIGHT, locale);
    freelocale(locale);
    // Whole millimetres: US Letter is 216 x 279.
    if (width == 0 || height == 0 || width > 10000 || height > 10000) return a4;
    return QPageSize(QSizeF(width, height), QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
}

QPageLayout ProgramPage(const QPageSize& paper) {
    return QPageLayout(paper, QPageLayout::Portrait, QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
}

void PrinterSettings::SetUp(QPrinter& printer) const {
    if (!m_kept) {
        printer.setPageLayout(Page());
        return;
    }
    // The printer first: changing it sets the page up anew.
    if (m_toFile)
        printer.setOutputFormat(QPrinter::PdfFormat);
    else if (!m_printerName.isEmpty())
        printer.setPrinterName(m_printerName);
    printer.setPageLayout(m_page);
    printer.setResolution(m_resolution);
    if (!m_outputFile.isEmpty()) printer.setOutputFileName(m_outputFile);
}

QPageLayout PrinterSettings::Page() const { return m_kept ? m_page : ProgramPage(LocalePaper()); }

void PrinterSettings::Keep(const QPrinter& printer, bool orientation) {
    const QPageLayout::Orientation before = Page().orientation();
    m_toFile = printer.outputFormat() == QPrinter::PdfFormat;
    m_printerName = printer.printerName();
    m_page = printer.pageLayout();
    m_resolution = printer.resolution();
    if (!orientation) m_page.setOrientation(before);
    m_outputFile = printer.outputFileName();
    m_kept = true;
}

}  // namespace print
