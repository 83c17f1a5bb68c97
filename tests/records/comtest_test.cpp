// The component records and their aggregate: defaults, the fields without accessors, the
// forwarders, the finders, the list rules and the shared assignment.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "records/ComTest.h"
#include "records/Media.h"
#include "records/Tracking.h"
#include "records/com/Component.h"
#include "records/com/Configuration.h"
#include "records/com/Instrumentation.h"
#include "records/com/Rollover.h"
#include "records/com/Vehicle.h"
#include "records/values/Database.h"
#include "records/values/Security.h"

namespace comtest_test {
namespace {

using tq::CComTest;

// Checks the component records' defaults and the rules of CComTest, which forwards to a test row,
// keeps lists of shared records and finds them by number. Fields without accessors are read and
// written through the field tables by column code. ErrorOf runs a callable and hands back the text
// of the std::exception it throws, or a fixed marker when none comes, so a missing failure shows
// up as a mismatch. It drops the exception type, which EXPECT_THROW checks where it counts.
std::string ErrorOf(auto&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        // The text is copied into the returned string while the exception is still alive.
        return e.what();
    }
    return "(no error)";
}

TEST(ComRecords, NewRecordsHoldTheirDefaults) {
    tq::com::CComponent component;
    EXPECT_EQ(component.GetDatabase()->GetName(), "comdb");
    EXPECT_EQ(component.GetDatabase()->GetKind(), tq::COMDB);
    EXPECT_EQ(component.GetSecurity()->GetText(), "PRIVATE");
    EXPECT_EQ(component.GetVehno() + component.GetCmpno(), 0);
    EXPECT_EQ(component.GetCmpwgt(), 0.0);
    EXPECT_EQ(component.GetCmpnt(), "");

    tq::com::CVehicle vehicle;
    EXPECT_EQ(vehicle.GetDatabase()->GetName(), "comdb");
    EXPECT_EQ(vehicle.GetVehno() + vehicle.GetYear(), 0);
    // The further vehicle data have no accessors; the field table reaches them.
    EXPECT_EQ(tq::FieldText(vehicle, tq::com::CVehicle::Fields(), "VIMFNO"), "0");
    EXPECT_EQ(tq::FieldText(vehicle, tq::com::CVehicle::Fields(), "ENGDSP"), "0");
    EXPECT_TRUE(tq::SetFieldText(vehicle, tq::com::CVehicle::Fields(), "FUEL", "GAS"));
    EXPECT_EQ(tq::FieldText(vehicle, tq::com::CVehicle::Fields(), "FUEL"), "GAS");

    tq::com::CRollover rollover;
    EXPECT_EQ(rollover.GetNumber(), 0);
    EXPECT_EQ(tq::FieldText(rollover, tq::com::CRollover::Fields(), "ROVVEHNO"), "1");
    EXPECT_EQ(tq::FieldText(rollover, tq::com::CRollover::Fields(), "STAR"), "0");
    tq::SetFieldText(rollover, tq::com::CRollover::Fields(), "WHLBAS", "2.5");
    tq::SetFieldText(rollover, tq::com::CRollover::Fields(), "ROVVEHNO", "4");
    // Reset returns to the starting values rather than to zeros: WHLBAS goes from 2.5 to 0 and
    // ROVVEHNO from 4 back to 1.
    rollover.Reset();
    EXPECT_EQ(tq::FieldText(rollover, tq::com::CRollover::Fields(), "WHLBAS"), "0");
    EXPECT_EQ(tq::FieldText(rollover, tq::com::CRollover::Fields(), "ROVVEHNO"), "1");

    tq::com::CInstrumentation channel;
    EXPECT_EQ(channel.GetDatabase()->GetName(), "comdb");
    EXPECT_EQ(channel.GetSentyp(), "");
    EXPECT_EQ(channel.GetSenatt(), "");
    EXPECT_EQ(channel.GetCnfno(), 0);
}

TEST(ComTestAggregate, ForwardersNeedATestRow) {
    CComTest test;
    EXPECT_EQ(test.GetDatabase()->GetKind(), tq::COMDB);
    EXPECT_EQ(ErrorOf([&] { test.GetTitle(); }), "Invalid Component Test");
    test.SetTest(std::make_shared<tq::com::CTest>());
    EXPECT_EQ(test.GetTitle(), "");
    test.SetTestNumber(12);
    // 0 and 100000 are ignored without an exception, so the text is still 12 padded to five
    // digits.
    test.SetTestNumber(0);
    test.SetTestNumber(100000);
    EXPECT_EQ(test.GetTestNumberText(), "00012");
}

TEST(ComTestAggregate, FindersTakeTheFirstRecordOfTheirKey) {
    CComTest test;
    EXPECT_EQ(ErrorOf([&] { test.FindVehicle(1); }), "Vehicle Number: 1 was not found");
    // The type is checked apart from the text, since ErrorOf reports the text alone.
    EXPECT_THROW(test.FindVehicle(1), std::range_error);
    auto first = std::make_shared<tq::com::CComponent>();
    first->SetVehno(1);
    first->SetCmpno(2);
    // The copy has the same key at another address, so the pointer comparison shows that the
    // record added first wins.
    auto second = std::make_shared<tq::com::CComponent>(*first);
    test.AddComponent(first);
    test.AddComponent(second);
    EXPECT_EQ(test.FindComponent(1, 2), first);
    // The record is filed under 1 and 2, so asking for 2 and 1 shows that the order of the key
    // parts counts.
    EXPECT_EQ(ErrorOf([&] { test.FindComponent(2, 1); }), "Vehicle Number - Component Number: 2 - 1 was not found");
    auto configuration = std::make_shared<tq::com::CConfiguration>();
    configuration->SetVehno(1);
    configuration->SetCmpno(2);
    configuration->SetCnfno(4);
    test.AddConfiguration(configuration);
    EXPECT_EQ(test.FindConfiguration(1, 2, 4), configuration);
    // Vehicle and component match here and the configuration number 3 alone does not, so a partial
    // match is not enough.
    EXPECT_EQ(ErrorOf([&] { test.FindConfiguration(1, 2, 3); }),
              "Vehicle Number - Component Number - Configuration Number: 1 - 2 - 3 was not found");
    EXPECT_EQ(ErrorOf([&] { test.FindInstrumentation(7); }), "Curve Number: 7 was not found");
}

TEST(ComTestAggregate, ListsRefuseEmptyPointersAndAssignmentSharesEveryMember) {
    CComTest from;
    EXPECT_THROW(from.AddVehicle(nullptr), std::invalid_argument);
    EXPECT_THROW(from.AddComponent(nullptr), std::invalid_argument);
    EXPECT_THROW(from.AddConfiguration(nullptr), std::invalid_argument);
    EXPECT_THROW(from.AddInstrumentation(nullptr), std::invalid_argument);
    // The valid first record must not slip in before the null is found: the list stays empty.
    EXPECT_THROW(from.SetVehicles({std::make_shared<tq::com::CVehicle>(), nullptr}), std::invalid_argument);
    EXPECT_TRUE(from.GetVehicles().empty());

    from.SetTest(std::make_shared<tq::com::CTest>());
    from.SetTrack(std::make_shared<tq::CTrack>());
    from.SetRollover(std::make_shared<tq::com::CRollover>());
    from.AddVehicle(std::make_shared<tq::com::CVehicle>());
    from.SetReports({std::make_shared<tq::CReports>()});
    CComTest to;
    // Pointers are copied, not records, so the comparisons below hold by identity.
    to = from;
    EXPECT_EQ(to.GetTest(), from.GetTest());
    EXPECT_EQ(to.GetTrack(), from.GetTrack());
    EXPECT_EQ(to.GetRollover(), from.GetRollover());
    EXPECT_EQ(to.GetVehicles(), from.GetVehicles());
    EXPECT_EQ(to.GetReports(), from.GetReports());
    // Written through one aggregate and read through the other, because the test row is shared.
    to.SetTitle("shared");
    EXPECT_EQ(from.GetTitle(), "shared");
}

}  // namespace

}  // namespace comtest_test
