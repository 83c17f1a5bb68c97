// The run's printer: the first paper follows the locale's LC_PAPER, and an accepted choice of
// printer, paper, orientation and output file is what the next job starts with.
#include <gtest/gtest.h>

#include <QPrinter>

#include "platform/print/PrinterSettings.h"
#include "tests/support/LocaleEnvironment.h"
#include "tests/support/QtApp.h"
#include "tests/support/TempDir.h"

namespace print {
namespace {

using testsupport::LocaleEnvironment;
using testsupport::MakeLetterLocale;

TEST(LocalePaper, IsTheLocalesPaperAndA4WhereTheLocaleSaysNothingElse) {
    testsupport::TempDir dir;
    ASSERT_TRUE(MakeLetterLocale(dir));
    struct Case {
        const char* name;
        const char* lcAll;
        const char* lcPaper;
        const char* lang;
        QPageSize::PageSizeId paper;
    };
    const Case cases[] = {
        {"nothing set", nullptr, nullptr, nullptr, QPageSize::A4},
        {"C locale", "C", nullptr, nullptr, QPageSize::A4},
        {"LC_PAPER of a Letter locale", nullptr, "xx_LETTER", nullptr, QPageSize::Letter},
        {"LANG of a Letter locale", nullptr, nullptr, "xx_LETTER", QPageSize::Letter},
        {"LC_ALL=C over LC_PAPER", "C", "xx_LETTER", nullptr, QPageSize::A4},
        {"LC_PAPER over LANG", nullptr, "C", "xx_LETTER", QPageSize::A4},
        {"a locale the system lacks", nullptr, "yy_NOWHERE.UTF-8", nullptr, QPageSize::A4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocaleEnvironment env;
        env.Set("LOCPATH", dir.dir() + "locales");
        if (c.lcAll) env.Set("LC_ALL", c.lcAll);
        if (c.lcPaper) env.Set("LC_PAPER", c.lcPaper);
        if (c.lang) env.Set("LANG", c.lang);
        EXPECT_EQ(LocalePaper().id(), c.paper);
    }
}

TEST(PrinterSettings, ARunStartsOnTheLocalesPaperAndKeepsWhatADialogAccepted) {
    testsupport::GuiApp();
    testsupport::TempDir dir;
    ASSERT_TRUE(MakeLetterLocale(dir));
    LocaleEnvironment env;
    env.Set("LOCPATH", dir.dir() + "locales");
    env.Set("LC_PAPER", "xx_LETTER");

    PrinterSettings run;
    QPrinter first(QPrinter::HighResolution);
    run.SetUp(first);
    EXPECT_EQ(first.pageLayout().pageSize().id(), QPageSize::Letter);
    EXPECT_EQ(first.pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_EQ(first.pageLayout().margins(QPageLayout::Inch), QMarginsF(0.25, 0.25, 0.25, 0.25));
    EXPECT_EQ(first.outputFileName(), QString());
    EXPECT_EQ(run.Page().pageSize().id(), QPageSize::Letter);

    // The user chose A5 in landscape, printed to a file at 300 dots per inch.
    const QString file = QString::fromStdString(dir.dir() + "chosen.pdf");
    first.setOutputFormat(QPrinter::PdfFormat);
    first.setOutputFileName(file);
    first.setResolution(300);
    first.setPageSize(QPageSize(QPageSize::A5));
    first.setPageOrientation(QPageLayout::Landscape);
    run.Keep(first);
    // The locale no longer matters once a choice is kept.
    env.Set("LC_PAPER", "C");
    QPrinter second(QPrinter::HighResolution);
    run.SetUp(second);
    EXPECT_EQ(second.pageLayout().pageSize().id(), QPageSize::A5);
    EXPECT_EQ(second.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(second.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(second.outputFileName(), file);
    EXPECT_EQ(second.resolution(), 300);
    EXPECT_EQ(run.Page().pageSize().id(), QPageSize::A5);
    EXPECT_EQ(run.Page().orientation(), QPageLayout::Landscape);

    // A job that set its own orientation: its paper and file are kept, the run's orientation stays.
    const QString other = QString::fromStdString(dir.dir() + "other.pdf");
    second.setPageSize(QPageSize(QPageSize::B5));
    second.setPageOrientation(QPageLayout::Portrait);
    second.setOutputFileName(other);
    run.Keep(second, false);
    QPrinter third(QPrinter::HighResolution);
    run.SetUp(third);
    EXPECT_EQ(third.pageLayout().pageSize().id(), QPageSize::B5);
    EXPECT_EQ(third.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(third.outputFileName(), other);
}

}  // namespace
}  // namespace print
