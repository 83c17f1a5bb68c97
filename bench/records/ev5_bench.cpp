// Reading and writing an EV5 Extension vehicle test of 300 channels, next to the floor: finding
// the lines of the same bytes and nothing more.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "records/EV5.h"
#include "records/EV5VehExt.h"
#include "records/VehicleTest.h"

namespace {

// Benchmarks one generated text in memory, with no file involved. TestText builds it once, and the
// line-splitting and reading benchmarks go through those same bytes, so their rates compare
// directly. ReadTest turns the text into a vehicle test, which the writing benchmark prepares
// before its timed loop and the round trip rebuilds in each iteration.
constexpr int kChannels = 300;

// The curve number varies the row in four places, so no two rows are equal. Curve 1 gives 1,
// 13.500000 (std::to_string prints six decimals), 4000 and a name ending in AC1; the number is not
// padded, so row length grows with its digits.
std::string ChannelRow(int curve) {
    const std::string n = std::to_string(curve);
    return "1|" + n + "|AC|Accelerometer|CG|Center of gravity|VECG|Vehicle CG|XG|X axis|SEC|Seconds|G'S|Gravities|" +
           "3300|" + std::to_string(12.5 + curve) + "|-48.25|||ENDEVCO|12/JAN/1998|500|400|56.3|-100|" +
           std::to_string(3999 + curve) + "|0.0001|AM|As measured|1|P|Primary||||TIME|ACCELERATION|||10VEHCG0000AC" +
           n + "|20/MAR/1998||1|0.02|1e-05";
}

// A whole vehicle test: test row, two vehicles, barrier, occupant, two restraints, 300 channels.
const std::string& TestText() {
    // Built on the first call and kept for the run. The benchmarks take the text before their
    // loops, so building it is not timed.
    static const std::string text = [] {
        std::string vehicle = "1|32|Ford|05|Taurus|1998|98-0012|4S|Four door sedan|1FALP52U8VG123451|V6TF|V6 front|3|AF|"
                              "Automatic|1650|1520|2756|5019|1854|1130|NO|No separation|CYL|Cylinder|P|Production|";
        // Each value brings its own leading separator. The text before ends in one too, so an
        // empty field precedes 101; the run then goes on to 121.
        for (int i = 1; i <= 21; ++i) vehicle += "|" + std::to_string(100 + i);
        vehicle += "|56.3|4|11|EN|Engaged|NE|Not engaged|UN|Unknown";
        for (int i = 1; i <= 6; ++i) vehicle += "|" + std::to_string(300 + i);
        vehicle += "|12FDEW3|1700|41|612";
        for (int i = 1; i <= 21; ++i) vehicle += "|" + std::to_string(500 + i);
        vehicle += "|21|31|Vehicle commentary";
        std::string t = "# Source: EV5 Extension\n# Date: 05/MARCH/2004\n----- EV5 Extension -----\n----- TEST -----\n"
                        "1234|V5|Frontal impact|NCAP|05/MAR/1998|TRC|Research Center|C-07001|R98-012|NCA|New car|VTB|"
                        "Vehicle into barrier|CON|Concrete|DRY|Dry|21|DDA|Digital|UMB|Umbilical|56.3|5|-250|1100|MET|"
                        "Metric|300|Commentary|2|1\n----- VEHICLE -----\n" +
                        vehicle + "\n" + vehicle + "\n----- BARRIER -----\nR|Rigid|FLB|Flat|90|305|Wall\n" +
                        "----- OCCUPANT -----\n1|01|Driver|H3|Hybrid III|35|M|Male|1750|78|H3|H3 method|50|50th|FTSS|"
                        "None|H3 50M|501|502|503|504|505|506|507|508|509|510|511|512|513|CN|Center|AB|Air bag|||SW|"
                        "Wheel|||KB|Knee|||412||0.0645||0.0812||42.7||3120||2870||310|5400|7200|61.5||48.2||\n"
                        "----- RESTRAINT -----\n1|01|Driver|1|3PT|Belt|BP|B-pillar|NA|None|\n"
                        "1|01|Driver|2|FAB|Air bag|SW|Wheel|DS|Deployed|At 18 ms\n----- INSTRUMENTATION -----\n";
        for (int c = 1; c <= kChannels; ++c) t += ChannelRow(c) + "\n";
        t += "----- END -----\n";
        return t;
    }();
    return text;
}

// Makes a new test and reader on each call, so a timed call also pays for creating both. The
// returned pointer keeps the test alive after the local reader is gone. The number set here is the
// one that opens the test row, and a failed read throws, so it can't pass as a fast result.
std::shared_ptr<tq::CVehicleTest> ReadTest(const std::string& text) {
    auto test = std::make_shared<tq::CVehicleTest>();
    tq::CEV5VehExt file;
    file.SetTest(test);
    file.SetTestNumber(1234);
    if (!file.Read(text)) throw std::runtime_error(file.GetErrorText());
    return test;
}

// The floor: the lines of the text, found with the same line reader, and nothing else.
void BM_LinesOnly(benchmark::State& state) {
    const std::string& text = TestText();
    std::vector<std::string_view> lines;
    for (auto _ : state) {
        // Clearing keeps the capacity, so later iterations measure line finding without growing
        // the vector.
        lines.clear();
        const char* cursor = text.data();
        const char* const end = cursor + text.size();
        while (cursor != end) {
            lines.push_back(tq::CEV5::ReadLine(cursor, end));
            // Steps over the line break where ReadLine stopped. The text ends in a break, so this
            // reaches the end without adding an empty last line.
            if (cursor != end) ++cursor;
        }
        benchmark::DoNotOptimize(lines.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(text.size()));
}
BENCHMARK(BM_LinesOnly)->Unit(benchmark::kMicrosecond);

void BM_ReadExtension300(benchmark::State& state) {
    const std::string& text = TestText();
    for (auto _ : state) benchmark::DoNotOptimize(ReadTest(text));
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(text.size()));
}
BENCHMARK(BM_ReadExtension300)->Unit(benchmark::kMicrosecond);

void BM_WriteExtension300(benchmark::State& state) {
    tq::CEV5VehExt file;
    // Read once before the loop, so only writing is timed.
    file.SetTest(ReadTest(TestText()));
    std::string out;
    for (auto _ : state) {
        file.WriteToString(out);
        benchmark::DoNotOptimize(out.data());
    }
    // The rate is based on the length of the written text, not of the text that was read.
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(out.size()));
}
BENCHMARK(BM_WriteExtension300)->Unit(benchmark::kMicrosecond);

void BM_ReadWriteExtension300(benchmark::State& state) {
    const std::string& text = TestText();
    std::string out;
    for (auto _ : state) {
        // A new writer per iteration, besides the reader inside ReadTest, so the setup of both is
        // timed.
        tq::CEV5VehExt file;
        file.SetTest(ReadTest(text));
        file.WriteToString(out);
        benchmark::DoNotOptimize(out.data());
    }
    // Counts the input bytes once, although each iteration both reads and writes.
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(text.size()));
}
BENCHMARK(BM_ReadWriteExtension300)->Unit(benchmark::kMicrosecond);

}  // namespace
