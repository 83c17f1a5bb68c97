#include "platform/print/PrintOutput.h"

#include <QPainter>
#include <QPrinter>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "platform/os/ReplaceFile.h"

namespace print {

namespace {

std::function<bool(PrintStep, const std::string&)>& Fault() {
    static std::function<bool(PrintStep, const std::string&)> fault;
    return fault;
}

bool Allowed(PrintStep step, const std::string& temporaryFile) {
    const auto& fault = Fault();
    return !fault || fault(step, temporaryFile);
}

// `size` bytes of the file at `offset`; fewer where the file ends.
std::string ReadAt(int fd, off_t offset, std::size_t size) {
    std::string bytes(size, '\0');
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fd, bytes.data() + got, size - got, offset + static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

// Whether the PDF file holds all that the PDF engine wrote into it. The engine counts the bytes it
// writes and ends the file with its cross-reference table (at the offset it counted, one line of
// 20 bytes for each object it lists), the trailer, the table's offset and "%%EOF": a file that was
// cut, or lost bytes on the way, has no end line or no table where its end says.
bool PdfWhole(int fd, off_t size) {
    constexpr std::string_view kEnd = "%%EOF\n", kStart = "startxref\n", kTable = "xref\n0 ", kTrailer = "trailer\n";
    constexpr off_t kTail = 256;
    const off_t tailAt = size > kTail ? size - kTail : 0;
    const std::string tail = ReadAt(fd, tailAt, static_cast<std::size_t>(size - tailAt));
    if (!tail.ends_with(kEnd)) return false;
    const std::size_t start = tail.rfind(kStart);
    if (start == std::string::npos) return false;
    const char* from = tail.data() + start + kStart.size();
    const char* to = tail.data() + tail.size() - kEnd.size();
    long long tableAt = -1;
    auto [end, ec] = std::from_chars(from, to, tableAt);
    while (end < to && (*end == ' ' || *end == '\n')) ++end;
    if (ec != std::errc() || end != to) return false;
    if (tableAt < 0 || tableAt >= tailAt + static_cast<off_t>(start)) return false;

    const std::string head = ReadAt(fd, static_cast<off_t>(tableAt), 32);
    if (!std::string_view(head).starts_with(kTable)) return false;
    long long objects = 0;
    const char* const headEnd = head.data() + head.size();
    const auto counted = std::from_chars(head.data() + kTable.size(), headEnd, objects);
    if (counted.ec != std::errc() || counted.ptr == headEnd || *counted.ptr != '\n' || objects <= 0) return false;
    const long long trailerAt = tableAt + (counted.ptr + 1 - head.data()) + 20 * objects;
    return trailerAt < size && ReadAt(fd, static_cast<off_t>(trailerAt), kTrailer.size()) == kTrailer;
}

}  // namespace

void SetPrintFault(std::function<bool(PrintStep, const std::string&)> fault) { Fault() = std::move(fault); }

struct PrintOutput::Impl {
    QPrinter& printer;
    QPainter painter;
    // For a print to a file: the file chosen, and the temporary file the printer writes.
    QString chosenFile;
    std::optional<os::ReplacingFile> file;
    int page = 1;

    explicit Impl(QPrinter& p) : printer(p) {}
    std::string Temporary() const { return file ? file->TemporaryPath() : std::string(); }
};

PrintOutput::PrintOutput(QPrinter& printer) : m_impl(std::make_unique<Impl>(printer)) {
    m_impl->chosenFile = printer.outputFileName();
    if (m_impl->chosenFile.isEmpty()) return;
    m_impl->file.emplace(m_impl->chosenFile.toStdString());
    printer.setOutputFileName(QString::fromStdString(m_impl->file->TemporaryPath()));
}

PrintOutput::~PrintOutput() {
    // The engine lets go of the temporary file before it is removed.
    if (m_impl->painter.isActive()) {
        m_impl->printer.abort();
        m_impl->painter.end();
    }
    m_impl->file.reset();
    if (!m_impl->chosenFile.isEmpty()) m_impl->printer.setOutputFileName(m_impl->chosenFile);
}

void PrintOutput::Fail(const std::string& why) {
    std::string text;
    if (!m_impl->chosenFile.isEmpty())
        text = "Failure to print to file: " + m_impl->chosenFile.toStdString();
    else if (const QString name = m_impl->printer.printerName(); !name.isEmpty())
        text = "Failure to print to printer: " + name.toStdString();
    else
        text = "Failure to print to the printer";
    text += " (" + why + ").";
    throw std::runtime_error(text);
}

QPainter& PrintOutput::Begin() {
    if (!m_impl->painter.begin(&m_impl->printer)) Fail("the printer cannot be opened");
    return m_impl->painter;
}

void PrintOutput::NewPage() {
    ++m_impl->page;
    const bool started = m_impl->printer.newPage();
    if (!Allowed(PrintStep::NewPage, m_impl->Temporary()) || !started)
        Fail("page " + std::to_string(m_impl->page) + " was refused");
}

void PrintOutput::End() {
    const bool ended = m_impl->painter.end();
    if (!Allowed(PrintStep::End, m_impl->Temporary()) || !ended) Fail("the job could not be ended");
    if (!m_impl->file) return;

    const std::string& temporary = m_impl->file->TemporaryPath();
    const int fd = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail(std::strerror(errno));
    struct stat written {};
    const bool whole = ::fstat(fd, &written) == 0 && PdfWhole(fd, written.st_size);
    ::close(fd);
    if (!whole) Fail("only " + std::to_string(written.st_size) + " bytes of it could be written");

    Allowed(PrintStep::Commit, temporary);
    m_impl->file->Commit();
}

}  // namespace print
