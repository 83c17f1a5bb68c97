// The vehicle test aggregate: counts kept on the test row, forwarders, test number, finders, the
// refusal of empty records and the sharing assignment.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "records/Media.h"
#include "records/Tracking.h"
#include "records/VehicleTest.h"
#include "records/values/Database.h"
#include "records/veh/Barrier.h"
#include "records/veh/Instrumentation.h"
#include "records/veh/Intrusion.h"
#include "records/veh/Occupant.h"
#include "records/veh/Restraint.h"
#include "records/veh/Test.h"
#include "records/veh/Vehicle.h"

namespace vehicletest_test {
namespace {

using tq::CVehicleTest;
namespace veh = tq::veh;

// Runs the call and returns the text of its exception, or a fixed phrase when none comes, so a
// missing throw shows up as a failed text comparison. It really executes the call, so any side
// effects happen here too.
template <class F>
std::string ErrorText(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(nothing thrown)";
}

std::shared_ptr<veh::CInstrumentation> Channel(int curno) {
    auto c = std::make_shared<veh::CInstrumentation>();
    c->SetCurno(curno);
    return c;
}

// The location is text and not a number, so 01, 1 and 01 with a trailing blank are three different
// places. The finder tests rely on this.
std::shared_ptr<veh::COccupant> Occupant(int vehno, const std::string& location, const std::string& comment = "") {
    auto o = std::make_shared<veh::COccupant>();
    o->SetVehno(vehno);
    o->SetOccloc(location);
    o->SetOcccom(comment);
    return o;
}

// A restraint is identified by three values together: vehicle number, occupant location and
// restraint number. Any two of them may repeat in other records.
std::shared_ptr<veh::CRestraint> Restraint(int vehno, const std::string& location, int rstno) {
    auto r = std::make_shared<veh::CRestraint>();
    r->SetVehno(vehno);
    r->SetOccloc(location);
    r->SetRstno(rstno);
    return r;
}

std::shared_ptr<veh::CVehicle> Vehicle(int vehno) {
    auto v = std::make_shared<veh::CVehicle>();
    v->SetVehno(vehno);
    return v;
}

TEST(VehicleTest, NewTestIsEmptyAndForwardersNeedATestRow) {
    CVehicleTest test;
    EXPECT_EQ(test.GetDatabase()->GetKind(), tq::VEHDB);
    EXPECT_EQ(test.GetMessage(), "");
    EXPECT_EQ(test.GetTest(), nullptr);
    EXPECT_EQ(test.GetTrack(), nullptr);
    EXPECT_EQ(test.GetBarrier(), nullptr);
    EXPECT_TRUE(test.GetInstrumentation().empty());
    EXPECT_TRUE(test.GetIntrusions().empty());
    EXPECT_TRUE(test.GetOccupants().empty());
    EXPECT_TRUE(test.GetRestraints().empty());
    EXPECT_TRUE(test.GetVehicles().empty());
    EXPECT_TRUE(test.GetPhotos().empty());
    EXPECT_TRUE(test.GetReports().empty());
    EXPECT_TRUE(test.GetVideos().empty());

    std::tm date{};
    // A sample of forwarders of each sort: getters and setters for text, numbers and dates, the
    // test number and the counts. Without a row there is nothing to forward to, so each must
    // throw.
    const std::function<void()> calls[] = {
        [&] { test.GetTitle(); },        [&] { test.SetTitle("x"); },    [&] { test.GetTestNumber(); },
        [&] { test.GetTestNumberText(); }, [&] { test.GetTstdat(date); }, [&] { test.SetTstdat(date); },
        [&] { test.GetClsspd(); },       [&] { test.SetImpang(3); },     [&] { test.GetTotcrv(); },
        [&] { test.SetVehicleCount(2); }, [&] { test.GetOccupantCount(); },
    };
    for (const auto& call : calls) {
        // EXPECT_THROW checks the type but drops the exception, so the call runs a second time to
        // compare its text.
        EXPECT_THROW(call(), std::logic_error);
        EXPECT_EQ(ErrorText(call), "Invalid Vehicle Test");
    }

    // An empty row is enough to make the forwarders work. What they return then are the defaults
    // of the row itself.
    test.SetTest(std::make_shared<veh::CTest>());
    EXPECT_EQ(test.GetTitle(), "");
    EXPECT_EQ(test.GetVerno(), "V5");
}

// Checks both directions: values set through the test are read from the row, and a value set on
// the row is read through the test. This shows that the test keeps no copy of its own that could
// go stale.
TEST(VehicleTest, ForwardersReachTheTestRow) {
    CVehicleTest test;
    auto row = std::make_shared<veh::CTest>();
    test.SetTest(row);
    test.SetTitle("Frontal 56 km/h");
    test.SetClsspd(56.3);
    test.SetOffset(40);
    std::tm date{};
    // std::tm counts months from 0 and years from 1900, so this is 9 November 2002.
    date.tm_mday = 9;
    date.tm_mon = 10;
    date.tm_year = 102;
    test.SetTstdat(date);
    EXPECT_EQ(row->GetTitle(), "Frontal 56 km/h");
    EXPECT_EQ(row->GetClsspd(), 56.3);
    EXPECT_EQ(row->GetOffset(), 40);
    row->SetTstprfd("Test lab");
    EXPECT_EQ(test.GetTstprfd(), "Test lab");
    std::tm out{};
    // The date is written into the caller's object and a reference to that same object is
    // returned, which the address comparison proves.
    EXPECT_EQ(&test.GetTstdat(out), &out);
    EXPECT_EQ(out.tm_mday, 9);
    EXPECT_EQ(out.tm_year, 102);
}

// The row's counts are written when a list changes and not worked out when they are read. A list
// filled before the row is attached therefore shows up in the count only after its next change.
TEST(VehicleTest, CountsFollowTheListsWhileATestRowIsAttached) {
    CVehicleTest test;
    // Without a test row the lists change and nothing is thrown.
    test.AddInstrumentation(Channel(1));
    test.AddOccupant(Occupant(1, "01"));
    test.AddVehicle(Vehicle(1));
    EXPECT_EQ(test.GetInstrumentation().size(), 1u);

    auto row = std::make_shared<veh::CTest>();
    test.SetTest(row);
    EXPECT_EQ(test.GetTotcrv(), 0);  // attaching a row sets no count
    // The count becomes the size of the list and is not raised by one. It was 0 with one channel
    // already in the list, so adding to the old count would give 1 instead of 2.
    test.AddInstrumentation(Channel(2));
    EXPECT_EQ(test.GetTotcrv(), 2);
    EXPECT_EQ(row->GetTotcrv(), 2);

    // Setting a list replaces what was there: the vehicle added before the row was attached is
    // gone, so the count is 3 and not 4.
    test.SetVehicles({Vehicle(1), Vehicle(2), Vehicle(3)});
    EXPECT_EQ(test.GetVehicleCount(), 3);
    test.AddVehicle(Vehicle(4));
    EXPECT_EQ(test.GetVehicleCount(), 4);

    test.AddOccupant(Occupant(1, "02"));
    EXPECT_EQ(test.GetOccupantCount(), 2);
    // An empty list is allowed and writes a count of 0.
    test.SetOccupants({});
    EXPECT_EQ(test.GetOccupantCount(), 0);

    // Restraints and the other lists keep no count.
    test.SetOccupantCount(7);
    test.SetRestraints({Restraint(1, "01", 1), Restraint(1, "01", 2)});
    test.AddRestraint(Restraint(1, "02", 1));
    test.SetIntrusions({std::make_shared<veh::CIntrusion>()});
    test.SetPhotos({std::make_shared<tq::CPhotos>()});
    EXPECT_EQ(test.GetOccupantCount(), 7);
    EXPECT_EQ(test.GetVehicleCount(), 4);
    EXPECT_EQ(test.GetTotcrv(), 2);
    EXPECT_EQ(test.GetRestraints().size(), 3u);

    // The two earlier channels are replaced by one, so the count must go down as well as up.
    test.SetInstrumentation({Channel(5)});
    EXPECT_EQ(test.GetTotcrv(), 1);
}

// A refused call must leave both the list and its count on the row as they were, so the check for
// null has to come before the first change.
TEST(VehicleTest, EmptyRecordsAreRefusedAndTheListStays) {
    CVehicleTest test;
    auto row = std::make_shared<veh::CTest>();
    test.SetTest(row);
    test.AddInstrumentation(Channel(1));
    test.AddOccupant(Occupant(1, "01"));
    test.AddVehicle(Vehicle(1));
    test.AddRestraint(Restraint(1, "01", 1));
    auto barrier = std::make_shared<veh::CBarrier>();
    test.SetBarrier(barrier);

    struct Case {
        std::function<void()> call;
        const char* text;
    };
    // The lists that mix a good record with a null one matter most: the good record comes first,
    // so storing records one by one while checking would leave it behind. The texts are compared
    // exactly as they stand, including the repeated word.
    const Case cases[] = {
        {[&] { test.SetBarrier(nullptr); }, "barrier is pointer is invalid"},
        {[&] { test.AddInstrumentation(nullptr); }, "instrumentation is pointer is invalid"},
        {[&] { test.SetInstrumentation({Channel(2), nullptr}); }, "instrumentation is pointer is invalid"},
        {[&] { test.AddOccupant(nullptr); }, "occupant is pointer is invalid"},
        {[&] { test.SetOccupants({nullptr}); }, "occupant is pointer is invalid"},
        {[&] { test.AddRestraint(nullptr); }, "restraint is pointer is invalid"},
        {[&] { test.SetRestraints({Restraint(2, "01", 1), nullptr}); }, "restraint is pointer is invalid"},
        {[&] { test.AddVehicle(nullptr); }, "vehicle is pointer is invalid"},
        {[&] { test.SetVehicles({Vehicle(2), nullptr}); }, "vehicle is pointer is invalid"},
        {[&] { test.SetIntrusions({nullptr}); }, "intrusion is pointer is invalid"},
        {[&] { test.SetPhotos({nullptr}); }, "photo is pointer is invalid"},
        {[&] { test.SetReports({nullptr}); }, "report is pointer is invalid"},
        {[&] { test.SetVideos({nullptr}); }, "video is pointer is invalid"},
    };
    // The calls run twice, once for the type and once for the text. A record leaked by either run
    // would show in the sizes below.
    for (const auto& c : cases) {
        EXPECT_THROW(c.call(), std::invalid_argument) << c.text;
        EXPECT_EQ(ErrorText(c.call), c.text);
    }
    EXPECT_EQ(test.GetBarrier(), barrier);
    ASSERT_EQ(test.GetInstrumentation().size(), 1u);
    // The curve number shows that the list is the original one. Channel 2 from the refused list
    // would also have given a size of 1.
    EXPECT_EQ(test.GetInstrumentation()[0]->GetCurno(), 1);
    EXPECT_EQ(test.GetOccupants().size(), 1u);
    EXPECT_EQ(test.GetRestraints().size(), 1u);
    EXPECT_EQ(test.GetVehicles().size(), 1u);
    EXPECT_TRUE(test.GetIntrusions().empty());
    EXPECT_EQ(test.GetTotcrv(), 1);
    EXPECT_EQ(test.GetVehicleCount(), 1);
    EXPECT_EQ(test.GetOccupantCount(), 1);
    // Every finder keeps working.
    EXPECT_EQ(test.FindInstrumentation(1)->GetCurno(), 1);
    EXPECT_EQ(test.FindVehicle(1)->GetVehno(), 1);
}

TEST(VehicleTest, SetTestNumber) {
    CVehicleTest test;
    // No test row: false, with the reason; every line break is LF CR.
    EXPECT_FALSE(test.SetTestNumber(12));
    EXPECT_EQ(test.GetMessage(),
              "Failure to load test number: 12\n\rPlease check:\n\r"
              "1. If TRACK.STATUS (PRODUCTION/HOLDING) consists with info in INST/H_INST table.\n\r"
              "2. If UDS files exist.\n\r");

    test.SetTest(std::make_shared<veh::CTest>());
    EXPECT_TRUE(test.SetTestNumber(12));
    EXPECT_EQ(test.GetTestNumber(), 12);
    EXPECT_EQ(test.GetTestNumberText(), "00012");

    struct Case {
        int number;
        const char* message;
    };
    // A number outside 1 to 99999 also gives false, and the message is then the text of the range
    // error. The former number 12 stays in place, as the padded text shows.
    for (const Case& c : {Case{0, "Test Number: 0 is out of range.  Range 1 to 99999"},
                          Case{100000, "Test Number: 100000 is out of range.  Range 1 to 99999"},
                          Case{-5, "Test Number: -5 is out of range.  Range 1 to 99999"}}) {
        EXPECT_FALSE(test.SetTestNumber(c.number)) << c.number;
        EXPECT_EQ(test.GetMessage(), c.message);
        EXPECT_EQ(test.GetTestNumberText(), "00012");
    }
    // A refused number does not block later ones, and the upper limit itself is accepted.
    EXPECT_TRUE(test.SetTestNumber(99999));
    EXPECT_EQ(test.GetTestNumberText(), "99999");
}

// The near misses are added before the wanted record and a full duplicate after it. A finder that
// compares loosely would stop too early, and one that keeps the last match would return the
// duplicate.
TEST(VehicleTest, FindersTakeTheFirstExactMatch) {
    CVehicleTest test;
    auto first = Occupant(1, "01", "first");
    test.AddOccupant(Occupant(1, "1"));
    test.AddOccupant(Occupant(1, "01 "));
    test.AddOccupant(Occupant(2, "01"));
    test.AddOccupant(first);
    test.AddOccupant(Occupant(1, "01", "second"));
    // Comparing the pointers proves that the finder returns the stored record itself and not an
    // equal one.
    EXPECT_EQ(test.FindOccupant(1, "01"), first);
    EXPECT_EQ(test.FindOccupant(1, "01 ")->GetOccloc(), "01 ");

    auto restraint = Restraint(1, "02", 3);
    // Each of the three records before the match differs in exactly one part of the key: the
    // restraint number, the vehicle number, then the location text.
    test.AddRestraint(Restraint(1, "02", 2));
    test.AddRestraint(Restraint(2, "02", 3));
    test.AddRestraint(Restraint(1, "2", 3));
    test.AddRestraint(restraint);
    test.AddRestraint(Restraint(1, "02", 3));
    EXPECT_EQ(test.FindRestraint(1, "02", 3), restraint);

    auto channel = Channel(7);
    test.SetInstrumentation({Channel(3), channel, Channel(7)});
    EXPECT_EQ(test.FindInstrumentation(7), channel);

    auto vehicle = Vehicle(2);
    test.SetVehicles({Vehicle(1), vehicle, Vehicle(2)});
    EXPECT_EQ(test.FindVehicle(2), vehicle);

    struct Case {
        std::function<void()> call;
        const char* text;
    };
    // No match is an error and not a null result, so callers need no null check but must expect
    // the throw. Vehicle 2 and location 1 both occur among the occupants, but not in the same
    // record, so that search must fail too.
    const Case cases[] = {
        {[&] { test.FindInstrumentation(8); }, "Curve Number: 8 could not be found in the Intrumentation."},
        {[&] { test.FindVehicle(3); }, "Vehicle Number: 3 could not be found in the Vehicle object."},
        {[&] { test.FindOccupant(3, "01"); },
         "Vehicle Number: 3 and Occupant Location: 01 could not be found in the Occupant object."},
        {[&] { test.FindOccupant(2, "1"); },
         "Vehicle Number: 2 and Occupant Location: 1 could not be found in the Occupant object."},
        {[&] { test.FindRestraint(1, "02", 4); },
         "Vehicle Number: 1 and Occupant Location: 02 and Restraint Number: 4 could not be found in the "
         "Occupant object."},
        {[&] { test.FindRestraint(2, "2", 3); },
         "Vehicle Number: 2 and Occupant Location: 2 and Restraint Number: 3 could not be found in the "
         "Occupant object."},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(c.call(), std::logic_error) << c.text;
        EXPECT_EQ(ErrorText(c.call), c.text);
    }
}

// Assignment copies the pointers and not the records. Both tests then work on the same row, and a
// change made through one is seen through the other.
TEST(VehicleTest, AssignmentSharesEveryRecord) {
    CVehicleTest source;
    auto row = std::make_shared<veh::CTest>();
    auto track = std::make_shared<tq::CTrack>();
    auto barrier = std::make_shared<veh::CBarrier>();
    auto photo = std::make_shared<tq::CPhotos>();
    auto report = std::make_shared<tq::CReports>();
    auto video = std::make_shared<tq::CVideos>();
    auto intrusion = std::make_shared<veh::CIntrusion>();
    source.SetTest(row);
    source.SetTrack(track);
    source.SetBarrier(barrier);
    source.AddInstrumentation(Channel(1));
    source.AddOccupant(Occupant(1, "01"));
    source.AddRestraint(Restraint(1, "01", 1));
    source.AddVehicle(Vehicle(1));
    source.SetIntrusions({intrusion});
    source.SetPhotos({photo});
    source.SetReports({report});
    source.SetVideos({video});
    source.SetMessage("kept");

    CVehicleTest target;
    // The target starts with its own row and two channels, so the assignment has to replace
    // existing contents and not just fill an empty object or append to it.
    target.SetTest(std::make_shared<veh::CTest>());
    target.AddInstrumentation(Channel(2));
    target.AddInstrumentation(Channel(3));
    target = source;

    EXPECT_EQ(target.GetTest(), row);
    EXPECT_EQ(target.GetTrack(), track);
    EXPECT_EQ(target.GetBarrier(), barrier);
    // Comparing vectors of shared_ptr compares the addresses, so equality here means the very same
    // records in the same order.
    EXPECT_EQ(target.GetInstrumentation(), source.GetInstrumentation());
    EXPECT_EQ(target.GetOccupants(), source.GetOccupants());
    EXPECT_EQ(target.GetRestraints(), source.GetRestraints());
    EXPECT_EQ(target.GetVehicles(), source.GetVehicles());
    EXPECT_EQ(target.GetIntrusions()[0], intrusion);
    EXPECT_EQ(target.GetPhotos()[0], photo);
    EXPECT_EQ(target.GetReports()[0], report);
    EXPECT_EQ(target.GetVideos()[0], video);
    EXPECT_EQ(target.GetDatabase(), source.GetDatabase());
    EXPECT_EQ(target.GetMessage(), "kept");
    // The target's former row held a count of 2. Reading 1 shows that the row was exchanged
    // together with the list.
    EXPECT_EQ(target.GetTotcrv(), 1);  // the row is the source's own

    target.SetTitle("seen through both");
    EXPECT_EQ(source.GetTitle(), "seen through both");

    // The lists are copies: growing one leaves the other as it was.
    target.AddInstrumentation(Channel(4));
    // The target now holds two channels and the source still one. The row is still shared,
    // however, so the new count of 2 is written where both tests read it.
    EXPECT_EQ(source.GetInstrumentation().size(), 1u);

    CVehicleTest& self = target;
    // Self-assignment must keep everything. Clearing the lists before copying them would lose both
    // channels here.
    target = self;
    EXPECT_EQ(target.GetTest(), row);
    EXPECT_EQ(target.GetInstrumentation().size(), 2u);
}

TEST(TestType, KindAndMessage) {
    tq::CTestType test;
    EXPECT_EQ(test.GetDatabase()->GetKind(), tq::VEHDB);
    // 5 is not one of the kinds, so the call changes nothing and leaves no message either.
    test.SetKind(5);
    EXPECT_EQ(test.GetDatabase()->GetKind(), tq::VEHDB);
    EXPECT_EQ(test.GetMessage(), "");
    test.SetKind(4);
    EXPECT_EQ(test.GetDatabase()->GetName(), "biodb");

    test.SetMessage("m");
    // The copy constructor and the assignment both take over the pointer to the database, not a
    // new database object. The message is plain text and is copied.
    tq::CTestType copy(test);
    EXPECT_EQ(copy.GetDatabase(), test.GetDatabase());
    EXPECT_EQ(copy.GetMessage(), "m");
    tq::CTestType other;
    other = test;
    EXPECT_EQ(other.GetDatabase(), test.GetDatabase());
    // SetKind changes the database object in place, so the new kind reaches each test that shares
    // it, including the one it was copied from.
    other.SetKind(16);
    EXPECT_EQ(test.GetDatabase()->GetName(), "comdb");  // one shared database object
}

}  // namespace

}  // namespace vehicletest_test
