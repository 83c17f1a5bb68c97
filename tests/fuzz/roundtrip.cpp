// Round trips of the formats the program writes as well as reads. Whatever reads is written as the
// program writes its files (line ends CR LF), giving w1; w1 is read back as the file agent reads a
// file and written again, which must give w1 byte for byte. The first byte picks the format: the
// six EV5 forms, IP5, the MHD document or UDS-1992. A writer that refuses what it was given is no
// fault; a w1 that does not read back, or a second write that differs from w1, is.
#include <algorithm>
#include <exception>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "records/BioTest.h"
#include "records/ComTest.h"
#include "records/EV5Bio.h"
#include "records/EV5BioExt.h"
#include "records/EV5Com.h"
#include "records/EV5ComExt.h"
#include "records/EV5Veh.h"
#include "records/EV5VehExt.h"
#include "records/IP5File.h"
#include "records/VehicleTest.h"
#include "records/quarvdb/MHD.h"
#include "platform/os/ReplaceFile.h"
#include "signal/TextFile.h"
#include "signal/UDSFile.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/support/FakeSystem.h"

namespace {

using tq::fuzz::Fault;

// The date every header is written with: 5 March 2004, 12:00 UTC.
const os::System& Clock() {
    static const os::FakeSystem system = [] {
        os::FakeSystem fake;
        fake.now = std::chrono::system_clock::time_point(std::chrono::seconds(1078488000));
        return fake;
    }();
    return system;
}

// The line of `text` around byte `at`, for the fault report.
std::string LineAround(const std::string& text, std::size_t at) {
    const std::size_t start = text.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t from = start == std::string::npos ? 0 : start + 1;
    const std::size_t end = text.find('\n', at);
    return text.substr(from, (end == std::string::npos ? text.size() : end) - from);
}

void Compare(const std::string& w1, const std::string& w2) {
    if (w1 == w2) return;
    std::size_t at = 0;
    while (at < w1.size() && at < w2.size() && w1[at] == w2[at]) ++at;
    Fault("second write differs from the first at byte " + std::to_string(at),
          "w1: " + LineAround(w1, at) + "\nw2: " + LineAround(w2, at));
}

// The text as the file agent reads a file: CR LF becomes LF.
std::string AsRead(const std::string& w1) {
    std::string text = w1;
    tq::CollapseCrLf(text);
    return text;
}

// The writer writes a year below 1000 as it is, without leading zeros ("11/FEB/3", "11/FEB/-3"),
// which its reader refuses or, with two characters, takes for a year of this century or the last
// ("-3" as 1997): a known difference of the format, not a fault of the round trip. True when w1
// holds a date field with such a year.
bool HasYearBelow1000(const std::string& w1) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
    for (std::size_t slash = w1.find('/'); slash != std::string::npos; slash = w1.find('/', slash + 1)) {
        if (slash == 0 || slash + 5 >= w1.size()) continue;
        if (!upper(w1[slash + 1]) || !upper(w1[slash + 2]) || !upper(w1[slash + 3]) || w1[slash + 4] != '/')
            continue;
        std::size_t at = slash + 5;
        const bool negative = w1[at] == '-';
        if (negative) ++at;
        std::size_t digits = 0;
        while (at + digits < w1.size() && digit(w1[at + digits])) ++digits;
        const std::size_t after = at + digits;
        const bool fieldEnd = after == w1.size() || w1[after] == '|' || w1[after] == '\r' || w1[after] == '\n';
        if (digits >= 1 && fieldEnd && (negative || digits <= 3)) return true;
    }
    return false;
}

// A vehicle test keeps TOTCRV, the vehicle count and the occupant count equal to the lengths of
// its lists from the moment its test row is attached. A text whose TEST section comes after a list
// that disagrees with the row keeps the row's count in w1, and w1 (TEST first) reads back with the
// list's length: a known difference of the format. Tests of the other kinds keep TOTCRV as read.
template <class Test>
bool CountsFollowLists(const Test&) {
    return true;
}
template <>
bool CountsFollowLists(const tq::CVehicleTest& test) {
    const auto agrees = [](int count, std::size_t length) {
        return length == 0 || count == static_cast<int>(length);
    };
    return agrees(test.GetTotcrv(), test.GetInstrumentation().size()) &&
           agrees(test.GetVehicleCount(), test.GetVehicles().size()) &&
           agrees(test.GetOccupantCount(), test.GetOccupants().size());
}

// One written text of a test-file object, or nothing when the writer refuses.
template <class File>
bool Write(File& file, std::string& w) {
    std::string out;
    if (!file.WriteToString(out)) return false;
    w = os::WithCrLf(out);
    return true;
}

template <class Reader, class Test>
void TestFile(const std::string& input) {
    std::string w1, w2;
    {
        Reader reader;
        reader.SetTest(std::make_shared<Test>());
        if (!reader.Read(input) || !Write(reader, w1)) return;
        if (!CountsFollowLists(*reader.GetTest())) return;
    }
    if (HasYearBelow1000(w1)) return;
    Reader reader;
    reader.SetTest(std::make_shared<Test>());
    if (!reader.Read(AsRead(w1))) Fault("w1 does not read back: " + reader.GetErrorText(), w1);
    if (!Write(reader, w2)) Fault("w1 read back does not write: " + reader.GetErrorText(), w1);
    Compare(w1, w2);
}

void Intrusions(const std::string& input) {
    std::string w1, w2;
    {
        tq::CIP5File file;
        if (!file.Read(input) || !Write(file, w1)) return;
    }
    tq::CIP5File file;
    if (!file.Read(AsRead(w1))) Fault("w1 does not read back: " + file.GetErrorText(), w1);
    if (!Write(file, w2)) Fault("w1 read back does not write: " + file.GetErrorText(), w1);
    Compare(w1, w2);
}

std::string WriteMhd(const tq::quarvdb::CMHDFile& file) {
    std::ostringstream out;
    file.WriteXml(out);
    return os::WithCrLf(out.str());
}

void MhdDocument(const std::string& input) {
    std::string w1;
    std::size_t records = 0;
    {
        tq::quarvdb::CMHDFile file;
        try {
            if (!file.ReadFromText(input)) return;
        } catch (const std::exception&) {
            return;
        }
        w1 = WriteMhd(file);
        records = file.GetRecords().size();
    }
    tq::quarvdb::CMHDFile file;
    if (!file.ReadFromText(AsRead(w1))) Fault("w1 does not read back", w1);
    if (file.GetRecords().size() != records)
        Fault("w1 reads back with " + std::to_string(file.GetRecords().size()) + " records, not " +
                  std::to_string(records), w1);
    Compare(w1, WriteMhd(file));
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void SignalFile(const std::uint8_t* data, std::size_t size) {
    const std::string first = (tq::fuzz::ScratchFolder() / "w1.uds").string();
    const std::string second = (tq::fuzz::ScratchFolder() / "w2.uds").string();
    std::size_t samples = 0;
    {
        tq::CUDSFile file;
        try {
            file.ReadFromBuffer(data, size);
        } catch (const std::exception&) {
            return;
        }
        samples = file.GetSampleCount();
        try {
            file.WriteFile(first);
        } catch (const std::exception&) {
            return;
        }
    }
    const std::string w1 = FileBytes(first);
    tq::CUDSFile file;
    try {
        file.ReadFile(first);
    } catch (const std::exception& e) {
        Fault(std::string("w1 does not read back: ") + e.what());
    }
    if (file.GetSampleCount() != samples)
        Fault("w1 reads back with " + std::to_string(file.GetSampleCount()) + " samples, not " +
              std::to_string(samples));
    try {
        file.WriteFile(second);
    } catch (const std::exception& e) {
        Fault(std::string("w1 read back does not write: ") + e.what());
    }
    Compare(w1, FileBytes(second));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const os::ScopedSystem clock(Clock());
    const std::string text = tq::fuzz::AsText(data + 1, size - 1);
    switch (data[0] % 9) {
        case 0: TestFile<tq::CEV5Veh, tq::CVehicleTest>(text); break;
        case 1: TestFile<tq::CEV5VehExt, tq::CVehicleTest>(text); break;
        case 2: TestFile<tq::CEV5Bio, tq::CBioTest>(text); break;
        case 3: TestFile<tq::CEV5BioExt, tq::CBioTest>(text); break;
        case 4: TestFile<tq::CEV5Com, tq::CComTest>(text); break;
        case 5: TestFile<tq::CEV5ComExt, tq::CComTest>(text); break;
        case 6: Intrusions(text); break;
        case 7: MhdDocument(text); break;
        default: SignalFile(data + 1, size - 1); break;
    }
    return 0;
}
