/*
 * Keeps the current database kind, test number, curve number and loaded tests, and turns one
 * channel of a loaded test into a UDS header. A load puts a new empty aggregate in the pointer of
 * its kind and selects that database; LoadCurve later switches on the kind to pick the matching
 * curve method. Those methods are virtual, so a derived agent can read samples first and still
 * call the base body for the header. The expected order is test number, test load, curve number,
 * curve load. Exceptions thrown on the way end as error text and a false answer in the bool
 * operations.
 */
#include "agents/DataAgent.h"

#include <typeinfo>
#include <utility>

#include <cstdlib>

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
#include "records/quarvdb/CodeTables.h"
#include "records/values/Database.h"
#include "records/values/TestNumber.h"
#include "records/veh/Barrier.h"
#include "records/veh/Instrumentation.h"
#include "records/veh/Occupant.h"
#include "records/veh/Restraint.h"
#include "records/veh/Vehicle.h"
#include "signal/CurveNumber.h"
#include "signal/NSignal.h"
#include "signal/UDSFile.h"

namespace tq {

namespace {

// The description column when it holds a text, else the code column.
const std::string& CodeOrDescription(const std::string& code, const std::string& description) {
    // The result refers to one of the two arguments and is not a copy, so it is valid only as long
    // as that argument. For example, code "CD" with an empty description gives "CD", and with any
    // description it gives the description.
    return description.empty() ? code : description;
}

// The header fields every kind of test writes the same way from its channel row. `form` is the
// data layout the channel's time step gives.
void WriteChannelFields(CUDSFile& file, const CInstrumentation& row) {
    // A step of exactly 0 means the samples have no fixed spacing, so x values must accompany y
    // ("X-Y"). With a step, x can be computed and the layout is "Y". File form and channel form
    // get the same value because the file holds a single channel.
    const std::string form = row.GetDelt() == 0.0 ? "X-Y" : "Y";
    file.SetFileform(form);
    file.SetChanform(form);
    file.SetCurveHeaderLabel("CURVE HDR");
    // The channel index is 1 to agree with the channel count of 1 that WriteCommonTestFields
    // writes.
    file.SetIchan(1);
    file.SetCurno(row.GetCurno());
    file.SetCurnam(row.GetCurveNumberText());
    file.SetSenatt(CodeOrDescription(row.GetSenatt(), row.GetSenattd()));
}

// Called before the test's own fields in all three curve methods. The source text names the
// database here; an agent that reads samples from a point file replaces it after the header is
// filled.
void WriteCommonTestFields(CUDSFile& file, const char* source) {
    file.SetFilever("UDS-1992");
    file.SetNchan(1);
    file.SetDimsys("MET");
    file.SetTstsrc(source);
}

// Shared by all three kinds of test. NFP and NLP are the numbers of the first and last point; they
// are copied from the row and not checked against the samples in the file.
void WriteSampleFields(CUDSFile& file, const CInstrumentation& row) {
    file.SetDesc(row.GetInscom());
    file.SetNfp(row.GetNfp());
    file.SetNlp(row.GetNlp());
    // The row holds the step in microseconds and the header wants seconds: a step of 100 becomes
    // 0.0001. The product is formed in double and narrowed to float last.
    file.SetDel(static_cast<float>(row.GetDelt() * 0.000001));
}

// AXIS to DEL for the biomechanics and component channels, whose units and status are written as
// their descriptions.
void WriteDescribedChannelFields(CUDSFile& file, const CInstrumentation& row) {
    file.SetAxis(row.GetAxis());
    file.SetYtype(row.GetYtype());
    // There is no fallback to the code here, unlike in the vehicle header: an empty description is
    // written as an empty text.
    file.SetYunits(row.GetYunitsd());
    file.SetXtype(row.GetXtype());
    file.SetXunits(row.GetXunitsd());
    file.SetStatus(row.GetDastatd());
    // The test uses the unit code, although the description is what gets written above. When it
    // does not hold, CURTYP is not touched and keeps whatever the file object had.
    if (row.GetXtype() == "TIME" && row.GetXunits() == "SEC") file.SetCurtyp("TIME SERIES");
    WriteSampleFields(file, row);
}

// The AIS text of the worst injury: the last of the greatest values 0 to 6, else the last "9",
// else "0" (also for an empty text or no injuries).
std::string WorstInjury(const CBioTest::InjuryList& injuries) {
    // Both pointers refer to texts inside the injuries, so the list must stay unchanged until the
    // chosen text is copied at the end. For example, "3", "5", "9" gives "5"; "9", "7" gives "9";
    // "7" alone gives "0".
    const std::string* worst = nullptr;
    int worstValue = -1;
    const std::string* unknown = nullptr;
    for (const auto& injury : injuries) {
        const std::string& text = injury->GetAis();
        // atoi gives 0 for an empty or non-numeric text, so such an injury counts as a value of 0
        // and takes precedence over a "9". The result is then "0" if that text is empty.
        const int value = std::atoi(text.c_str());
        // The comparison with >= lets a later injury of equal value replace an earlier one. The
        // start value of -1 lets a first 0 be accepted.
        if (value >= 0 && value <= 6 && value >= worstValue) {
            worst = &text;
            worstValue = value;
        }
        if (text == "9") unknown = &text;
    }
    const std::string* chosen = worst ? worst : unknown;
    return chosen && !chosen->empty() ? *chosen : std::string("0");
}

// Resets the same nine fields that the vehicle branch of LoadVehCurve fills. A field added there
// must be added here too, or a failed lookup leaves an older value in the header.
void ClearVehicle(CUDSFile& file) {
    file.SetVehicle1Number(0);
    file.SetVehicle1Make("");
    file.SetVehicle1Model("");
    file.SetVehicle1Year(0);
    file.SetVehicle1BodyType("");
    file.SetVehicle1EngineType("");
    file.SetVehicle1Weight(0.0f);
    file.SetVehicle1Speed(0.0f);
    file.SetCd2("");
}

// Resets the ten occupant fields that LoadVehCurve fills. The restraint texts are not part of it,
// because they are written separately at the end of that method.
void ClearOccupant(CUDSFile& file) {
    file.SetOccupant1Type("");
    file.SetOccupant1Age(0);
    file.SetOccupant1Sex("");
    file.SetOccupant1Weight(0.0f);
    file.SetOccupant1Size("");
    file.SetHic(0.0f);
    file.SetT1(0.0f);
    file.SetT2(0.0f);
    file.SetClip3m(0.0f);
    file.SetCsi(0.0f);
}

}  // namespace

// The three shared objects are made here because the getters and load methods dereference them
// without a null check. The test pointers and the value set start empty and are tested before use.
CDataAgent::CDataAgent()
    : m_database(std::make_shared<CDatabase>()),
      m_testNumber(std::make_shared<CTestNumber>()),
      m_curveNumber(std::make_shared<CCurveNumber>()) {}

CDataAgent::~CDataAgent() = default;

int CDataAgent::GetTestNumber() const { return m_testNumber->GetNumber(); }

int CDataAgent::GetCurveNumber() const { return m_curveNumber->GetNumber(); }

// Changes only the kind that LoadCurve switches on; no aggregate is made or dropped.
void CDataAgent::SetDatabaseKind(int kind) { m_database->SetKind(kind); }

// Tests that are already loaded stay in place, so until the next load the agent can hold a test
// that was read under the former number.
bool CDataAgent::SetTestNumber(int testNumber) {
    return CatchToErrorText([&] {
        m_testNumber->Set(testNumber);
        return true;
    });
}

bool CDataAgent::SetCurveNumber(int curveNumber) {
    return CatchToErrorText([&] {
        m_curveNumber->SetNumber(curveNumber);
        return true;
    });
}

// The && stops at a rejected number, so LoadTestInto does not run and its clearing of the error
// text cannot wipe out the range message.
bool CDataAgent::SetTestAndLoad(int testNumber, CTestType& test) {
    return SetTestNumber(testNumber) && LoadTestInto(test);
}

// The argument is used only for its class; nothing is written to it here. Only the pointer of the
// matching kind is replaced, so tests of the other two kinds stay loaded.
bool CDataAgent::LoadTestInto(CTestType& test) {
    m_errorText.clear();
    return CatchToErrorText([&] {
        // Only the exact class counts: a class derived from an aggregate is none of the kinds.
        if (typeid(test) == typeid(CBioTest)) {
            m_bioTest = std::make_shared<CBioTest>();
            m_database->SetKind(BIODB);
        } else if (typeid(test) == typeid(CComTest)) {
            m_comTest = std::make_shared<CComTest>();
            m_database->SetKind(COMDB);
        } else if (typeid(test) == typeid(CVehicleTest)) {
            m_vehicleTest = std::make_shared<CVehicleTest>();
            m_database->SetKind(VEHDB);
        } else {
            // The throw stays inside the lambda, so the caller sees false with this message as the
            // error text and not an exception. The selected database is then unchanged.
            throw std::logic_error("Failure to determine the correct database.");
        }
        return true;
    });
}

// Does the same as LoadTestInto, but chooses by number instead of by class, for callers that read
// the result through the agent's getters.
bool CDataAgent::LoadTest(int databaseKind) {
    m_errorText.clear();
    return CatchToErrorText([&] {
        switch (databaseKind) {
        case BIODB:
            m_bioTest = std::make_shared<CBioTest>();
            break;
        case COMDB:
            m_comTest = std::make_shared<CComTest>();
            break;
        case VEHDB:
            m_vehicleTest = std::make_shared<CVehicleTest>();
            break;
        default:
            // Returning here skips SetKind, so a bad kind leaves both the loaded tests and the
            // selected database as they were.
            return false;
        }
        m_database->SetKind(databaseKind);
        return true;
    });
}

bool CDataAgent::LoadSelection(int) { return true; }

bool CDataAgent::LoadSelectionSpare(int) { return true; }

bool CDataAgent::LoadCodes(int, int) { return true; }

bool CDataAgent::LoadValues(int) {
    return CatchToErrorText([&] {
        // An existing set is kept, so values of one kind loaded earlier survive a later call for
        // another kind.
        if (!m_values) m_values = std::make_shared<quarvdb::CValues>();
        return true;
    });
}

void CDataAgent::LoadMedia(int databaseKind, int mediaKind, int testNumber, int sequenceNumber) {
    if (databaseKind == kUnknownDatabaseKind) throw std::logic_error("Unknown Database");
    if (mediaKind == MK_UNKNOWN) throw std::logic_error("Unknown Media");
    // A temporary number is used for the range check alone, so the agent's current test number
    // does not change, even when the check succeeds.
    CTestNumber check;
    check.Set(testNumber);
    if (sequenceNumber < 1) throw std::logic_error("Invalid Sequence Number");
}

void CDataAgent::LoadBioCurve(CUDSFile& file) {
    if (!m_bioTest) throw std::logic_error("Invalid Biomechanics Test");
    const CBioTest& test = *m_bioTest;
    // The channel is looked up before anything is written. A curve number that the test lacks
    // therefore throws while the file is still as the caller passed it.
    const auto& row = test.FindInstrumentationEntry(m_curveNumber->GetNumber());

    WriteCommonTestFields(file, "BIOMECHANICS DB");
    file.SetTstno(test.GetTestNumber());
    file.SetTstnam(test.GetTestNumberText());
    file.SetTitle(test.GetTitle());
    file.SetTstprf(test.GetTstprfd());
    file.SetTstref(test.GetTstref());
    file.SetTstcfn(test.GetTstcfn());
    file.SetImpang(test.GetImpang());
    file.SetClsspd(static_cast<float>(test.GetClsspd()));

    // The order of these three parts is free, as they write different fields. The sensor location
    // stands apart because the component header has none.
    WriteChannelFields(file, *row);
    file.SetSenloc(row->GetSenloc());
    WriteDescribedChannelFields(file, *row);
    file.SetInivel(static_cast<float>(row->GetInivel()));
    file.SetPrefil(static_cast<float>(row->GetPrefil()));
    file.SetSclfac(static_cast<float>(row->GetScfctr()));

    // Occupant 1: a biological occupant (cadaver, human volunteer, animal) or a dummy.
    const std::string& type = test.GetOcctyp();
    file.SetOccupant1Type(type);
    // The type decides which record is read: these three types use the biological occupant, others
    // the dummy. AIS is written only for a biological occupant, since the injury list belongs to
    // that branch.
    if (type == "CD" || type == "HU" || type == "AN") {
        if (const auto occupant = test.GetBiologicalOccupant()) {
            file.SetOccupant1Age(occupant->GetOccage());
            file.SetOccupant1Sex(occupant->GetOccsex());
            file.SetOccupant1Weight(static_cast<float>(occupant->GetOccwt()));
            file.SetAis(WorstInjury(test.GetInjuries()));
        }
    } else if (const auto dummy = test.GetDummyOccupant()) {
        // A dummy brings size and injury criteria (HIC with its times T1 and T2, the 3 ms clip,
        // CSI) and no age.
        file.SetOccupant1Sex(dummy->GetOccsex());
        file.SetOccupant1Weight(static_cast<float>(dummy->GetDcompwt()));
        file.SetOccupant1Size(dummy->GetDumsiz());
        file.SetHic(static_cast<float>(dummy->GetHic()));
        file.SetT1(static_cast<float>(dummy->GetT1()));
        file.SetT2(static_cast<float>(dummy->GetT2()));
        file.SetClip3m(static_cast<float>(dummy->GetClip3m()));
        file.SetCsi(static_cast<float>(dummy->GetCsi()));
    } else {
        // Neither record exists, so the fields are written empty and zero, which keeps a reused
        // file object from showing the values of another test. The occupant type set above stays.
        file.SetOccupant1Sex("");
        file.SetOccupant1Size("");
        file.SetOccupant1Weight(0.0f);
        file.SetT1(0.0f);
        file.SetT2(0.0f);
        file.SetHic(0.0f);
        file.SetClip3m(0.0f);
        file.SetCsi(0.0f);
    }

    // The header has room for two restraints, so the first two of the list are taken in list order
    // and further ones are left out.
    const auto& restraints = test.GetRestraints();
    if (restraints.empty()) {
        file.SetOccupant1Restraint1("");
        file.SetOccupant1Restraint2("");
    } else if (restraints.size() == 1) {
        file.SetOccupant1Restraint1(restraints[0]->GetRsttyp());
        file.SetOccupant1Restraint2("");
    } else {
        file.SetOccupant1Restraint1(restraints[0]->GetRsttypd());
        file.SetOccupant1Restraint2(restraints[1]->GetRsttypd());
    }

    // Links the channel to a chest band through the curve number, and the first gauge that matches
    // wins. The values 0 and 0 mean that the channel belongs to no band gauge.
    int band = 0;
    int gauge = 0;
    for (const auto& g : test.GetChestBandGauges()) {
        if (g->GetCurno() == row->GetCurno()) {
            band = g->GetBandno();
            gauge = g->GetGageno();
            break;
        }
    }
    file.SetBandno(band);
    file.SetGagno(gauge);
}

void CDataAgent::LoadComCurve(CUDSFile& file) {
    if (!m_comTest) throw std::logic_error("Invalid Component Test");
    const CComTest& test = *m_comTest;
    // Throws before the first write when the curve is missing. The row's vehicle, component and
    // configuration numbers are the keys of the three lookups below.
    const auto row = test.FindInstrumentation(m_curveNumber->GetNumber());

    WriteCommonTestFields(file, "COMPONENT DB");
    file.SetTstno(test.GetTestNumber());
    file.SetTstnam(test.GetTestNumberText());
    file.SetTitle(test.GetTitle());
    file.SetTstprf(test.GetTstprfd());
    file.SetTstref(test.GetTstref());

    WriteChannelFields(file, *row);
    WriteDescribedChannelFields(file, *row);
    file.SetPrefil(static_cast<float>(row->GetPrefil()));
    file.SetSclfac(static_cast<float>(row->GetScfctr()));

    // A record the channel names but the test lacks leaves its fields empty.
    try {
        // The lookup comes first in its try block, so a missing vehicle goes straight to the
        // clearing code. The three blocks are separate so that one missing record does not cost
        // the fields of the other two.
        const auto vehicle = test.FindVehicle(row->GetVehno());
        file.SetVehicle1Make(vehicle->GetMaked());
        file.SetVehicle1Model(vehicle->GetModeld());
        file.SetVehicle1Year(vehicle->GetYear());
        file.SetVehicle1BodyType(vehicle->GetBodyd());
    } catch (const std::exception&) {
        file.SetVehicle1Make("");
        file.SetVehicle1Model("");
        file.SetVehicle1Year(0);
        file.SetVehicle1BodyType("");
    }
    try {
        const auto component = test.FindComponent(row->GetVehno(), row->GetCmpno());
        // In a component header the vehicle number and weight slots carry the component's number
        // and weight, while make, model, year and body still come from the vehicle above.
        file.SetVehicle1Number(component->GetCmpno());
        file.SetVehicle1ComponentType(component->GetCmptyp());
        file.SetVehicle1Description(component->GetCmptypd());
        file.SetVehicle1Weight(static_cast<float>(component->GetCmpwgt()));
        file.SetOccupant1Type(component->GetOcctyp());
        file.SetOccupant1Size(component->GetDumsiz());
    } catch (const std::exception&) {
        file.SetVehicle1Number(0);
        file.SetVehicle1ComponentType("");
        file.SetVehicle1Description("");
        file.SetVehicle1Weight(0.0f);
        file.SetOccupant1Type("");
        file.SetOccupant1Size("");
    }
    try {
        // Configuration, impact angle and closing speed come from the configuration record that
        // matches all three numbers, whereas the other two kinds of test take them from the test
        // record.
        const auto configuration =
            test.FindConfiguration(row->GetVehno(), row->GetCmpno(), row->GetCnfno());
        file.SetTstcfn(configuration->GetConfig());
        file.SetImpang(configuration->GetCntang());
        file.SetClsspd(static_cast<float>(configuration->GetCmpspd()));
    } catch (const std::exception&) {
        file.SetTstcfn("");
        file.SetImpang(0);
        file.SetClsspd(0.0f);
    }
    // No restraint is read for a component test, so both texts are emptied explicitly.
    file.SetOccupant1Restraint1("");
    file.SetOccupant1Restraint2("");
}

void CDataAgent::LoadVehCurve(CUDSFile& file) {
    if (!m_vehicleTest) throw std::logic_error("Invalid Vehicle Test");
    const CVehicleTest& test = *m_vehicleTest;
    const auto row = test.FindInstrumentation(m_curveNumber->GetNumber());

    WriteCommonTestFields(file, "VEHICLE DB");
    file.SetTstno(test.GetTestNumber());
    file.SetTstnam(test.GetTestNumberText());
    file.SetTitle(test.GetTitle());
    file.SetTstprf(CodeOrDescription(test.GetTstprf(), test.GetTstprfd()));
    file.SetTstref(test.GetTstref());
    file.SetTstcfn(test.GetTstcfn());
    file.SetImpang(test.GetImpang());
    file.SetClsspd(static_cast<float>(test.GetClsspd()));

    WriteChannelFields(file, *row);
    file.SetSenloc(row->GetSenloc());
    file.SetAxis(row->GetAxis());
    file.SetYtype(row->GetYtype());
    file.SetYunits(CodeOrDescription(row->GetYunits(), row->GetYunitsd()));
    // An empty XTYPE is completed to "TIME" when either the unit code or its description says
    // seconds; otherwise it is written empty. For example, an empty type with the units "SEC"
    // gives "TIME".
    if (!row->GetXtype().empty())
        file.SetXtype(row->GetXtype());
    else if (row->GetXunits() == "SEC" || row->GetXunitsd() == "SECONDS")
        file.SetXtype("TIME");
    else
        file.SetXtype(row->GetXtype());
    file.SetXunits(CodeOrDescription(row->GetXunits(), row->GetXunitsd()));
    file.SetStatus(CodeOrDescription(row->GetDastat(), row->GetDastatd()));
    if (row->GetXtype() == "TIME" && row->GetXunits() == "SEC") file.SetCurtyp("TIME SERIES");
    WriteSampleFields(file, *row);
    file.SetInivel(static_cast<float>(row->GetInivel()));
    file.SetPrefil(static_cast<float>(row->GetPrefil()));
    file.SetSclfac(static_cast<float>(row->GetScfctr()));

    // Vehicle 1: the channel's vehicle, or the barrier for a channel on no vehicle.
    const int vehicleNumber = row->GetVehno();
    // Vehicle number 0 and a test without vehicles both lead to the barrier. A nonzero number that
    // no vehicle record has does not: the fields are then cleared.
    if (vehicleNumber != 0 && !test.GetVehicles().empty()) {
        try {
            const auto vehicle = test.FindVehicle(vehicleNumber);
            file.SetVehicle1Number(vehicle->GetVehno());
            file.SetVehicle1Make(CodeOrDescription(vehicle->GetMake(), vehicle->GetMaked()));
            file.SetVehicle1Model(CodeOrDescription(vehicle->GetModel(), vehicle->GetModeld()));
            file.SetVehicle1Year(vehicle->GetYear());
            file.SetVehicle1BodyType(CodeOrDescription(vehicle->GetBody(), vehicle->GetBodyd()));
            file.SetVehicle1EngineType(CodeOrDescription(vehicle->GetEngine(), vehicle->GetEngined()));
            file.SetVehicle1Weight(static_cast<float>(vehicle->GetVehtwt()));
            file.SetVehicle1Speed(static_cast<float>(vehicle->GetVehspd()));
            file.SetCd2(vehicle->GetModdsc());
        } catch (const std::exception&) {
            // Clears again in full, so that no mixture of old and new fields remains whichever
            // step threw.
            ClearVehicle(file);
        }
    } else if (const auto barrier = test.GetBarrier()) {
        // The barrier fills only four of the fields, so the others, such as year and weight, must
        // be emptied first. Its rigidity goes into the make slot and its shape into the model
        // slot.
        ClearVehicle(file);
        file.SetVehicle1Number(vehicleNumber);
        file.SetVehicle1Make(CodeOrDescription(barrier->GetBarrig(), barrier->GetBarrigd()));
        file.SetVehicle1Model(CodeOrDescription(barrier->GetBarshp(), barrier->GetBarshpd()));
        file.SetCd2(barrier->GetBarcom());
    } else {
        ClearVehicle(file);
    }

    // Occupant 1: the occupant at the sensor's location, for a sensor on an occupant.
    const std::string& location = row->GetSenloc();
    // Clearing comes before the condition, so the fields are also empty for a location of "NA" or
    // "OT" and for a test without occupants.
    ClearOccupant(file);
    if (location != "NA" && location != "OT" && !test.GetOccupants().empty()) {
        try {
            // An occupant is identified by vehicle number and seat location together, since the
            // same location occurs in more than one vehicle.
            const auto occupant = test.FindOccupant(vehicleNumber, location);
            file.SetOccupant1Type(occupant->GetOcctyp());
            file.SetOccupant1Age(occupant->GetOccage());
            file.SetOccupant1Sex(occupant->GetOccsex());
            file.SetOccupant1Weight(static_cast<float>(occupant->GetOccwt()));
            file.SetOccupant1Size(occupant->GetDumsiz());
            file.SetHic(static_cast<float>(occupant->GetHic()));
            file.SetT1(static_cast<float>(occupant->GetT1()));
            file.SetT2(static_cast<float>(occupant->GetT2()));
            file.SetClip3m(static_cast<float>(occupant->GetClip3m()));
            file.SetCsi(static_cast<float>(occupant->GetCsi()));
        } catch (const std::exception&) {
            ClearOccupant(file);
        }
    }

    // The occupant's first and second restraint.
    std::string restraints[2];
    if (!test.GetRestraints().empty()) {
        for (int number = 1; number <= 2; ++number) {
            try {
                const auto restraint = test.FindRestraint(vehicleNumber, location, number);
                restraints[number - 1] =
                    CodeOrDescription(restraint->GetRsttyp(), restraint->GetRsttypd());
            } catch (const std::exception&) {
            }
        }
    }
    file.SetOccupant1Restraint1(restraints[0]);
    file.SetOccupant1Restraint2(restraints[1]);
}

// The calls are virtual, so a derived agent's version runs here. The kind is the one the last load
// selected; if no test of that kind is loaded, the curve method throws and the answer is false.
bool CDataAgent::LoadCurve(CUDSFile& file) {
    return CatchToErrorText([&] {
        switch (m_database->GetKind()) {
        case BIODB:
            LoadBioCurve(file);
            break;
        case COMDB:
            LoadComCurve(file);
            break;
        case VEHDB:
            LoadVehCurve(file);
            break;
        default:
            throw std::logic_error("Invalid Database");
        }
        return true;
    });
}

bool CDataAgent::LoadCurveIntoSignal(CNSignal& signal) {
    return CatchToErrorText([&] {
        auto file = std::make_unique<CUDSFile>();
        // LoadCurve has already stored the error text, so false is simply passed on. The signal is
        // not touched unless the curve loaded completely.
        if (!LoadCurve(*file)) return false;
        signal.CopyFromUDSFile(std::move(*file));  // the channel takes the arrays
        return true;
    });
}

// A rejected curve number stops before any load, which would otherwise run with the former number
// still in place.
bool CDataAgent::LoadSignal(int curveNumber, CNSignal& signal) {
    return SetCurveNumber(curveNumber) && LoadCurveIntoSignal(signal);
}

// Drops only the agent's share: a caller that holds a pointer from one of the getters keeps its
// test. The numbers and the selected database remain.
void CDataAgent::ResetTests() {
    m_bioTest.reset();
    m_comTest.reset();
    m_vehicleTest.reset();
}

std::string CDataAgent::TestLoadFailure(const std::string& reason) const {
    return "Failure to load test number: " + m_testNumber->GetText() + "\n" + reason;
}

}  // namespace tq
