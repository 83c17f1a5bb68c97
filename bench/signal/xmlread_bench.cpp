/*
 * Times the parsing of an XML text built in memory before the loop, with one reader reused for
 * every iteration, at sizes from 10 to 3000 records, and reports bytes per second so that the
 * sizes can be compared.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "signal/XMLRead.h"

namespace {

// A parameter document of `count` sensors, as the web service sends it.
std::string Document(int count) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<MHD xmlns=\"http://torvel.invalid/2003/quarvdb\">\r\n";
    for (int i = 0; i < count; ++i) {
        // Serials start at 10000, so they keep five digits up to 3000 records and the text grows
        // by the same length per record.
        text += "  <MHDType>\r\n    <MODEL>ARS-06</MODEL>\r\n    <MHDSN>" + std::to_string(10000 + i) +
                "</MHDSN>\r\n    <F1>0.159155</F1>\r\n    <F2>1.6</F2>\r\n    <F3>0.02</F3>\r\n"
                "    <F4>0.0005</F4>\r\n    <KW>0.998</KW>\r\n  </MHDType>\r\n";
    }
    return text + "</MHD>\r\n";
}

void BM_ParseMhdDocument(benchmark::State& state) {
    const std::string text = Document(static_cast<int>(state.range(0)));
    tq::CXMLRead reader;
    for (auto _ : state) {
        auto result = reader.Parse(xml_grammar(), text);
        benchmark::DoNotOptimize(result.trees.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseMhdDocument)->Arg(10)->Arg(100)->Arg(1000)->Arg(3000);

}  // namespace
