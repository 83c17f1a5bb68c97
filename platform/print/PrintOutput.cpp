#include "platform/print/PrintOutput.h"

#include <QPainter>
#include <QPrinter>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "platform/os/ReplaceFile.h"
#include "platform/print/PdfCheck.h"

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

// Why the engine's writes into the file at `fd` failed, as the system says it: what a write past
// the file's end is refused with now (a full disk, a file-size limit), or a file system without
// room; 0 when neither shows a reason. What it writes is taken off again.
int WriteFailure(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return 0;
    // Up to 64 KiB: more than the engine writes at once (its file buffers 16 KiB), so that the
    // probe meets the refusal the engine met.
    static const char kProbe[4096] = {};
    int error = 0;
    off_t at = st.st_size;
    for (int block = 0; block < 16 && error == 0; ++block) {
        ssize_t n;
        do n = ::pwrite(fd, kProbe, sizeof kProbe, at);
        while (n < 0 && errno == EINTR);
        if (n < 0)
            error = errno;
        else
            at += n;
    }
    if (at != st.st_size && ::ftruncate(fd, st.st_size) != 0) {
        // Left longer: the file of a failed job is removed all the same.
    }
    struct statvfs fs {};
    if (error == 0 && ::fstatvfs(fd, &fs) == 0 && fs.f_bavail == 0) error = ENOSPC;
    return error;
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
    // Giving the printer its file back allocates; a destructor must not throw, and a printer left on
    // the removed temporary's name fails its next job with that name rather than ending the process.
    try {
        if (!m_impl->chosenFile.isEmpty()) m_impl->printer.setOutputFileName(m_impl->chosenFile);
    } catch (...) {
    }
}

namespace {

std::string FailureText(const QString& file, const QString& printer, const std::string& why) {
    std::string text;
    if (!file.isEmpty())
        text = "Failure to print to file: " + file.toStdString();
    else if (!printer.isEmpty())
        text = "Failure to print to printer: " + printer.toStdString();
    else
        text = "Failure to print to the printer";
    text += " (" + why + ").";
    return text;
}

}  // namespace

std::string PrintFailureText(const QPrinter& printer, const std::string& why) {
    return FailureText(printer.outputFileName(), printer.printerName(), why);
}

void PrintOutput::Fail(const std::string& why) {
    throw std::runtime_error(FailureText(m_impl->chosenFile, m_impl->printer.printerName(), why));
}

void PrintOutput::FailWriting(const std::string& why) {
    if (m_impl->file && m_impl->file->Descriptor() >= 0)
        if (const int error = WriteFailure(m_impl->file->Descriptor())) Fail(std::strerror(error));
    Fail(why);
}

QPainter& PrintOutput::Begin() {
    if (!m_impl->painter.begin(&m_impl->printer)) Fail("the printer cannot be opened");
    return m_impl->painter;
}

void PrintOutput::NewPage() {
    ++m_impl->page;
    const bool started = m_impl->printer.newPage();
    if (!Allowed(PrintStep::NewPage, m_impl->Temporary()) || !started)
        FailWriting("page " + std::to_string(m_impl->page) + " was refused");
}

void PrintOutput::End() {
    const bool ended = m_impl->painter.end();
    if (!Allowed(PrintStep::End, m_impl->Temporary()) || !ended) FailWriting("the job could not be ended");
    if (!m_impl->file) return;

    const std::string& temporary = m_impl->file->TemporaryPath();
    const int fd = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail(std::strerror(errno));
    struct stat written {};
    const bool whole = ::fstat(fd, &written) == 0 && PdfWhole(fd, written.st_size);
    ::close(fd);
    if (!whole) FailWriting("only " + std::to_string(written.st_size) + " bytes of it could be written");

    Allowed(PrintStep::Commit, temporary);
    m_impl->file->Commit();
}

}  // namespace print
