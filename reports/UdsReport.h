// The UDS file report of one channel: the specification report (one page: page head and five
// framed sections with two curve tables) and the full report (the same first page, then data pages
// listing the channel's values, five to a line and 38 lines to a page). Positions are inches from
// the top left of the page's printable area.
#pragma once

#include <memory>
#include <string>
#include <vector>

class CPage;

namespace tq {
class CNSignal;
}

class UdsReport {
public:
    enum Mode : int { Specification = 0, Full = 1 };
    static constexpr int kLinesPerPage = 38;
    static constexpr int kValuesPerLine = 5;
    static constexpr int kValuesPerPage = kLinesPerPage * kValuesPerLine;
    // The size of the report's layout in inches: its boxes and tables reach 8 inches from the
    // left and its page foot ends 10.5 inches from the top, the printable area of US Letter inside
    // the program's margins.
    static constexpr double kLayoutWidth = 8.0;
    static constexpr double kLayoutHeight = 10.5;

    UdsReport();
    ~UdsReport();
    // A copy for a print job: the mode and a shared reference to the same channel.
    UdsReport(const UdsReport& other);
    UdsReport& operator=(const UdsReport&) = delete;

    // Keeps a shared reference to the channel, releasing the previous one.
    void SetSignal(std::shared_ptr<tq::CNSignal> channel);
    const std::shared_ptr<tq::CNSignal>& GetSignal() const { return m_channel; }
    void SetMode(int mode) { m_mode = mode; }
    int GetMode() const { return m_mode; }

    // The page head: headline, title of the mode, page number and date.
    void PrintHeader(CPage* page, int mode);
    // The sections of the first page and the two curve tables.
    void PrintSpecification(CPage* page);
    // Mode 0: 1. Mode 1: 1 + one page per 190 listed values (1 without values), 0 when the
    // channel's FILEFORM lists none. Any other mode: 0. Counts the specification page.
    int GetPageCount();
    // The values of data page n (n >= 2); the page head is not drawn here.
    void PrintDataPage(CPage* page, int n);

    // Page n as every printer draws it: the head, then the specification or data page n.
    void DrawPage(CPage* page, int n);

    // The text of one listed value: fixed with 6 decimals, after one blank when it is 0 or more.
    static std::string ValueText(double value);
    // The lines of data page n, each up to five value texts; none beyond the last data page.
    std::vector<std::vector<std::string>> DataPageLines(int n);

    // Opens the preview window of the report, or brings the open one forward. While it is open
    // the program's main window is hidden and the preview is the main window. The preview shows
    // the pages of a print job on the run's printer, drawn as that job draws them.
    void ShowPreview();
    // Runs the print dialog, then prints every page on the calling thread. A job that fails is
    // aborted and told in an error box naming the file or the printer and why; a file it was to
    // replace stays as it was.
    void Print();
    // Runs the print dialog, then prints every page on a worker thread from a copy of the report
    // and of its channel; returns at once. A failure is told as Print tells it, from the
    // user-interface thread.
    void PrintInThread();
    // Waits until every print thread has ended; the program calls it before it exits (it also
    // runs when the Qt application's event loop ends).
    static void WaitForPrintThreads();

    // 1 while the report's preview is open.
    int previewOpen = 0;

private:
    struct PreviewSession;
    void EndPreview();

    // Which of the channel's values the data pages list: 'y' for FILEFORM "Y", 'x' for "X-Y",
    // 0 for none.
    char ListedAxis() const;
    std::size_t ListedCount() const;

    std::shared_ptr<tq::CNSignal> m_channel;
    int m_mode = Specification;
    std::unique_ptr<PreviewSession> m_preview;
};
