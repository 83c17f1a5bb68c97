#include "app/SaveCommands.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <exception>
#include <iomanip>
#include <locale>
#include <sstream>
#include <stdexcept>

#include "app/GridData.h"
#include "records/BioTest.h"
#include "records/EV5Bio.h"
#include "records/EV5Veh.h"
#include "records/VehicleTest.h"
#include "records/bio/Instrumentation.h"
#include "records/veh/Instrumentation.h"
#include "signal/Conversions.h"
#include "signal/CurveNumber.h"
#include "signal/ErrorText.h"
#include "signal/File.h"
#include "platform/os/ReplaceFile.h"
#include "signal/XYFile.h"

SaveFolderChooser::~SaveFolderChooser() = default;

namespace {

template <class Record>
void FillRecord(Record& record, const grid_data& row) {
    record.SetCurno(row.GetCurno());
    record.SetSentyp(row.GetSentyp());
    record.SetSenloc(row.GetSenloc());
    record.SetSenatt(row.GetSenatt());
    record.SetAxis(row.GetAxis());
    record.SetXunits(row.GetXunits());
    record.SetYunits(row.GetYunits());
    record.SetPrefil(row.GetPrefil());
    record.SetInsman(row.GetInsman());
    std::tm caldat{};
    record.SetCaldat(row.GetCaldat(caldat));
    record.SetInsrat(row.GetInsrat());
    record.SetChlmax(row.GetChlmax());
    record.SetInivel(row.GetInivel());
    record.SetNfp(row.GetNfp());
    record.SetNlp(row.GetNlp());
    record.SetDelt(row.GetDelt());
    record.SetDastat(row.GetDastat());
    record.SetChstat(row.GetChstat());
    record.SetInscom(row.GetInscom());
}

// Writes the test's EV5 text with the rows as its channel list, then puts the test back exactly as
// it was (its own channel records and TOTCRV), also when writing fails.
template <class Test, class Writer, class Build>
void WriteEv5(const std::shared_ptr<Test>& test, const CTorvelDoc::RowList& rows, const std::string& path,
              Build build) {
    const auto original = test->GetInstrumentation();
    const int oldTotal = test->GetTotcrv();
    struct Restore {
        const std::shared_ptr<Test>& test;
        const decltype(original)& list;
        int total;
        ~Restore() {
            try {
                test->SetInstrumentation(list);
                test->SetTotcrv(total);
            } catch (...) {
            }
        }
    } restore{test, original, oldTotal};
    test->SetInstrumentation(build(rows));
    test->SetTotcrv(static_cast<int>(rows.size()));
    Writer writer;
    writer.SetTest(test);
    os::WriteTextReplacing(path, os::LineEnds::CrLf, [&](std::ostream& out) { writer.WriteToStream(out); });
}

}  // namespace

std::string FormatCurrentDate(const std::string& pattern) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::ostringstream out;
    out.imbue(std::locale());
    out << std::put_time(&local, pattern.c_str());
    return out.str();
}

std::string SaveBaseName(const CTorvelDoc& document) {
    auto make = [](char letter, int number, const std::string& reference) {
        if (number >= 1 && number <= 99999) return std::string(1, letter) + tq::IntToString(number);
        if (!reference.empty()) return reference;
        return FormatCurrentDate("%m%d%Y");
    };
    if (document.SourceType == 256 && document.VehicleTest)
        return make('v', document.VehicleTest->GetTestNumber(), document.VehicleTest->GetTstref());
    if (document.SourceType == 4 && document.BioTest)
        return make('b', document.BioTest->GetTestNumber(), document.BioTest->GetTstref());
    return {};
}

bool IsUsableBaseName(const std::string& base) {
    if (base.empty() || base == "." || base == ".." || base.find_first_of("/\\") != std::string::npos)
        return false;
    for (const unsigned char c : base)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

std::vector<std::shared_ptr<tq::veh::CInstrumentation>> BuildVehicleInstrumentation(CTorvelDoc::RowList rows) {
    std::vector<std::shared_ptr<tq::veh::CInstrumentation>> records;
    records.reserve(rows.size());
    for (const auto& row : rows) {
        auto record = std::make_shared<tq::veh::CInstrumentation>();
        record->SetVehno(row->GetVehno());
        FillRecord(*record, *row);
        records.push_back(record);
    }
    return records;
}

std::vector<std::shared_ptr<tq::bio::CInstrumentation>> BuildBioInstrumentation(CTorvelDoc::RowList rows) {
    std::vector<std::shared_ptr<tq::bio::CInstrumentation>> records;
    records.reserve(rows.size());
    for (const auto& row : rows) {
        auto record = std::make_shared<tq::bio::CInstrumentation>();
        FillRecord(*record, *row);
        records.push_back(record);
    }
    return records;
}

CSaveCommands::CSaveCommands(CTorvelDoc& document, SaveFolderChooser& chooser)
    : m_document(document), m_chooser(chooser) {}

void CSaveCommands::Message(const std::string& text, int icon) {
    if (auto* dialogs = m_document.GetDialogs()) dialogs->ShowMessage(text, icon);
}

bool CSaveCommands::PrepareSavePath(const std::string& title, std::string& folder, std::string& base) {
    const std::string saved = m_chooser.ReadSavePath();
    std::string chosen;
    if (!m_chooser.ChooseFolder(title, saved, chosen)) return false;
    if (chosen.empty()) {
        Message("Please provided a valid path.", kIconExclamation);
        return false;
    }
    folder = chosen;
    m_chooser.WriteSavePath(folder);
    try {
        base = SaveBaseName(m_document);
    } catch (const std::bad_alloc&) {
        throw;  // the command's failure, not a bad name
    } catch (const std::exception&) {
        base.clear();
    }
    if (!IsUsableBaseName(base)) {
        Message("Failure to create a valid file name!", kIconExclamation);
        return false;
    }
    return true;
}

template <class Path>
void CSaveCommands::TellRowFailure(const std::exception_ptr& failure, Path path) {
    try {
        std::rethrow_exception(failure);
    } catch (const os::ReplaceFileError& e) {
        Message(e.Describe("Failure to open the file."), kIconExclamation);
    } catch (const std::bad_alloc&) {
        // Refused before the file was begun (its name being made): the file is named all the same.
        Message("Failure to write file: " + path() + " (" + std::strerror(ENOMEM) + ").", kIconExclamation);
    } catch (const std::exception& e) {
        Message(tq::ErrorText(e), kIconExclamation);
    } catch (...) {
        Message("Failure to open the file.", kIconExclamation);
    }
}

template <class Write>
void CSaveCommands::SaveComputedRows(const std::string& title, const std::string& infix, Write write) {
    std::string folder, base;
    if (!PrepareSavePath(title, folder, base)) return;
    WaitCursor wait(m_document.GetDialogs());
    tq::CFile file;
    try {
        file.SetPath(folder);
    } catch (const std::bad_alloc&) {
        throw;  // the command's failure, not a folder's
    } catch (const std::exception& e) {
        Message(tq::ErrorText(e), kIconNone);
        return;
    }
    const auto pathOf = [&](const grid_data& row) {
        tq::CCurveNumber number;
        number.SetNumber(row.GetCurno());
        return file.GetPath() + base + infix + number.GetPaddedText();
    };
    // A row whose box could not be shown (memory refused on the way) is told again after the last
    // row: every row is tried, and every row not written is told. The room to keep them is taken
    // before the first file, so that keeping one takes no memory.
    struct Untold {
        std::exception_ptr failure;
        const grid_data* row;
    };
    std::vector<Untold> untold;
    untold.reserve(static_cast<std::size_t>(std::count_if(m_document.Rows.begin(), m_document.Rows.end(),
        [](const auto& row) { return row->GetStatus() == kRowComputedByProcess; })));
    {
        // The folder is flushed once, after the last file's rename, not after each one.
        const os::FolderFlushes flushes;
        for (const auto& row : m_document.Rows) {
            if (row->GetStatus() != kRowComputedByProcess) continue;
            try {
                write(*row, pathOf(*row));
            } catch (...) {
                const std::exception_ptr failure = std::current_exception();
                try {
                    TellRowFailure(failure, [&] { return pathOf(*row); });
                } catch (...) {
                    untold.push_back({failure, row.get()});
                }
            }
        }
    }
    // What still cannot be told goes to the command's report, once every row has had its turn.
    std::exception_ptr unreported;
    for (const Untold& u : untold) {
        try {
            TellRowFailure(u.failure, [&] { return pathOf(*u.row); });
        } catch (...) {
            if (!unreported) unreported = std::current_exception();
        }
    }
    if (unreported) std::rethrow_exception(unreported);
}

void CSaveCommands::SaveNewUdsFiles() {
    SaveComputedRows("Save New UDS Files", "_uds.",
                     [](grid_data& row, const std::string& path) { row.Signal->SaveAsUDS(path); });
}

void CSaveCommands::SaveNewAsciiXyFiles() {
    SaveComputedRows("Save New ASCII X-Y Files", ".", [](grid_data& row, const std::string& path) {
        try {
            // Streamed straight into the file, every write checked.
            os::WriteTextReplacing(path, os::LineEnds::AsWritten, [&](std::ostream& out) {
                tq::WriteXYLines(row.Signal->GetXValues(), row.Signal->GetYValues(), out);
            });
        } catch (const std::domain_error& e) {
            // A sample the point-file reader could not read back: no file rather than one it refuses.
            throw std::domain_error("Error with curve number: " + tq::IntToString(row.GetCurno()) + "\n" + e.what() +
                                    " The file " + path + " is not written.");
        }
    });
}

void CSaveCommands::SaveNewEv5File() {
    std::string folder, base;
    if (!PrepareSavePath("Save New EV5 File", folder, base)) return;
    WaitCursor wait(m_document.GetDialogs());
    tq::CFile file;
    try {
        file.SetPath(folder);
    } catch (const std::bad_alloc&) {
        throw;  // the command's failure, not a folder's
    } catch (const std::exception& e) {
        Message(tq::ErrorText(e), kIconNone);
        return;
    }
    const std::string name = base + "_new.ev5";
    const std::string path = file.GetPath() + name;
    try {
        if (m_document.SourceType == 256 && m_document.VehicleTest)
            WriteEv5<tq::CVehicleTest, tq::CEV5Veh>(m_document.VehicleTest, m_document.Rows, path,
                                                    BuildVehicleInstrumentation);
        else if (m_document.SourceType == 4 && m_document.BioTest)
            WriteEv5<tq::CBioTest, tq::CEV5Bio>(m_document.BioTest, m_document.Rows, path, BuildBioInstrumentation);
    } catch (const os::ReplaceFileError& e) {
        Message("Error Occured: " + e.Describe("Failure to open the file."), kIconError);
    } catch (const std::bad_alloc&) {
        // Memory that ran out while the file's rows were made or written fails this file, naming
        // it, as the UDS Save names its file; any file there stays as it was.
        Message("Error Occured: Failure to write file: " + path + " (" + std::strerror(ENOMEM) + ").", kIconError);
    } catch (const std::exception& e) {
        Message(std::string("Error Occured: ") + tq::ErrorText(e), kIconError);
    } catch (...) {
        Message("Error occured writing the EV5 file: " + name, kIconError);
    }
}
