// The test-file and MHD parameter writers on a stream that goes bad partway: each throws instead
// of leaving a shorter text that still reads.
#include <gtest/gtest.h>

#include <functional>
#include <ios>
#include <memory>
#include <sstream>
#include <string>

#include "records/BioTest.h"
#include "records/ComTest.h"
#include "records/EV5Bio.h"
#include "records/EV5Com.h"
#include "records/EV5Veh.h"
#include "records/VehicleTest.h"
#include "records/quarvdb/MHD.h"
#include "tests/records/support/EV5Testing.h"
#include "tests/support/FailingStream.h"

namespace writefailure_test {
namespace {

// The writer of a kind of test file, with the test read from its fixture.
template <class File, class Test>
std::function<void(std::ostream&)> TestFileWriter(const std::string& fixture) {
    auto file = std::make_shared<File>();
    file->SetTest(std::make_shared<Test>());
    EXPECT_TRUE(file->Read(tqtest::Fixture(fixture))) << file->GetErrorText();
    return [file](std::ostream& out) { file->WriteToStream(out); };
}

std::function<void(std::ostream&)> MhdWriter() {
    auto file = std::make_shared<tq::quarvdb::CMHDFile>();
    std::vector<std::shared_ptr<tq::quarvdb::CMHD>> records;
    for (const char* sn : {"20006", "20007", "20008"}) {
        auto record = std::make_shared<tq::quarvdb::CMHD>();
        record->SetModel("ARS-06");
        record->SetMhdsn(sn);
        records.push_back(record);
    }
    file->SetRecords(records);
    return [file](std::ostream& out) { file->WriteXml(out); };
}

TEST(WriteFailure, AWriterThrowsWhenItsStreamGoesBadAnywhere) {
    tqtest::FixedClock clock;
    const std::pair<const char*, std::function<void(std::ostream&)>> writers[] = {
        {"EV5 vehicle", TestFileWriter<tq::CEV5Veh, tq::CVehicleTest>("vehicle.ev5")},
        {"EV5 biomechanics", TestFileWriter<tq::CEV5Bio, tq::CBioTest>("biomechanics.ev5")},
        {"EV5 component", TestFileWriter<tq::CEV5Com, tq::CComTest>("component.ev5")},
        {"MHD XML", MhdWriter()},
    };
    for (const auto& [name, write] : writers) {
        std::ostringstream whole;
        write(whole);
        const std::size_t size = whole.str().size();
        ASSERT_GT(size, 100u) << name;
        // At the first byte, inside a row, at the last byte.
        for (const std::size_t room : {std::size_t(0), size / 2, size - 1}) {
            SCOPED_TRACE(std::string(name) + ", room " + std::to_string(room) + " of " + std::to_string(size));
            testsupport::FailingStream out(room);
            EXPECT_THROW(write(out), std::ios_base::failure);
            EXPECT_EQ(out.taken(), whole.str().substr(0, room));
        }
    }
}

}  // namespace
}  // namespace writefailure_test
