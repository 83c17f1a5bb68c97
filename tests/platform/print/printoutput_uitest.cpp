// A print to a file through Qt's own PDF engine, on a disk that fills up: no seam stands in for the
// engine's refusal.
#include <gtest/gtest.h>

#include <QPainter>
#include <QPrinter>

#include <cerrno>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/print/PrintOutput.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/QtApp.h"
#include "tests/support/TempDir.h"

namespace {

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Prints `pages` pages of text to `file`: "" when the job ended whole, else its failure, with the
// page whose start failed (0 when none did).
std::string PrintPages(const std::string& file, int pages, int& refusedPage) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(file));
    refusedPage = 0;
    try {
        print::PrintOutput output(printer);
        QPainter& painter = output.Begin();
        for (int page = 1; page <= pages; ++page) {
            if (page > 1) {
                try {
                    output.NewPage();
                } catch (const std::runtime_error&) {
                    refusedPage = page;
                    throw;
                }
            }
            // Lines of values as a report lists them, about 3 KB of the file a page.
            for (int line = 0; line < 50; ++line) {
                QString text;
                for (int value = 0; value < 5; ++value)
                    text += QString::number((page * 50 + line) * 5 + value, 'f', 6) + QStringLiteral("    ");
                painter.drawText(200, 200 + 100 * line, text);
            }
        }
        output.End();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return {};
}

// The engine refuses a page once the file cannot grow: the print stops at that page and says
// why in the system's words, and the file chosen stays as it was with nothing beside it.
TEST(PrintOutput, APageTheEngineRefusesStopsThePrintWithTheSystemsReason) {
    testsupport::GuiApp();
    testsupport::TempDir folder;
    const std::filesystem::path pdf = folder.path() / "pages.pdf";
    int refused = 0;
    ASSERT_EQ(PrintPages(pdf.string(), 3, refused), "");
    const std::string old = FileBytes(pdf);

    std::string failure;
    {
        testsupport::FileSizeLimit limit(40000);
        failure = PrintPages(pdf.string(), 40, refused);
    }
    EXPECT_EQ(failure, "Failure to print to file: " + pdf.string() + " (" + std::strerror(EFBIG) + ").");
    EXPECT_GT(refused, 1);
    EXPECT_LT(refused, 40);
    EXPECT_TRUE(FileBytes(pdf) == old);
    EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"pages.pdf"});

    // With room the same job is whole and takes the old file's place.
    EXPECT_EQ(PrintPages(pdf.string(), 40, refused), "");
    EXPECT_GT(std::filesystem::file_size(pdf), 40000u);
    EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"pages.pdf"});
}

}  // namespace
