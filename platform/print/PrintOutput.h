// Where a print job's pages go, checked at every step. A job printed to a file writes a temporary
// file beside the file chosen (the PDF engine empties its file as the job begins, so it is never
// given the chosen file itself); the temporary file takes the chosen file's place only when every
// page was started, the job ended and the file holds all that the engine wrote. Otherwise the
// chosen file stays as it was and no temporary file is left. A job sent to a printer is checked at
// its start, at each page and at its end.
//
// Every failure is thrown as a std::runtime_error whose text names the file or the printer and
// says why: for a file the engine could not write, the system's reason ("No space left on
// device").
#pragma once

#include <functional>
#include <memory>
#include <string>

class QPainter;
class QPrinter;

namespace print {

class PrintOutput {
public:
    // Points a print to a file at a temporary file beside the file chosen; throws when the
    // temporary file cannot be made (the folder missing or closed to us).
    explicit PrintOutput(QPrinter& printer);
    // A job that did not end (its drawing failed) is aborted; a job that did not end whole leaves
    // no temporary file, and the chosen file stays as it was.
    ~PrintOutput();
    PrintOutput(const PrintOutput&) = delete;
    PrintOutput& operator=(const PrintOutput&) = delete;

    // Opens the job's painter on the printer.
    QPainter& Begin();
    // Starts the next page; when the printer refuses it, the job is aborted and this throws.
    void NewPage();
    // Ends the job and, for a file, checks that the file is whole and puts it in the chosen file's
    // place.
    void End();

private:
    [[noreturn]] void Fail(const std::string& why);
    // Fails with the system's reason why the temporary file could not be written, where it shows
    // one; else with `why`.
    [[noreturn]] void FailWriting(const std::string& why);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The text of a failure of a job on `printer` (not while a PrintOutput runs it): "Failure to print
// to file: FILE (WHY).", or to the printer by its name.
std::string PrintFailureText(const QPrinter& printer, const std::string& why);

// The steps of a job a test can make fail.
enum class PrintStep { NewPage, End, Commit };

// For tests: while set, called after the printer has taken each new page and after it has ended
// the job, with the job's temporary file ("" for a printer); answering false makes that step fail
// as a printer refusing it would. Commit is called once the written file was found whole, just
// before it is put in place: there the test may do to the temporary file what a failing disk
// would, and the answer is not used. Set it only while no job runs.
void SetPrintFault(std::function<bool(PrintStep step, const std::string& temporaryFile)> fault);

}  // namespace print
