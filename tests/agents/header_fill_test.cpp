// The UDS-1992 header written from a vehicle test's records.
#include <gtest/gtest.h>

#include <memory>

#include "agents/DataAgent.h"
#include "records/VehicleTest.h"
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
    void SetUp() override {
        ASSERT_TRUE(agent.LoadTest(tq::VEHDB));
        test = agent.GetVehicleTest();
        auto row = std::make_shared<tq::veh::CTest>();
        row->Set(4321);
        row->SetTitle("FRONTAL 56 KPH");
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

        for (int number : {2, 1}) {
            auto restraint = std::make_shared<tq::veh::CRestraint>();
            restraint->SetVehno(1);
            restraint->SetOccloc("01");
            restraint->SetRstno(number);
            restraint->SetRsttyp(number == 1 ? "3PT" : "FAB");
            restraint->SetRsttypd(number == 1 ? "" : "FRONTAL AIRBAG");
            test->AddRestraint(restraint);
        }

        barrier = std::make_shared<tq::veh::CBarrier>();
        barrier->SetBarrig("R");
        barrier->SetBarrigd("RIGID");
        barrier->SetBarshp("FLB");
        barrier->SetBarshpd("");
        barrier->SetBarcom("LOAD CELL WALL");
        test->SetBarrier(barrier);

        ASSERT_TRUE(agent.SetCurveNumber(12));
    }

    tq::CUDSFile Fill() {
        tq::CUDSFile file;
        EXPECT_TRUE(agent.LoadCurve(file)) << agent.GetErrorText();
        return file;
    }

    tq::CDataAgent agent;
    std::shared_ptr<tq::CVehicleTest> test;
    std::shared_ptr<tq::veh::CInstrumentation> channel;
    std::shared_ptr<tq::veh::CVehicle> vehicle;
    std::shared_ptr<tq::veh::CBarrier> barrier;
};

}  // namespace

TEST_F(VehicleFill, EveryFieldComesFromItsRecord) {
    const tq::CUDSFile f = Fill();
    EXPECT_EQ(f.GetFilever(), "UDS-1992");
    EXPECT_EQ(f.GetNchan(), 1);
    EXPECT_EQ(f.GetDimsys(), "MET");
    EXPECT_EQ(f.GetTstsrc(), "VEHICLE DB");
    EXPECT_EQ(f.GetTstno(), 4321);
    EXPECT_EQ(f.GetTstnam(), "04321");
    EXPECT_EQ(f.GetTitle(), "FRONTAL 56 KPH");
    EXPECT_EQ(f.GetTstprf(), "TRANSPORTATION RESEARCH");
    EXPECT_EQ(f.GetTstref(), "REF-9");
    EXPECT_EQ(f.GetTstcfn(), "VTB");
    EXPECT_EQ(f.GetImpang(), 15);
    EXPECT_FLOAT_EQ(f.GetClsspd(), 56.5f);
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
    channel->SetDelt(0.0);
    channel->SetXtype("");
    channel->SetXunitsd("");
    tq::CUDSFile f;
    f.SetCurtyp("KEPT");
    ASSERT_TRUE(agent.LoadCurve(f));
    EXPECT_EQ(f.GetFileform(), "X-Y");
    EXPECT_EQ(f.GetChanform(), "X-Y");
    EXPECT_FLOAT_EQ(f.GetDel(), 0.0f);
    // XTYPE is completed from the units; CURTYP looks at the row's own XTYPE and is left alone.
    EXPECT_EQ(f.GetXtype(), "TIME");
    EXPECT_EQ(f.GetXunits(), "SEC");
    EXPECT_EQ(f.GetCurtyp(), "KEPT");

    channel->SetXunits("MSEC");
    ASSERT_TRUE(agent.LoadCurve(f));
    EXPECT_EQ(f.GetXtype(), "");
}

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
    ASSERT_TRUE(agent.SetCurveNumber(13));
    EXPECT_FALSE(agent.LoadCurve(f));
    EXPECT_NE(agent.GetErrorText(), "");

    ASSERT_TRUE(agent.SetCurveNumber(12));
    test->SetTest(nullptr);
    EXPECT_FALSE(agent.LoadCurve(f));
    EXPECT_EQ(agent.GetErrorText(), "Invalid Vehicle Test");
}
