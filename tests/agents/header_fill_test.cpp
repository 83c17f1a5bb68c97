// The UDS-1992 header written from the records of a vehicle, biomechanics or component test.
#include <gtest/gtest.h>

#include <memory>

#include "agents/DataAgent.h"
#include "records/BioTest.h"
#include "records/ComTest.h"
#include "records/VehicleTest.h"
#include "records/bio/BiologicalOccupant.h"
#include "records/bio/ChestBandGauge.h"
#include "records/bio/DummyOccupant.h"
#include "records/bio/Instrumentation.h"
#include "records/bio/OccupantInjury.h"
#include "records/bio/Restraint.h"
#include "records/bio/Test.h"
#include "records/com/Component.h"
#include "records/com/Configuration.h"
#include "records/com/Instrumentation.h"
#include "records/com/Test.h"
#include "records/com/Vehicle.h"
#include "records/veh/Barrier.h"
#include "records/veh/Instrumentation.h"
#include "records/veh/Occupant.h"
#include "records/veh/Restraint.h"
#include "records/veh/Test.h"
#include "records/veh/Vehicle.h"
#include "records/values/Database.h"
#include "signal/UDSFile.h"

namespace {

// An agent holding a vehicle test whose fields all differ from each other and from the defaults.
class VehicleFill : public ::testing::Test {
protected:
    // Order matters here: LoadTest comes first because GetVehicleTest hands out the test that the
    // rows are then added to, and the curve is selected last. The ASSERT lines stop a test before
    // its body when the agent cannot load. Rows are held by shared pointer, so a test can change
    // one afterwards and the next LoadCurve sees the change.
    void SetUp() override {
        ASSERT_TRUE(agent.LoadTest(tq::VEHDB));
        test = agent.GetVehicleTest();
        auto row = std::make_shared<tq::veh::CTest>();
        row->Set(4321);
        row->SetTitle("FRONTAL 56 KPH");
        // Code and description are both filled with different texts, so the header shows which one
        // was taken. The description is expected, and the code only when the description is empty.
        row->SetTstprf("TRC");
        row->SetTstprfd("TRANSPORTATION RESEARCH");
        row->SetTstref("REF-9");
        row->SetTstcfn("VTB");
        row->SetImpang(15);
        row->SetClsspd(56.5);
        test->SetTest(row);

        channel = std::make_shared<tq::veh::CInstrumentation>();
        channel->SetCurno(12);
        channel->SetVehno(1);
        channel->SetSenloc("01");
        channel->SetSenatt("HDCG");
        channel->SetSenattd("HEAD CG");
        channel->SetAxis("XL");
        channel->SetYtype("ANGULAR VELOCITY");
        channel->SetYunits("DPS");
        channel->SetYunitsd("DEGREES/SEC");
        channel->SetXtype("TIME");
        channel->SetXunits("SEC");
        channel->SetXunitsd("SECONDS");
        channel->SetDastat("AM");
        channel->SetDastatd("AS MEASURED");
        channel->SetInscom("HEAD RATE X");
        channel->SetNfp(-100);
        channel->SetNlp(2999);
        // The header's DEL is this value divided by 1,000,000: 100.0 here becomes 0.0001 there. A
        // value of 0 switches the file to the X-Y layout.
        channel->SetDelt(100.0);
        channel->SetInivel(12.25);
        channel->SetPrefil(3000);
        channel->SetScfctr(2.5);
        test->AddInstrumentation(channel);

        vehicle = std::make_shared<tq::veh::CVehicle>();
        vehicle->SetVehno(1);
        vehicle->SetMake("FO");
        vehicle->SetMaked("FORD");
        vehicle->SetModel("TA");
        // An empty description makes the header fall back to the code, so the model reads "TA"
        // while the make, which has a description, reads "FORD". The engine below works the same
        // way.
        vehicle->SetModeld("");
        vehicle->SetYear(1999);
        vehicle->SetBody("4S");
        vehicle->SetBodyd("FOUR DOOR SEDAN");
        vehicle->SetEngine("4CTF");
        vehicle->SetEngined("");
        vehicle->SetVehtwt(1650);
        vehicle->SetVehspd(56.25);
        vehicle->SetModdsc("PRODUCTION");
        test->AddVehicle(vehicle);

        auto occupant = std::make_shared<tq::veh::COccupant>();
        occupant->SetVehno(1);
        occupant->SetOccloc("01");
        occupant->SetOcctyp("H3");
        occupant->SetOccage(35);
        occupant->SetOccsex("M");
        occupant->SetOccwt(78);
        occupant->SetDumsiz("50");
        occupant->SetHic(612);
        occupant->SetT1(0.061);
        occupant->SetT2(0.074);
        occupant->SetClip3m(48.5);
        occupant->SetCsi(301);
        test->AddOccupant(occupant);

        // Row 2 is added before row 1, so list order and restraint number disagree. Number 1 has
        // no description and must come out as its code, "3PT"; number 2 has one and must come out
        // as "FRONTAL AIRBAG".
        for (int number : {2, 1}) {
            auto restraint = std::make_shared<tq::veh::CRestraint>();
            restraint->SetVehno(1);
            restraint->SetOccloc("01");
            restraint->SetRstno(number);
            restraint->SetRsttyp(number == 1 ? "3PT" : "FAB");
            restraint->SetRsttypd(number == 1 ? "" : "FRONTAL AIRBAG");
            test->AddRestraint(restraint);
        }

        // The barrier is present in all tests of this fixture, but its texts may reach the header
        // only when the channel's vehicle number is 0. With vehicle 1 the make stays "FORD", not
        // "RIGID".
        barrier = std::make_shared<tq::veh::CBarrier>();
        barrier->SetBarrig("R");
        barrier->SetBarrigd("RIGID");
        barrier->SetBarshp("FLB");
        barrier->SetBarshpd("");
        barrier->SetBarcom("LOAD CELL WALL");
        test->SetBarrier(barrier);

        // The number has to equal the channel's CURNO, since LoadCurve finds the channel row by
        // it. The choice stays in force for each later load until another number is set.
        ASSERT_TRUE(agent.SetCurveNumber(12));
    }

    // Loads the selected curve into a new file, so a field the load does not write shows its
    // default. EXPECT rather than ASSERT is needed because the function returns a value. Tests
    // that want a failing load or a file with earlier contents call LoadCurve themselves.
    tq::CUDSFile Fill() {
        tq::CUDSFile file;
        EXPECT_TRUE(agent.LoadCurve(file)) << agent.GetErrorText();
        return file;
    }

    tq::CDataAgent agent;
    std::shared_ptr<tq::CVehicleTest> test;
    // Shared with the test's own list, so setting a field through this pointer changes what the
    // next load reads without adding the row again.
    std::shared_ptr<tq::veh::CInstrumentation> channel;
    std::shared_ptr<tq::veh::CVehicle> vehicle;
    std::shared_ptr<tq::veh::CBarrier> barrier;
};

TEST_F(VehicleFill, EveryFieldComesFromItsRecord) {
    const tq::CUDSFile f = Fill();
    EXPECT_EQ(f.GetFilever(), "UDS-1992");
    EXPECT_EQ(f.GetNchan(), 1);
    EXPECT_EQ(f.GetDimsys(), "MET");
    EXPECT_EQ(f.GetTstsrc(), "VEHICLE DB");
    EXPECT_EQ(f.GetTstno(), 4321);
    // The name is the test number padded with zeros to five digits, so 4321 gives "04321". The
    // curve name below is padded to three, so 12 gives "012".
    EXPECT_EQ(f.GetTstnam(), "04321");
    EXPECT_EQ(f.GetTitle(), "FRONTAL 56 KPH");
    EXPECT_EQ(f.GetTstprf(), "TRANSPORTATION RESEARCH");
    EXPECT_EQ(f.GetTstref(), "REF-9");
    EXPECT_EQ(f.GetTstcfn(), "VTB");
    EXPECT_EQ(f.GetImpang(), 15);
    EXPECT_FLOAT_EQ(f.GetClsspd(), 56.5f);
    // The "Y" layout goes with a nonzero DELT: the time axis follows from DEL and the point
    // numbers, so no X values are needed.
    EXPECT_EQ(f.GetFileform(), "Y");
    EXPECT_EQ(f.GetChanform(), "Y");
    EXPECT_EQ(f.GetCurveHeaderLabel(), "CURVE HDR");
    EXPECT_EQ(f.GetIchan(), 1);
    EXPECT_EQ(f.GetCurno(), 12);
    EXPECT_EQ(f.GetCurnam(), "012");
    EXPECT_EQ(f.GetSenatt(), "HEAD CG");
    EXPECT_EQ(f.GetSenloc(), "01");
    EXPECT_EQ(f.GetAxis(), "XL");
    EXPECT_EQ(f.GetYtype(), "ANGULAR VELOCITY");
    EXPECT_EQ(f.GetYunits(), "DEGREES/SEC");
    EXPECT_EQ(f.GetXtype(), "TIME");
    EXPECT_EQ(f.GetXunits(), "SECONDS");
    EXPECT_EQ(f.GetStatus(), "AS MEASURED");
    // Derived from the channel's XTYPE being "TIME"; no record field holds this text.
    EXPECT_EQ(f.GetCurtyp(), "TIME SERIES");
    EXPECT_EQ(f.GetDesc(), "HEAD RATE X");
    EXPECT_EQ(f.GetNfp(), -100);
    EXPECT_EQ(f.GetNlp(), 2999);
    EXPECT_FLOAT_EQ(f.GetDel(), 0.0001f);
    EXPECT_FLOAT_EQ(f.GetInivel(), 12.25f);
    EXPECT_FLOAT_EQ(f.GetPrefil(), 3000.0f);
    EXPECT_FLOAT_EQ(f.GetSclfac(), 2.5f);

    EXPECT_EQ(f.GetVehicle1Number(), 1);
    EXPECT_EQ(f.GetVehicle1Make(), "FORD");
    EXPECT_EQ(f.GetVehicle1Model(), "TA");
    EXPECT_EQ(f.GetVehicle1Year(), 1999);
    EXPECT_EQ(f.GetVehicle1BodyType(), "FOUR DOOR SEDAN");
    EXPECT_EQ(f.GetVehicle1EngineType(), "4CTF");
    EXPECT_FLOAT_EQ(f.GetVehicle1Weight(), 1650.0f);
    EXPECT_FLOAT_EQ(f.GetVehicle1Speed(), 56.25f);
    EXPECT_EQ(f.GetCd2(), "PRODUCTION");

    // The occupant is matched by the channel's vehicle number and by SENLOC, here 1 and "01".
    // Changing either one on the channel empties this whole block.
    EXPECT_EQ(f.GetOccupant1Type(), "H3");
    EXPECT_EQ(f.GetOccupant1Age(), 35);
    EXPECT_EQ(f.GetOccupant1Sex(), "M");
    EXPECT_FLOAT_EQ(f.GetOccupant1Weight(), 78.0f);
    EXPECT_EQ(f.GetOccupant1Size(), "50");
    EXPECT_FLOAT_EQ(f.GetHic(), 612.0f);
    EXPECT_FLOAT_EQ(f.GetT1(), 0.061f);
    EXPECT_FLOAT_EQ(f.GetT2(), 0.074f);
    EXPECT_FLOAT_EQ(f.GetClip3m(), 48.5f);
    EXPECT_FLOAT_EQ(f.GetCsi(), 301.0f);
    // Restraint 1 by its number, not by its place in the list; code when no description.
    EXPECT_EQ(f.GetOccupant1Restraint1(), "3PT");
    EXPECT_EQ(f.GetOccupant1Restraint2(), "FRONTAL AIRBAG");
}

TEST_F(VehicleFill, TimeAxisAndLayoutFollowTheChannelRow) {
    // With no fixed time step the points need their own X values, so both form fields turn to
    // "X-Y" and DEL is 0.
    channel->SetDelt(0.0);
    channel->SetXtype("");
    channel->SetXunitsd("");
    tq::CUDSFile f;
    // A preset value tells "not written" apart from "written as empty". The plain Fill helper
    // could not show this, as it starts from a new file.
    f.SetCurtyp("KEPT");
    ASSERT_TRUE(agent.LoadCurve(f));
    EXPECT_EQ(f.GetFileform(), "X-Y");
    EXPECT_EQ(f.GetChanform(), "X-Y");
    EXPECT_FLOAT_EQ(f.GetDel(), 0.0f);
    // XTYPE is completed from the units; CURTYP looks at the row's own XTYPE and is left alone.
    EXPECT_EQ(f.GetXtype(), "TIME");
    EXPECT_EQ(f.GetXunits(), "SEC");
    EXPECT_EQ(f.GetCurtyp(), "KEPT");

    // The same file is loaded again, and its XTYPE still holds "TIME" from the first load. Units
    // of "MSEC" do not lead to a completed type, so the field must be overwritten with the empty
    // text of the row.
    channel->SetXunits("MSEC");
    ASSERT_TRUE(agent.LoadCurve(f));
    EXPECT_EQ(f.GetXtype(), "");
}

// Vehicle number 0 routes the barrier into the vehicle 1 fields: its rigidity text becomes the
// make, its shape the model and its comment CD2. The description rule still holds, so the shape,
// which has no description, appears as "FLB". Year, body, engine and weight have no barrier source
// and stay empty or 0.
TEST_F(VehicleFill, ChannelOnNoVehicleTakesTheBarrier) {
    channel->SetVehno(0);
    tq::CUDSFile f = Fill();
    EXPECT_EQ(f.GetVehicle1Number(), 0);
    EXPECT_EQ(f.GetVehicle1Make(), "RIGID");
    EXPECT_EQ(f.GetVehicle1Model(), "FLB");
    EXPECT_EQ(f.GetVehicle1Year(), 0);
    EXPECT_EQ(f.GetVehicle1BodyType(), "");
    EXPECT_EQ(f.GetVehicle1EngineType(), "");
    EXPECT_FLOAT_EQ(f.GetVehicle1Weight(), 0.0f);
    EXPECT_EQ(f.GetCd2(), "LOAD CELL WALL");
    // Vehicle 0 has no occupant or restraints.
    EXPECT_EQ(f.GetOccupant1Type(), "");
    EXPECT_EQ(f.GetOccupant1Restraint1(), "");
}

TEST_F(VehicleFill, FailedLookupsLeaveFieldsEmpty) {
    struct Case {
        const char* what;
        int vehicle;
        const char* location;
    } cases[] = {
        {"vehicle without a row", 2, "01"},
        {"sensor not on an occupant", 1, "NA"},
        {"other location", 1, "OT"},
        {"location without an occupant", 1, "02"},
    };
    // Only the channel changes between rounds; the vehicle, occupant and restraint rows stay in
    // the test. Empty fields therefore come from a lookup that found nothing, not from missing
    // data. None of these cases makes the load fail.
    for (const Case& c : cases) {
        channel->SetVehno(c.vehicle);
        channel->SetSenloc(c.location);
        tq::CUDSFile f = Fill();
        SCOPED_TRACE(c.what);
        EXPECT_EQ(f.GetOccupant1Type(), "");
        EXPECT_EQ(f.GetOccupant1Age(), 0);
        EXPECT_FLOAT_EQ(f.GetHic(), 0.0f);
        EXPECT_FLOAT_EQ(f.GetCsi(), 0.0f);
        EXPECT_EQ(f.GetOccupant1Restraint1(), "");
        EXPECT_EQ(f.GetOccupant1Restraint2(), "");
        // An unknown vehicle number is not treated like 0: it gives empty fields and does not fall
        // back to the barrier. In the other cases the vehicle is still found, because its lookup
        // does not depend on SENLOC.
        if (c.vehicle == 2) {
            EXPECT_EQ(f.GetVehicle1Number(), 0);
            EXPECT_EQ(f.GetVehicle1Make(), "");
            EXPECT_EQ(f.GetCd2(), "");
        } else {
            EXPECT_EQ(f.GetVehicle1Make(), "FORD");
        }
    }
}

TEST_F(VehicleFill, MissingRecordsFailTheLoad) {
    tq::CUDSFile f;
    // Selecting a curve number that no channel has still succeeds. The error appears only when
    // LoadCurve looks for the row.
    ASSERT_TRUE(agent.SetCurveNumber(13));
    EXPECT_FALSE(agent.LoadCurve(f));
    EXPECT_NE(agent.GetErrorText(), "");

    ASSERT_TRUE(agent.SetCurveNumber(12));
    // The channel exists again at this point, so the failure can only come from the absent test
    // row. Unlike a missing vehicle or occupant, this row is required.
    test->SetTest(nullptr);
    EXPECT_FALSE(agent.LoadCurve(f));
    EXPECT_EQ(agent.GetErrorText(), "Invalid Vehicle Test");
}

// An agent holding a biomechanics test with one channel (curve 3).
class BioFill : public ::testing::Test {
protected:
    // Same order as for a vehicle test: load, take the test, add rows, select the curve. The test
    // row is kept as a member because its OCCTYP decides which occupant record is read.
    void SetUp() override {
        ASSERT_TRUE(agent.LoadTest(tq::BIODB));
        test = agent.GetBioTest();
        row = std::make_shared<tq::bio::CTest>();
        row->Set(77);
        row->SetTitle("SLED TEST");
        row->SetTstprf("UVA");
        row->SetTstprfd("UNIVERSITY LAB");
        row->SetTstref("B-7");
        row->SetTstcfn("SLD");
        row->SetImpang(30);
        row->SetClsspd(29.5);
        row->SetOcctyp("H3");
        test->SetTest(row);

        auto channel = std::make_shared<tq::bio::CInstrumentation>();
        channel->SetCurno(3);
        channel->SetSenloc("T1");
        channel->SetSenatt("BN");
        channel->SetAxis("XG");
        channel->SetYunits("G'S");
        channel->SetYunitsd("GRAVITIES");
        channel->SetXtype("");
        channel->SetXunits("SEC");
        channel->SetXunitsd("SECONDS");
        channel->SetDastat("AM");
        channel->SetDastatd("AS MEASURED");
        channel->SetDelt(50.0);
        channel->SetInivel(8.5);
        test->AddInstrumentation(channel);
        ASSERT_TRUE(agent.SetCurveNumber(3));
    }

    // Takes the file by value, so a caller can pass one with preset fields and keep its own copy
    // unchanged. Without an argument the load starts from a default file.
    tq::CUDSFile Fill(tq::CUDSFile f = {}) {
        EXPECT_TRUE(agent.LoadCurve(f)) << agent.GetErrorText();
        return f;
    }

    // Builds one injury row per text and replaces the test's whole list, so cases run one after
    // another do not add up. An empty list leaves the test with no injuries.
    void Injuries(std::initializer_list<const char*> ais) {
        tq::CBioTest::InjuryList list;
        for (const char* text : ais) {
            auto injury = std::make_shared<tq::bio::COccupantInjury>();
            injury->SetAis(text);
            list.push_back(injury);
        }
        test->SetInjuries(list);
    }

    tq::CDataAgent agent;
    std::shared_ptr<tq::CBioTest> test;
    std::shared_ptr<tq::bio::CTest> row;
};

TEST_F(BioFill, TestAndChannelFieldsUseTheDescriptions) {
    const tq::CUDSFile f = Fill();
    EXPECT_EQ(f.GetTstsrc(), "BIOMECHANICS DB");
    EXPECT_EQ(f.GetTstno(), 77);
    EXPECT_EQ(f.GetTstnam(), "00077");
    EXPECT_EQ(f.GetTstprf(), "UNIVERSITY LAB");
    EXPECT_EQ(f.GetTstcfn(), "SLD");
    EXPECT_EQ(f.GetImpang(), 30);
    EXPECT_FLOAT_EQ(f.GetClsspd(), 29.5f);
    EXPECT_EQ(f.GetSenloc(), "T1");
    EXPECT_EQ(f.GetYunits(), "GRAVITIES");
    // XTYPE as the row holds it (no completion from the units, unlike a vehicle channel).
    EXPECT_EQ(f.GetXtype(), "");
    EXPECT_EQ(f.GetXunits(), "SECONDS");
    EXPECT_EQ(f.GetStatus(), "AS MEASURED");
    // DELT is scaled by the same factor as for a vehicle channel: 50.0 / 1,000,000 = 0.00005.
    EXPECT_FLOAT_EQ(f.GetDel(), 0.00005f);
    EXPECT_FLOAT_EQ(f.GetInivel(), 8.5f);
    EXPECT_EQ(f.GetOccupant1Type(), "H3");
    // A dummy test without its dummy row.
    EXPECT_EQ(f.GetOccupant1Size(), "");
    EXPECT_FLOAT_EQ(f.GetHic(), 0.0f);
    EXPECT_EQ(f.GetBandno(), 0);
}

TEST_F(BioFill, DummyRestraintsAndChestBand) {
    auto dummy = std::make_shared<tq::bio::CDummyOccupant>();
    dummy->SetOccsex("F");
    dummy->SetDcompwt(61);
    dummy->SetDumsiz("05");
    dummy->SetHic(250);
    dummy->SetT1(0.045);
    dummy->SetT2(0.06);
    dummy->SetClip3m(38.5);
    dummy->SetCsi(180);
    test->SetDummyOccupant(dummy);
    for (int curve : {2, 3, 3}) {
        auto gauge = std::make_shared<tq::bio::CChestBandGauge>();
        gauge->SetCurno(curve);
        // The list size before each add makes the band numbers unique: 2 * 10 + 0 = 20, 3 * 10 + 1
        // = 31, 3 * 10 + 2 = 32. Both gauges of curve 3 have gauge number 103, so only the band
        // number shows which of them was taken.
        gauge->SetBandno(curve * 10 + static_cast<int>(test->GetChestBandGauges().size()));
        gauge->SetGageno(curve + 100);
        test->AddChestBandGauge(gauge);
    }
    tq::CUDSFile f = Fill();
    EXPECT_EQ(f.GetOccupant1Sex(), "F");
    EXPECT_FLOAT_EQ(f.GetOccupant1Weight(), 61.0f);
    EXPECT_EQ(f.GetOccupant1Size(), "05");
    EXPECT_FLOAT_EQ(f.GetHic(), 250.0f);
    EXPECT_FLOAT_EQ(f.GetT1(), 0.045f);
    EXPECT_FLOAT_EQ(f.GetT2(), 0.06f);
    EXPECT_FLOAT_EQ(f.GetClip3m(), 38.5f);
    EXPECT_FLOAT_EQ(f.GetCsi(), 180.0f);
    // The first gauge of the curve.
    EXPECT_EQ(f.GetBandno(), 31);
    EXPECT_EQ(f.GetGagno(), 103);

    struct Case {
        std::vector<std::pair<const char*, const char*>> rows;  // RSTTYP, RSTTYPD
        const char* first;
        const char* second;
    } cases[] = {
        {{}, "", ""},
        {{{"3PT", "3 POINT BELT"}}, "3PT", ""},
        {{{"3PT", "3 POINT BELT"}, {"KB", ""}, {"AB", "AIRBAG"}}, "3 POINT BELT", ""},
    };
    // The text taken depends on how many restraints there are. One row gives its code, "3PT";
    // three rows give the description of the first, "3 POINT BELT". The second field stays empty
    // even then: neither "KB" nor "AIRBAG" reaches it.
    for (const Case& c : cases) {
        tq::CBioTest::RestraintList list;
        for (const auto& [code, description] : c.rows) {
            auto restraint = std::make_shared<tq::bio::CRestraint>();
            restraint->SetRsttyp(code);
            restraint->SetRsttypd(description);
            list.push_back(restraint);
        }
        test->SetRestraints(list);
        f = Fill();
        EXPECT_EQ(f.GetOccupant1Restraint1(), c.first) << c.rows.size();
        EXPECT_EQ(f.GetOccupant1Restraint2(), c.second) << c.rows.size();
    }
}

TEST_F(BioFill, BiologicalOccupantTakesTheWorstInjury) {
    // With this type the load reads the biological occupant instead of the dummy. The type itself
    // comes from the test row, so it is written even while the occupant row is absent.
    row->SetOcctyp("HU");
    // Without the occupant row the file's own occupant fields stay.
    tq::CUDSFile before;
    before.SetOccupant1Age(99);
    before.SetAis("X");
    tq::CUDSFile f = Fill(before);
    EXPECT_EQ(f.GetOccupant1Type(), "HU");
    EXPECT_EQ(f.GetOccupant1Age(), 99);
    EXPECT_EQ(f.GetAis(), "X");

    auto subject = std::make_shared<tq::bio::CBiologicalOccupant>();
    subject->SetOccage(54);
    subject->SetOccsex("M");
    subject->SetOccwt(72);
    test->SetBiologicalOccupant(subject);
    struct Case {
        std::initializer_list<const char*> ais;
        const char* worst;
    } cases[] = {
        {{"2", "5", "5", "9"}, "5"}, {{"9", "7"}, "9"}, {{"7", "8"}, "0"},
        {{}, "0"},                   {{"", "x"}, "x"},  {{"3b", "1"}, "3b"},
    };
    // The result is not a plain maximum. "5" beats "9", yet "9" is kept when the only other value
    // is "7". "7" and "8" alone give "0", the same as no injuries at all. Values are compared as
    // text, so "x" can win and "3b" keeps its letter.
    for (const Case& c : cases) {
        Injuries(c.ais);
        f = Fill();
        EXPECT_EQ(f.GetAis(), c.worst);
    }
    EXPECT_EQ(f.GetOccupant1Age(), 54);
    EXPECT_EQ(f.GetOccupant1Sex(), "M");
    EXPECT_FLOAT_EQ(f.GetOccupant1Weight(), 72.0f);
}

TEST(ComFill, RecordsFoundByVehicleComponentAndConfiguration) {
    tq::CDataAgent agent;
    ASSERT_TRUE(agent.LoadTest(tq::COMDB));
    const auto test = agent.GetComTest();
    auto row = std::make_shared<tq::com::CTest>();
    row->Set(555);
    row->SetTstprf("MGA");
    row->SetTstprfd("MGA RESEARCH");
    row->SetTstref("C-1");
    test->SetTest(row);
    auto channel = std::make_shared<tq::com::CInstrumentation>();
    channel->SetCurno(2);
    channel->SetVehno(1);
    // Vehicle, component and configuration numbers together form the lookup key: the vehicle row
    // needs the first, the component row the first two, the configuration row all three.
    channel->SetCmpno(2);
    channel->SetCnfno(1);
    // Differs from the 1.5 preset in the file further down, so a value copied from the channel
    // would be noticed.
    channel->SetInivel(6.7);
    channel->SetYunitsd("GRAVITIES");
    test->AddInstrumentation(channel);
    auto vehicle = std::make_shared<tq::com::CVehicle>();
    vehicle->SetVehno(1);
    vehicle->SetMaked("DONOR MAKE");
    vehicle->SetModeld("DONOR MODEL");
    vehicle->SetYear(1999);
    vehicle->SetBodyd("SEDAN");
    test->AddVehicle(vehicle);
    auto component = std::make_shared<tq::com::CComponent>();
    component->SetVehno(1);
    component->SetCmpno(2);
    component->SetCmptyp("ST");
    component->SetCmptypd("SEAT");
    component->SetCmpwgt(18.5);
    component->SetOcctyp("H3");
    component->SetDumsiz("50");
    test->AddComponent(component);
    auto configuration = std::make_shared<tq::com::CConfiguration>();
    configuration->SetVehno(1);
    configuration->SetCmpno(2);
    configuration->SetCnfno(1);
    configuration->SetConfig("PERP");
    configuration->SetCntang(90);
    configuration->SetCmpspd(6.25);
    test->AddConfiguration(configuration);
    ASSERT_TRUE(agent.SetCurveNumber(2));

    tq::CUDSFile f;
    f.SetSenloc("KEPT");
    f.SetInivel(1.5f);
    ASSERT_TRUE(agent.LoadCurve(f)) << agent.GetErrorText();
    EXPECT_EQ(f.GetTstsrc(), "COMPONENT DB");
    EXPECT_EQ(f.GetTstprf(), "MGA RESEARCH");
    // For a component test the configuration text, angle and speed come from the configuration
    // row, while vehicle and biomechanics tests take them from the test row.
    EXPECT_EQ(f.GetTstcfn(), "PERP");
    EXPECT_EQ(f.GetImpang(), 90);
    EXPECT_FLOAT_EQ(f.GetClsspd(), 6.25f);
    EXPECT_EQ(f.GetYunits(), "GRAVITIES");
    // Not written for a component channel.
    EXPECT_EQ(f.GetSenloc(), "KEPT");
    EXPECT_FLOAT_EQ(f.GetInivel(), 1.5f);
    EXPECT_EQ(f.GetVehicle1Make(), "DONOR MAKE");
    EXPECT_EQ(f.GetVehicle1Model(), "DONOR MODEL");
    EXPECT_EQ(f.GetVehicle1Year(), 1999);
    EXPECT_EQ(f.GetVehicle1BodyType(), "SEDAN");
    // This is the component number 2, not the vehicle number 1. The vehicle 1 block is a mix:
    // make, model, year and body come from the vehicle row, while number, type, description and
    // weight come from the component row.
    EXPECT_EQ(f.GetVehicle1Number(), 2);
    EXPECT_EQ(f.GetVehicle1ComponentType(), "ST");
    EXPECT_EQ(f.GetVehicle1Description(), "SEAT");
    EXPECT_FLOAT_EQ(f.GetVehicle1Weight(), 18.5f);
    EXPECT_EQ(f.GetOccupant1Type(), "H3");
    EXPECT_EQ(f.GetOccupant1Size(), "50");
    EXPECT_EQ(f.GetOccupant1Restraint1(), "");

    // A channel on records the test lacks: the fields are emptied, the load goes on.
    channel->SetVehno(3);
    // Changing the vehicle number alone breaks all three lookups, as it is part of each key. The
    // file is reused from the load above, so the empty values show that old contents are cleared
    // rather than left standing.
    ASSERT_TRUE(agent.LoadCurve(f)) << agent.GetErrorText();
    EXPECT_EQ(f.GetVehicle1Make(), "");
    EXPECT_EQ(f.GetVehicle1Year(), 0);
    EXPECT_EQ(f.GetVehicle1Number(), 0);
    EXPECT_EQ(f.GetVehicle1Description(), "");
    EXPECT_EQ(f.GetOccupant1Type(), "");
    EXPECT_EQ(f.GetTstcfn(), "");
    EXPECT_EQ(f.GetImpang(), 0);
    EXPECT_FLOAT_EQ(f.GetClsspd(), 0.0f);
}

}  // namespace
