/*
 * Describes each specification table as data, a list of rows with a record code and a text format,
 * and fills the grid from it with one shared walk over the records. ShowTable empties the grid,
 * sets up three or four columns and calls FillTable, which picks the test by the table's kind;
 * FillBio, FillCom or FillVeh then pairs the description with the records. Fill finds most values
 * by looking up the row's code in the record type's field table, so a code that is not there ends
 * in an exception. Record texts and descriptions stay Windows-1252 until SetText converts them.
 */
#include "app/SpecificationTables.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "app/Specification.h"
#include "platform/ui/Text.h"
#include "records/BioTest.h"
#include "records/ComTest.h"
#include "records/EV5.h"
#include "records/Media.h"
#include "records/Tracking.h"
#include "records/VehicleTest.h"
#include "records/bio/Anthropometric.h"
#include "records/bio/BiologicalOccupant.h"
#include "records/bio/ChestBandGauge.h"
#include "records/bio/ChestBandOccupant.h"
#include "records/bio/DummyOccupant.h"
#include "records/bio/Instrumentation.h"
#include "records/bio/OccupantInjury.h"
#include "records/bio/Restraint.h"
#include "records/bio/RibBending.h"
#include "records/bio/Test.h"
#include "records/com/Component.h"
#include "records/com/Configuration.h"
#include "records/com/Instrumentation.h"
#include "records/com/Test.h"
#include "records/com/Vehicle.h"
#include "records/veh/Barrier.h"
#include "records/veh/Instrumentation.h"
#include "records/veh/Intrusion.h"
#include "records/veh/Occupant.h"
#include "records/veh/Restraint.h"
#include "records/veh/Test.h"
#include "records/veh/Vehicle.h"
#include "signal/Conversions.h"

namespace tqres {

using grid::CUGCtrl;

namespace {

// How a value becomes text.
enum class Kind {
    Text,        // as the record holds it
    Integer,     // decimal
    Fixed,       // fixed point with `decimals` decimals
    Number,      // default stream notation
    Date,        // EV5 date, empty when unset
    TestNumber,  // the test's five-digit number
    Whole,       // truncated toward zero
    Bytes,       // unsigned decimal and " bytes"
};

// What goes into the hidden definitions column beside the value.
enum class Extra { None, Definition, Copied };

// The code is both the title shown in column 1 and the key by which ValueText finds the field. The
// kind has to match the C++ type of that field, or Member throws once a record is shown. Fixed
// alone reads decimals, and extra has an effect only in tables with definitions columns.
struct Row {
    std::string description;  // Windows-1252
    std::string code;
    Kind kind = Kind::Text;
    int decimals = 0;
    Extra extra = Extra::None;
};

// Has to be the first row of its table: Fill looks at the front row alone to decide whether to ask
// for the number, and a row of this kind further down would show an empty text.
Row Tn() { return {"Test Number", "TSTNO", Kind::TestNumber}; }
Row Tx(const char* d, const char* c) { return {d, c, Kind::Text}; }
// Needs a second text field in the record: SENTYP is paired with SENTYPD. DefinitionText throws if
// that field does not exist.
Row Td(const char* d, const char* c) { return {d, c, Kind::Text, 0, Extra::Definition}; }
// Puts the value into both columns, so the hint reads the same as the cell and Copy All writes the
// text twice.
Row Tc(const char* d, const char* c) { return {d, c, Kind::Text, 0, Extra::Copied}; }
// Reads a std::int32_t field, as the byte rows do; the Fixed, Number and Whole rows read a double.
Row In(const char* d, const char* c) { return {d, c, Kind::Integer}; }
Row Fx(const char* d, const char* c, int decimals) { return {d, c, Kind::Fixed, decimals}; }
Row Nm(const char* d, const char* c) { return {d, c, Kind::Number}; }
Row Dt(const char* d, const char* c) { return {d, c, Kind::Date}; }
Row Dc(const char* d, const char* c) { return {d, c, Kind::Date, 0, Extra::Copied}; }
Row Wh(const char* d, const char* c) { return {d, c, Kind::Whole}; }
Row By(const char* d, const char* c) { return {d, c, Kind::Bytes}; }

// Single is for one record and is fitted to the window at the end. Items and Media add columns per
// record and lock the title columns; Fill treats these two alike, and their differences lie in the
// other members of Table.
enum class Layout { Single, Items, Media };

// The definitions flag must agree with UsesItemColumns: when it is set, Fill expects four columns
// to exist already, otherwise three. A heading code has to name an integer field or CURNO, and a
// coloured table needs records with a DASTAT text.
struct Table {
    Layout layout;
    int titlesWidth;
    int valueWidth;
    bool definitions;          // a hidden definitions column after every value column
    const char* headingCode;   // value columns headed "# " and this row's value; null: "Values"
    bool coloured;             // value cells coloured by the record's DASTAT
    std::vector<Row> rows;
};

// The width of 125 is only a start, since FitToWindow adjusts columns 1 and 2 after filling.
Table Single(int titlesWidth, std::vector<Row> rows) {
    return {Layout::Single, titlesWidth, 125, true, nullptr, false, std::move(rows)};
}
// The value columns carry the plain heading "Values", so items are told apart by their own number
// rows, such as INJNO.
Table Items(int valueWidth, std::vector<Row> rows) {
    return {Layout::Items, 90, valueWidth, true, nullptr, false, std::move(rows)};
}
// The one kind of table with status colours. The column of curve 12 is headed "# 12".
Table Curves(std::vector<Row> rows) { return {Layout::Items, 90, 95, true, "CURNO", true, std::move(rows)}; }
// Without definitions columns the second item sits in column 3, directly beside the first.
Table Media(int titlesWidth, const char* sequenceCode, std::vector<Row> rows) {
    return {Layout::Media, titlesWidth, 130, false, sequenceCode, false, std::move(rows)};
}

// The tables every kind shows -------------------------------------------------------------------------

const Table& TrackTable() {
    // Built on first use and kept until the program ends, like the other tables here; C++ makes
    // the initialization of a local static thread-safe. No row asks for a definition, so the
    // hidden column stays empty and hints show the values. TSTPRF is plain text here but has a
    // definition in the test tables.
    static const Table t = Single(40, {
        Tn(),
        Tx("Test performer", "TSTPRF"),
        Tx("Test Reference Number", "TSTREF"),
        Tx("Status of Loading", "STATUS"),
        Tx("COTR for the test", "COTR"),
        Tx("COTR proxy for the test", "COTRPROXY"),
        Dt("QC Data", "QCDATE"),
        Dt("Data Load Date", "DATALOADDATE"),
        Dt("Data Received Date", "DATARCPTDATE"),
        Tx("Data Comment", "DATACOMMENT"),
        Tx("Paper Report Exists", "PAPERREPORTEXISTS"),
        Tx("Electric Report Exists", "ELECREPORTEXISTS"),
        In("Electric Test Number", "ELECREPTTSTNO"),
        Tx("Electric Comment", "ELECREPTCOMMENT"),
        Tx("Hard Filem Exists", "HARDFILMEXISTS"),
        Tx("Electric Video Exists", "ELECVIDEOEXISTS"),
        In("Electric Video Test Number", "ELECVIDEOTSTNO"),
        Tx("Electric Video Comment", "ELECVIDEOCOMMENT"),
        Tx("Photo Exists", "PHOTOEXISTS"),
        In("Photo Test Number", "PHOTOTSTNO"),
        Tx("Photo Comment", "PHOTOCOMMENT"),
    });
    return t;
}

const Table& PhotosTable() {
    // PHOTONO has to stay the second row: a double click in the grid reads the item's number from
    // row 1 and recognises a media table by the code there. The first row is the photo's own test
    // number, so there is no Tn row and Fill does not ask the test for one.
    static const Table t = Media(140, "PHOTONO", {
        Tx("Photo Test Number", "PHOTOTSTNO"),
        In("Photo Number - Sequence", "PHOTONO"),
        Tx("Original File Name", "ORIG_FILENAME"),
        Tx("Original CD Label", "ORIG_CDLABEL"),
        Tx("Comments", "COMMENTS"),
        Tx("File Name", "FILENAME"),
        By("File Size", "FILESIZE"),
        Tx("MimeType", "MIMETYPE"),
        Tx("Security", "SECURITY"),
        Dt("Photo Load Date", "PHOTOLOADDATE"),
    });
    return t;
}

const Table& ReportsTable() {
    // REPNO is held in second place for the same double click. TOTALPAGES is a bare integer, while
    // FILESIZE gets its unit from the Bytes kind.
    static const Table t = Media(140, "REPNO", {
        Tx("Report Test Number", "REPTTSTNO"),
        In("Report Number - Sequence", "REPNO"),
        Tx("Original File Name", "ORIG_FILENAME"),
        Tx("Original CD Label", "ORIG_CDLABEL"),
        Tx("File Name", "FILENAME"),
        In("Total Pages", "TOTALPAGES"),
        By("File Size", "FILESIZE"),
        Tx("MimeType", "MIMETYPE"),
        Tx("Security", "SECURITY"),
        Dt("Report Load Date", "ELECREPTLOADDATE"),
    });
    return t;
}

const Table& VideosTable() {
    // CAMNO is the sequence number here and likewise must stay second. The scale factor uses the
    // default notation, so a factor of 1 reads "1" without padded decimals.
    static const Table t = Media(150, "CAMNO", {
        Tx("Video Test Number", "VIDEOTSTNO"),
        In("Camera Number - Sequence", "CAMNO"),
        Nm("Video Frame Number Scale Factor", "VSCFACTOR"),
        Tx("View Decription", "VIEWDESC"),
        Tx("Original File Name", "ORIG_FILENAME"),
        Tx("Original CD Label", "ORIG_CDLABEL"),
        Tx("Camera Commentary", "COMMENTS"),
        Tx("File Name", "FILENAME"),
        By("File Size", "FILESIZE"),
        Tx("MimeType", "MIMETYPE"),
        Tx("Security", "SECURITY"),
        Dt("Video Load Date", "ELECVIDEOLOADDATE"),
    });
    return t;
}

// The rows the three instrumentation tables share after their leading numbers.
std::vector<Row> CurveRows(bool withLocation) {
    // With the location there are 23 rows here, without it 22. Together with the leading numbers
    // that makes 25 rows for biomechanics, 26 for vehicle and 27 for component tests.
    std::vector<Row> rows{Td("Sensor Type", "SENTYP")};
    if (withLocation) rows.push_back(Td("Sensor Location", "SENLOC"));
    std::vector<Row> more{
        Td("Sensor Attachment", "SENATT"),
        Td("Axis Direction of the Sensor", "AXIS"),
        Td("Time Units or \x91Independent Axis\x92 Units", "XUNITS"),
        Td("Data Measurement Units", "YUNITS"),
        In("Pre-filter Frequency", "PREFIL"),
        Fx("Pre-Maximum", "PREMAX", 3),
        Fx("Pre-Minimum", "PREMIN", 3),
        Tc("Manufacturer of the Instrument", "INSMAN"),
        Dc("Calibration Date", "CALDAT"),
        In("Instrument Rating", "INSRAT"),
        In("Channel Maximum Rating", "CHLMAX"),
        Fx("Initial Velocity", "INIVEL", 3),
        In("Number of First Point", "NFP"),
        In("Number of Last Point", "NLP"),
        Wh("Time Increment", "DELT"),
        Td("Data Status", "DASTAT"),
        Td("Channel Status", "CHSTAT"),
        Tc("Instrumentation Commentary", "INSCOM"),
        Tx("X Type", "XTYPE"),
        Tx("Y Type", "YTYPE"),
        Tc("Signal Name", "SIGNALNAME"),
    };
    rows.insert(rows.end(), more.begin(), more.end());
    return rows;
}

// The head is taken by value and extended as a copy; its order followed by that of the tail is the
// row order in the grid.
std::vector<Row> Join(std::vector<Row> head, const std::vector<Row>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// Biomechanics ------------------------------------------------------------------------------------------

const Table& BioTestTable() {
    // Coded fields such as TSTCFN keep the code in the visible cell; their meaning goes to the
    // hidden column, where the hint finds it.
    static const Table t = Single(25, {
        Tn(),
        Tx("Version Number", "VERNO"),
        Tx("Contract or Study Title", "TITLE"),
        Tx("Test Objectives", "TSTOBJ"),
        Dt("Test Date", "TSTDAT"),
        Td("Test Performer", "TSTPRF"),
        Tx("Contract Number", "CONNO"),
        Tx("Test Reference Number", "TSTREF"),
        Td("Test Configuration", "TSTCFN"),
        In("Ambient Temperature", "TEMP"),
        Td("Type of Recorder", "RECTYP"),
        Td("Data Link to Recorder", "LINK"),
        Fx("Closing Speed", "CLSSPD", 2),
        In("Impact Angle", "IMPANG"),
        In("Total Number of Curves", "TOTCRV"),
        Td("Occupant Type", "OCCTYP"),
        Tx("Test Commentary", "TSTCOM"),
    });
    return t;
}

const Table& BioAnthropometricTable() {
    // After the test number these are all integer rows. If one of the record's fields became a
    // double, Member would throw for the table until the row was changed too.
    static const Table t = Single(25, {
        Tn(),
        In("Stature", "STATUR"),
        In("Shoulder", "SHLDHT"),
        In("Vertex to Symphysion Length", "VRTSYM"),
        In("Waist Height", "WASTHT"),
        In("Shoulder Breadth", "SHLDBD"),
        In("Chest Breadth", "CHSTBD"),
        In("Waist Breadth", "WASTBD"),
        In("Hip Breadth", "HIPBD"),
        In("Shoulder to Elbow", "SHLDEL"),
        In("Forearm - Hand Length", "FARMHD"),
        In("Tibiale Height", "TIBLHT"),
        In("Ankle Height", "ANKLHT"),
        In("Foot Breadth", "FOOTBD"),
        In("Foot Length", "FOOTLN"),
        In("Head to Trochanterion Distance", "HDTROC"),
        In("Seated Height", "SEATHT"),
        In("Knee Height, Seated", "KNEEHT"),
        In("Head Length", "HEADLN"),
        In("Head Breadth", "HEADBD"),
        In("Head Height", "HEADCH"),
        In("Bicep Circumference", "BICPCR"),
        In("Elbow Circumference", "ELBWCR"),
        In("Forearm Circumference", "FARMCR"),
        In("Wrist Circumference", "WRSTCR"),
        In("Thigh Circumference", "THGHCR"),
        In("Lower Thigh Circumference", "LTGHCR"),
        In("Knee Circumference", "KNEECR"),
        In("Calf Circumference", "CALFCR"),
        In("Ankle Circumference", "ANKLCR"),
        In("Neck Circumference", "NECKCR"),
        In("Scye", "SCYECR"),
        In("Chest Circumference", "CHSTCR"),
        In("Waist Circumference", "WASTCR"),
        In("Buttock Circumference", "BUTTCR"),
        In("Chest", "CHSTDP"),
        In("Waist Depth", "WASTDP"),
        In("Buttock Depth", "BUTTDP"),
        In("Interscye Distance", "INSCYE"),
    });
    return t;
}

const Table& BioBiologicalOccupantTable() {
    // DTEDTH stays an empty cell when the date is unset. BMC is the only number here shown with
    // decimals.
    static const Table t = Single(25, {
        Tn(),
        Td("Biological Occupant Location", "BOCCLOC"),
        Td("Biological Occupant Sex", "BOCCSEX"),
        Td("Biological Seat Position", "BSEPOSN"),
        In("Occupant Age", "OCCAGE"),
        In("Occupant Weight", "OCCWT"),
        In("Biological Component Mass", "BCOMPWT"),
        In("Number of Fractured Ribs", "FRCTRB"),
        In("Number of Rib Fractures", "RBFRCT"),
        Tx("Occupant Reference Number", "OCCREF"),
        In("Number of Tests", "NOTEST"),
        Dt("Occupant Date of Death", "DTEDTH"),
        Tx("Occupant Cause of Death", "CSEDTH"),
        Tx("Occupant Appearance", "CADAPP"),
        In("Length of Bed Confinement", "BEDCON"),
        Tx("Occupant Anomaly", "CADAN"),
        Tx("Presence of Cardiovascular Pressurization", "AORPRE"),
        Tx("Presence of Head Pressurization", "CERPRE"),
        Tx("Presence of Pulmonary Pressurization", "PULPRE"),
        Fx("Bone Mineral Content", "BMC", 3),
        Tx("BMC Measurement Location", "BMCLOC"),
        Tx("BMC Measurement Units", "BMCUNITS"),
        Tx("BMC Measurement Method", "BMCMETHOD"),
        Tx("BMC Commentary", "BMCCOM"),
        Tx("Occupant Commentary", "BOCCOM"),
    });
    return t;
}

const Table& BioDummyOccupantTable() {
    // HIC and the femur loads are integers, whereas the bounds T1 and T2 have three decimals. CTI
    // is the only row in default notation, so its number of decimals follows the value.
    static const Table t = Single(25, {
        Tn(),
        Td("Dummy Occupant Location", "DOCCLOC"),
        Td("Dummy Occupant Sex", "DOCCSEX"),
        Td("Dummy Seat Position", "DSEPOSN"),
        In("Head Injury Criterion", "HIC"),
        Fx("Lower Boundary of HIC Time Interval", "T1", 3),
        Fx("Upper Boundary of HIC Time Interval", "T2", 3),
        Fx("Thorax Region Peak Acceleration Measurement", "CLIP3M", 3),
        In("Left Femur Peak Load Measurement", "LFEM"),
        In("Right Femur Peak Load Measurement", "RFEM"),
        In("Chest Severity Index", "CSI"),
        In("Lap Belt Peak Load Measurement", "LBELT"),
        In("Shoulder Belt Peak Load Measurement", "SBELT"),
        Fx("Thoracic Trauma Index", "TTI", 3),
        Fx("Pelvic G\x92s", "PELVG", 3),
        Nm("Combined Thoracic Index", "CTI"),
        Fx("Viscous Criterion", "VC", 3),
        In("Maximum Chest Compression", "CMAX"),
        Fx("QUARV Neck Injury Criterion", "NIJ", 3),
        Td("Method of Calibration", "MTHCAL"),
        Td("Dummy Size", "DUMSIZ"),
        Tx("Dummy Manufacturer and Serial Number", "DUMMAN"),
        Tx("Dummy Modification Description", "DUMMOD"),
        Tx("Dummy Description", "DUMDSC"),
        In("Dummy Component Weight", "DCOMPWT"),
        Tx("Occupant Commentary", "DOCCOM"),
    });
    return t;
}

const Table& BioGaugeTable() {
    // CURNO is not looked up in the field table: ReadOwnValue takes it from the gauge's getter
    // first, so the kind given in its row plays no part.
    static const Table t = Items(95, {
        Tn(),
        In("Chest Band Number", "BANDNO"),
        In("Gauge Number", "GAGENO"),
        In("Gauge Distance", "GAGDIS"),
        In("Curve Number of a Specific Gauge", "CURNO"),
        Tx("Gage Commentary", "GAGCOM"),
    });
    return t;
}

const Table& BioChestBandTable() {
    // GAGSTR and GAGSPN also show curve numbers, but they are ordinary fields under their own
    // codes and go through the field table, unlike CURNO.
    static const Table t = Items(95, {
        Tn(),
        In("Chest Band Number", "BANDNO"),
        In("Chest Depth", "CHSDPT"),
        In("Chest Breadth", "CHSBRD"),
        In("Chest Band Length", "BANLEN"),
        In("Anterior Vertical Location", "ANTLOC"),
        In("Posterior Vertical Location", "POSLOC"),
        In("Curve Number of the Gauge Relative to the Sternum", "GAGSTR"),
        In("Distance Referenced to the Sternum", "DISSTR"),
        In("Curve Number of the Gauge Relative to the Spine", "GAGSPN"),
        In("Distance Referenced to the Spine", "DISSPN"),
        In("Total Number of Gauges", "TOTGAG"),
        Tx("Chest Band Commentary", "CHBCOM"),
    });
    return t;
}

const Table& BioInstrumentationTable() {
    // The column heading reads CURNO from the record by itself and does not depend on the CURNO
    // row listed here.
    static const Table t = Curves(Join({Tn(), In("Curve Number", "CURNO")}, CurveRows(true)));
    return t;
}

const Table& BioInjuryTable() {
    // AIS is a coded text with a definition beside it, while AIS90 is a double with three decimals
    // and none.
    static const Table t = Items(95, {
        Tn(),
        In("Injury Number", "INJNO"),
        Td("Body Region", "BODYRG"),
        Td("Body Aspect", "ASPECT"),
        Td("Injury", "LESION"),
        Td("Injured Organ", "SYSORG"),
        Td("Abbreviated Injury Scale", "AIS"),
        Fx("AIS90 Injury Code", "AIS90", 3),
        Tx("Injury Commentary", "INJCOM"),
    });
    return t;
}

const Table& BioRestraintTable() {
    static const Table t = Items(95, {
        Tn(),
        In("Restraint Number", "RSTNO"),
        Td("Restraint Type", "RSTTYP"),
        Td("Restraint Mount", "RSTMNT"),
        Td("Inflator/Belt Pre-tensioner Deployment", "DEPLOY"),
        Tx("Restraint Commentary", "RSTCOM"),
    });
    return t;
}

const Table& BioRibTable() {
    // RIBLOC alone has a definition; in the other rows the hidden cell stays empty and the hint
    // repeats the value.
    static const Table t = Items(95, {
        Tn(),
        In("Rib Number", "RIBNO"),
        Td("Rib Location", "RIBLOC"),
        In("Moment of Inertia for Rib", "RIBIN"),
        In("Neutral Axis Distance of the Rib", "NADIS"),
        In("Rib Length of Span", "SPLEN"),
        In("Deflection of the Rib", "DEFL"),
        In("Load on the Rib", "LOAD"),
        In("Breakload for the Rib", "BRKLD"),
        In("Area of Bone Marrow of Rib Segment", "ARMAR"),
        In("Total Cross-sectional Area of the Rib", "RAREA"),
    });
    return t;
}

// Component ---------------------------------------------------------------------------------------------

const Table& ComTestTable() {
    // Unlike the other two test tables this one has no TSTCFN row; component configurations have a
    // table of their own.
    static const Table t = Single(35, {
        Tn(),
        Tx("Version Number", "VERNO"),
        Tx("Contract or Study Title", "TITLE"),
        Tx("Test Objectives", "TSTOBJ"),
        Dt("Test Date", "TSTDAT"),
        Td("Test Performer", "TSTPRF"),
        Tx("Contract Number", "CONNO"),
        Tx("Test Reference Number", "TSTREF"),
        Td("Test Type", "TSTTYP"),
        In("Ambient Temperature", "TEMP"),
        In("Total Number of Curves", "TOTCRV"),
        Tx("Test Commentary", "TSTCOM"),
    });
    return t;
}

const Table& ComComponentTable() {
    static const Table t = Items(95, {
        Tn(),
        In("Vehicle Number", "VEHNO"),
        In("Component Number", "CMPNO"),
        Td("Component Tested", "CMPNT"),
        Td("Component Type", "CMPTYP"),
        Fx("Component Weight", "CMPWGT", 3),
        Td("Component Modification Indicator", "MODIND"),
        Tx("Modification Description", "MODDSC"),
        Td("Occupant Type", "OCCTYP"),
        Td("Dummy Size Percentile", "DUMSIZ"),
        Tx("Dummy Manufacturer", "DUMMAN"),
        Tx("Component Commentary", "CMPCOM"),
    });
    return t;
}

const Table& ComConfigurationTable() {
    // VEHNO, CMPNO and CNFNO stand in the same order in the instrumentation table, so the column
    // of a curve can be matched with that of its configuration.
    static const Table t = Items(95, {
        Tn(),
        In("Vehicle Number", "VEHNO"),
        In("Component Number", "CMPNO"),
        In("Configuration Number", "CNFNO"),
        Td("Test Device", "TSTDEV"),
        Fx("Test Device Speed", "DEVSPD", 3),
        Tx("Test Device Commentary", "DEVCOM"),
        Td("Test Configuration", "CONFIG"),
        Fx("Component Speed", "CMPSPD", 3),
        In("Contact Angle", "CNTANG"),
        In("Contact Location #1", "CNTLOC1"),
        In("Contact Location #2", "CNTLOC2"),
        Tx("Contact Commentary", "CNTCOM"),
        Tx("Configuration Commentary", "CNFCOM"),
    });
    return t;
}

const Table& ComInstrumentationTable() {
    // Leaves out the SENLOC row. The three numbers before CURNO tell which vehicle, component and
    // configuration a curve belongs to.
    static const Table t = Curves(Join({Tn(), In("Test Vehicle Identification Number", "VEHNO"),
                                        In("Component Number", "CMPNO"), In("Configuration Number", "CNFNO"),
                                        In("Curve Number", "CURNO")},
                                       CurveRows(false)));
    return t;
}

const Table& ComVehicleTable() {
    // The coded rows need MAKED, MODELD, BODYD and CRTESTD in the record. QUARVNO and VIN are
    // shown as plain text.
    static const Table t = Items(95, {
        Tn(),
        In("Test Vehicle Identification Number", "VEHNO"),
        Td("Vehicle Make", "MAKE"),
        Td("Vehicle Model", "MODEL"),
        In("Vehicle Model Year", "YEAR"),
        Tx("QUARV Number", "QUARVNO"),
        Td("Body Type", "BODY"),
        Tx("Manufacturer Vehicle Identification Number", "VIN"),
        Td("Crash Tested Indicator", "CRTEST"),
        Tx("Vehicle Commentary", "VEHCOM"),
    });
    return t;
}

// Vehicle -----------------------------------------------------------------------------------------------

const Table& VehTestTable() {
    // CLSSPD shows two decimals here, while the "QERN Reports" block writes the same value with
    // six.
    static const Table t = Single(25, {
        Tn(),
        Tx("Version Number", "VERNO"),
        Tx("Contract Title", "TITLE"),
        Tx("Test Objectives", "TSTOBJ"),
        Dt("Test Date", "TSTDAT"),
        Td("Test Performer", "TSTPRF"),
        Tx("Contract Number", "CONNO"),
        Tx("Test Reference Number", "TSTREF"),
        Td("Test Type", "TSTTYP"),
        Td("Test Configuration", "TSTCFN"),
        Td("Test Track Surface", "TKSURF"),
        Td("Test Track Condition", "TKCOND"),
        In("Ambient Temperature", "TEMP"),
        Td("Type of Recorder", "RECTYP"),
        Td("Data Link to Recorder", "LINK"),
        Fx("Closing Speed", "CLSSPD", 2),
        In("Impact Angle", "IMPANG"),
        In("Offset Distance", "OFFSET"),
        In("Side Impact Point", "IMPPNT"),
        Td("Measured", "MEASUR"),
        In("Total Number of Curves", "TOTCRV"),
        Tx("Test Commentary", "TSTCOM"),
    });
    return t;
}

const Table& VehBarrierTable() {
    // A test without a barrier record leaves the grid with its headings and no rows.
    static const Table t = Single(25, {
        Tn(),
        Td("Rigid or Deformable Barrier", "BARRIG"),
        Td("Barrier Shape", "BARSHP"),
        In("Angle of Fixed Barrier", "BARANG"),
        In("Diameter of Pole Barrier", "BARDIA"),
        Tx("Barrier Commentary", "BARCOM"),
    });
    return t;
}

const Table& VehInstrumentationTable() {
    static const Table t =
        Curves(Join({Tn(), In("Vehicle Number", "VEHNO"), In("Curve Number", "CURNO")}, CurveRows(true)));
    return t;
}

const Table& VehIntrusionTable() {
    // Starts from Items and then gives up the definitions columns, which is why UsesItemColumns
    // names this table. Changing one place without the other would make Fill address column 3 in a
    // grid of three columns. IPLOCD and IPCOMD are visible rows of their own instead of hidden
    // definitions.
    static const Table t = [] {
        Table table = Items(95, {
            Tn(),
            In("Test Vehicle Identification Number", "VEHNO"),
            In("Intrusion Point Number", "IPNO"),
            Tx("Intrusion Point Location", "IPLOC"),
            Tx("Intrusion Point Location Description", "IPLOCD"),
            Tx("Intrusion Point Component", "IPCOM"),
            Tx("Intrusion Point Component Description", "IPCOMD"),
            Fx("Before Intrusion X Axis", "BIX", 0),
            Fx("Before Intrusion Y Axis", "BIY", 0),
            Fx("Before Intrusion Z Axis", "BIZ", 0),
            Fx("After Intrusion X Axis", "AIX", 0),
            Fx("After Intrusion Y Axis", "AIY", 0),
            Fx("After Intrusion Z Axis", "AIZ", 0),
            Tx("Test Reference", "TSTREF"),
        });
        table.definitions = false;
        return table;
    }();
    return t;
}

const Table& VehVehicleTable() {
    // The 33 rows listed here are followed by 6, 21 and 21 generated ones, 81 in all.
    static const Table t = [] {
        Table table = Items(135, {
            Tn(),
            In("Test Vehicle Identification Number", "VEHNO"),
            Td("Vehicle Make", "MAKE"),
            Td("Vehicle Model", "MODEL"),
            In("Vehicle Model Year", "YEAR"),
            Tx("QUARV Number", "QUARVNO"),
            Td("Body Type", "BODY"),
            Tx("Manufacturer Vehicle Identification Number", "VIN"),
            Td("Engine Type", "ENGINE"),
            Fx("Engine Displacement", "ENGDSP", 3),
            Td("Transmission Type", "TRANSM"),
            In("Vehicle Test Weight", "VEHTWT"),
            In("Wheelbase", "WHLBAS"),
            In("Vehicle Length", "VEHLEN"),
            In("Vehicle Width", "VEHWID"),
            In("Vehicle Center of Gravity Distance Behind Front Axle", "VEHCG"),
            Td("Steering Column Shear Capsule Separation", "STRSEP"),
            Td("Steering Column Collapse Mechanism", "COLMEC"),
            Td("Vehicle Modification Indicator", "MODIND"),
            Tx("Description of Vehicle Modification", "MODDSC"),
            Fx("Vehicle Speed", "VEHSPD", 3),
            In("Crabbed Angle", "CRBANG"),
            In("Principal Direction of Force", "PDOF"),
            Td("Bumper Engagement", "BMPENG"),
            Td("Sill Engagement", "SILENG"),
            Td("A-Pillar Engagement", "APLENG"),
            Tx("Vehicle Damage Index", "VDI"),
            In("Total Length of Indentation", "LENCNT"),
            In("Distance Between Center of Damaged Area and Center of Gravity Axis", "DAMDST"),
            In("Maximum Crush Distance", "CRHDST"),
            In("Angle of Moving Test Cart", "CARANG"),
            In("Vehicle Orientation on Moving Cart", "VEHOR"),
            Tx("Vehicle Commentary", "VEHCOM"),
        });
        // Appends the number to both texts, counting from 1: "DPD" with 6 gives DPD1 to DPD6, and
        // the other two runs end at BX21 and AX21. Each generated code must be an integer field of
        // the record, or Fill throws at that row.
        const auto run = [&](const std::string& description, const std::string& code, int count) {
            for (int n = 1; n <= count; ++n)
                table.rows.push_back({description + std::to_string(n), code + std::to_string(n), Kind::Integer});
        };
        run("Damage Profile Distances - ", "DPD", 6);
        run("Pretest Vehicle Measurement Data - BX", "BX", 21);
        run("Post-test Vehicle Measurement Data - AX", "AX", 21);
        return table;
    }();
    return t;
}

const Table& VehOccupantTable() {
    // One fixed list serves occupants of every type. Fill may skip a null record but never a row,
    // so the columns stay aligned even where a value does not apply to the occupant. The six
    // contact regions each have their own definition.
    static const Table t = Items(150, {
        Tn(),
        In("Test Vehicle Identification Number", "VEHNO"),
        Td("Occupant Location", "OCCLOC"),
        Td("Occupant Type", "OCCTYP"),
        In("Occupant Age", "OCCAGE"),
        Td("Occupant Sex", "OCCSEX"),
        In("Occupant Height", "OCCHT"),
        In("Occupant Weight", "OCCWT"),
        Td("Method of Calibration", "MTHCAL"),
        Td("Dummy Size Percentile", "DUMSIZ"),
        Tx("Dummy Manufacturer", "DUMMAN"),
        Tx("Dummy Modification", "DUMMOD"),
        Tx("Description of the Dummy", "DUMDSC"),
        In("Head to Windshield Header", "HH"),
        In("Head to Windshield", "HW"),
        In("Head to Side Header", "HR"),
        In("Head to Side Window", "HS"),
        In("Chest to Dash", "CD"),
        In("Chest to Steering Wheel", "CS"),
        In("Arm to Door", "AD"),
        In("Hip to Door", "HD"),
        In("Knees to Dash", "KD"),
        In("Head to Seatback", "HB"),
        In("Neck to Seatback", "NB"),
        In("Chest to Seatback", "CB"),
        In("Knee to Seatback", "KB"),
        Td("Seat Position", "SEPOSN"),
        Td("First Contact Region for Head", "CNTRH1"),
        Td("Second Contact Region for Head", "CNTRH2"),
        Td("First Contact Region for Chest or Abdomen", "CNTRC1"),
        Td("Second Contact Region for Chest or Abdomen", "CNTRC2"),
        Td("First Contact Region for Legs", "CNTRL1"),
        Td("Second Contact Region for Legs", "CNTRL2"),
        In("Head Injury Criterion", "HIC"),
        Fx("Lower Boundary of HIC Time Interval", "T1", 3),
        Fx("Upper Boundary of HIC Time Interval", "T2", 3),
        Fx("Thorax Region Peak Acceleration Measurement", "CLIP3M", 3),
        In("Left Femur Peak Load Measurement", "LFEM"),
        In("Right Femur Peak Load Measurement", "RFEM"),
        In("Chest Severity Index", "CSI"),
        In("Lap Belt Peak Load Measurement", "LBELT"),
        In("Shoulder Belt Peak Load Measurement", "SBELT"),
        Fx("Thoracic Trauma Index", "TTI", 3),
        Fx("Pelvic G\x92s", "PELVG", 3),
        Tx("Occupant Commentary", "OCCCOM"),
    });
    return t;
}

const Table& VehRestraintsTable() {
    // Adds VEHNO and OCCLOC to the rows of the biomechanics restraint table, which tell whose
    // restraint a column shows.
    static const Table t = Items(125, {
        Tn(),
        In("Test Vehicle Identification Number", "VEHNO"),
        Td("Occupant Location", "OCCLOC"),
        In("Restraint Number", "RSTNO"),
        Td("Restraint Type", "RSTTYP"),
        Td("Restraint Mount", "RSTMNT"),
        Td("Inflator/Belt Pre-tensioner Deployment", "DEPLOY"),
        Tx("Restraint Commentary", "RSTCOM"),
    });
    return t;
}

// Reading values ----------------------------------------------------------------------------------------

// Values the record keeps outside its field table: curve numbers, a media item's test number and
// security.
template <class R>
bool ReadOwnValue(const R& record, const std::string& code, std::string* text) {
    // The compile-time test removes the branch for record types that have no such getter; with an
    // ordinary if the template would not compile for them. The media branch below works the same
    // way.
    if constexpr (std::is_base_of_v<tq::CInstrumentation, R> || std::is_same_v<R, tq::bio::CChestBandGauge>) {
        if (code == "CURNO") {
            *text = tq::IntToString(record.GetCurno());
            return true;
        }
    }
    if constexpr (std::is_base_of_v<tq::CElectricMediaBase, R>) {
        if (code == "SECURITY") {
            *text = record.GetSecurity();
            return true;
        }
        // Shows the number the item itself carries, without comparing it with the test the grid
        // was given.
        if (code == "PHOTOTSTNO" || code == "REPTTSTNO" || code == "VIDEOTSTNO") {
            *text = record.GetTestNumberText();
            return true;
        }
    }
    // The text is untouched here, and ValueText goes on to the field table.
    return false;
}

template <class R, class T>
const T& Member(const R& record, const tq::Field<R>& field, const Row& row) {
    // As gives a pointer to member, or null if the field holds another type. An integer row that
    // names a double field therefore stops with an exception instead of reading wrong memory. The
    // returned reference points into the record and lives no longer than it.
    auto member = field.template As<T>();
    if (!member) throw std::logic_error("Field " + row.code + " is not of the kind its table row shows");
    return record.*member;
}

// Follows the same rule as the instrumentation block of the menu: 99.9 gives "99" and -0.4 gives
// "0".
std::string WholeText(double value) {
    double whole = std::trunc(value);
    if (whole == 0) whole = 0;  // no "-0"
    return tq::FormatDouble(whole, 0);
}

// Tries three sources in order: the test's number, the record's own getters, then the field table.
// A code found in none of them means that table and record type do not fit together; the exception
// passes through ShowTable to its caller.
template <class R>
std::string ValueText(const R& record, const Row& row, const std::string& testNumber) {
    if (row.kind == Kind::TestNumber) return testNumber;
    std::string text;
    if (ReadOwnValue(record, row.code, &text)) return text;
    const auto* field = tq::FindField(R::Fields(), row.code);
    if (!field) throw std::logic_error("No field " + row.code + " in the record of its table");
    switch (row.kind) {
    case Kind::Text: return Member<R, std::string>(record, *field, row);
    case Kind::Integer: return tq::IntToString(Member<R, std::int32_t>(record, *field, row));
    case Kind::Fixed: return tq::FormatDouble(Member<R, double>(record, *field, row), row.decimals);
    case Kind::Number: return tq::DoubleToText(Member<R, double>(record, *field, row));
    case Kind::Whole: return WholeText(Member<R, double>(record, *field, row));
    case Kind::Date: return tq::FormatEV5Date(Member<R, std::tm>(record, *field, row));
    // The size is stored signed but shown unsigned, so a stored -1 reads 4294967295 and sizes from
    // 2147483648 up do not appear negative.
    case Kind::Bytes:
        return tq::FormatByteCount(static_cast<std::uint32_t>(Member<R, std::int32_t>(record, *field, row)));
    // Already answered at the top; named here so that the switch covers the whole enum.
    case Kind::TestNumber: break;
    }
    return testNumber;
}

// The definition text the record holds beside a code (the code's field with a D appended).
template <class R>
std::string DefinitionText(const R& record, const Row& row) {
    // DASTAT, for example, is looked up as DASTATD. An empty definition is no error: the hidden
    // cell stays empty and the hint falls back to the code.
    const auto* field = tq::FindField(R::Fields(), row.code + "D");
    if (!field) throw std::logic_error("No definition of " + row.code + " in the record of its table");
    return Member<R, std::string>(record, *field, row);
}

// The background of a curve's cells from its data status.
ui::COLORREF StatusColour(const std::string& status) {
    // The comparison is exact: QD gives yellow, CF and MN a light red, NO green. Another status,
    // including an empty one or a lower-case "qd", gives white.
    if (CSpecification::IsDastatQD(status)) return ui::RGB(255, 255, 0);
    if (CSpecification::IsDastatCFOrMN(status)) return ui::RGB(240, 110, 90);
    if (CSpecification::IsDastatNO(status)) return ui::RGB(0, 225, 0);
    return ui::RGB(255, 255, 255);
}

// Record bytes and row texts pass through this conversion. Headings set directly with QuickSetText
// are plain ASCII, which is the same in Windows-1252 and UTF-8.
void SetText(CUGCtrl& g, int col, long row, const std::string& data) { g.QuickSetText(col, row, ui::FromData(data)); }

// The common walk: the first record writes the row titles and column 2 (and 3), every further
// one appends its own value column (and definitions column).
template <class R>
void Fill(CUGCtrl& g, const Table& table, const std::vector<const R*>& list,
          const std::function<std::string()>& testNumber) {
    // Null entries are dropped before columns are built, so record 0 is a real one that can write
    // the titles, and no blank value column appears between items.
    std::vector<const R*> records;
    for (const R* r : list)
        if (r) records.push_back(r);
    // The headings and widths from the column setup remain, and no row is added.
    if (records.empty()) return;
    const bool hasTestNumber = !table.rows.empty() && table.rows.front().kind == Kind::TestNumber;
    // Asked for once per table and only if its first row needs it; the media tables never call the
    // function.
    const std::string number = hasTestNumber ? testNumber() : std::string();

    g.SetColWidth(0, 0);
    g.SetColWidth(1, table.titlesWidth);
    g.SetColWidth(2, table.valueWidth);
    // Width 0 hides the column but keeps its texts readable for hints and copies.
    if (table.definitions) g.SetColWidth(3, 0);
    // Keeps the description and code columns in place while the item columns scroll.
    if (table.layout != Layout::Single) g.LockColumns(2);

    for (std::size_t i = 0; i < records.size(); ++i) {
        const R& record = *records[i];
        int valueCol = 2;
        int definitionsCol = table.definitions ? 3 : -1;
        // The first record uses the columns that were set up beforehand, later ones append their
        // own and read the new index back from the column count. The third record gets columns 6
        // and 7 in a table with definitions and column 4 in one without.
        if (i > 0) {
            g.AppendCol();
            valueCol = g.GetNumberCols() - 1;
            g.SetColWidth(valueCol, table.valueWidth);
            if (table.definitions) {
                g.AppendCol();
                definitionsCol = g.GetNumberCols() - 1;
                g.SetColWidth(definitionsCol, 0);
                // This exact text marks the column for OnHint and AllItemColumns. Under another
                // heading the hints would show bare codes, and the title and value copy could take
                // definitions for items.
                g.QuickSetText(definitionsCol, -1, CSpecificationGrid::kDefinitionsHeading);
            }
        }
        std::string heading = "Values";
        if (table.headingCode) {
            // A makeshift row lets ValueText read the sequence number by the same path as a cell:
            // CURNO through the getter, PHOTONO, REPNO and CAMNO through the field table.
            Row sequence{"", table.headingCode, Kind::Integer};
            heading = "# " + ValueText(record, sequence, number);
        }
        SetText(g, valueCol, -1, heading);
        const bool coloured = table.coloured;
        ui::COLORREF colour = 0;
        // One colour per record, worked out before its rows are written, so it does not matter
        // where DASTAT stands in the table.
        if (coloured) colour = StatusColour(ValueText(record, Row{"", "DASTAT", Kind::Text}, number));

        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            const Row& row = table.rows[r];
            const long line = static_cast<long>(r);
            // The first record creates the rows with their descriptions and codes; later records
            // only fill their own column on the same line numbers.
            if (i == 0) {
                g.AppendRow();
                SetText(g, 0, line, row.description);
                SetText(g, 1, line, row.code);
            }
            const std::string value = ValueText(record, row, number);
            SetText(g, valueCol, line, value);
            if (definitionsCol >= 0) {
                // Reached only when a definitions column exists, so an extra set in a table
                // without one is ignored.
                if (row.extra == Extra::Definition) SetText(g, definitionsCol, line, DefinitionText(record, row));
                else if (row.extra == Extra::Copied) SetText(g, definitionsCol, line, value);
            }
            // Colours the value cell only; the hidden cell beside it keeps its background.
            if (coloured) g.QuickSetBackColor(valueCol, line, colour);
        }
    }
    if (table.layout == Layout::Single) g.FitToWindow(1, 2);
}

template <class R>
std::vector<const R*> One(const std::shared_ptr<R>& record) {
    // A null record becomes a list with one null entry, which Fill drops. The list holds plain
    // pointers, so the test has to keep its record alive until Fill returns.
    return {record.get()};
}

template <class R>
std::vector<const R*> Many(const std::vector<std::shared_ptr<R>>& list) {
    // Keeps the test's order, which becomes the order of the columns from left to right. Null
    // entries are passed on for Fill to drop.
    std::vector<const R*> out;
    out.reserve(list.size());
    for (const auto& r : list) out.push_back(r.get());
    return out;
}

// Serves the four tables that the three kinds share under different enumerators; the caller passes
// those of its own kind. A table that matches none of them adds nothing to the grid.
template <class Test>
void FillCommon(CUGCtrl& g, const Test& test, SpecificationTable table, SpecificationTable track,
                SpecificationTable photos, SpecificationTable reports, SpecificationTable videos) {
    // Captures the test by reference, which is enough because Fill calls the function before it
    // returns and does not keep it.
    const auto number = [&test] { return test.GetTestNumberText(); };
    if (table == track) Fill(g, TrackTable(), One(test.GetTrack()), number);
    else if (table == photos) Fill(g, PhotosTable(), Many(test.GetPhotos()), number);
    else if (table == reports) Fill(g, ReportsTable(), Many(test.GetReports()), number);
    else if (table == videos) Fill(g, VideosTable(), Many(test.GetVideos()), number);
}

// One goes with the Single tables and Many with Items and Media, here and in the two functions
// below. The record type of the getter selects the field table in which Fill looks up the codes,
// so getter and table description must be changed together.
void FillBio(CUGCtrl& g, const tq::CBioTest& test, SpecificationTable table) {
    using T = SpecificationTable;
    const auto number = [&test] { return test.GetTestNumberText(); };
    switch (table) {
    case T::BioTest: Fill(g, BioTestTable(), One(test.GetTest()), number); break;
    case T::BioAnthropometric: Fill(g, BioAnthropometricTable(), One(test.GetAnthropometric()), number); break;
    case T::BioBiologicalOccupant:
        Fill(g, BioBiologicalOccupantTable(), One(test.GetBiologicalOccupant()), number);
        break;
    case T::BioDummyOccupant: Fill(g, BioDummyOccupantTable(), One(test.GetDummyOccupant()), number); break;
    case T::BioGauge: Fill(g, BioGaugeTable(), Many(test.GetChestBandGauges()), number); break;
    case T::BioChestBand: Fill(g, BioChestBandTable(), Many(test.GetChestBands()), number); break;
    case T::BioInstrumentation: Fill(g, BioInstrumentationTable(), Many(test.GetInstrumentation()), number); break;
    case T::BioInjury: Fill(g, BioInjuryTable(), Many(test.GetInjuries()), number); break;
    case T::BioRestraint: Fill(g, BioRestraintTable(), Many(test.GetRestraints()), number); break;
    case T::BioRib: Fill(g, BioRibTable(), Many(test.GetRibBendings()), number); break;
    default: FillCommon(g, test, table, T::BioTrack, T::BioPhotos, T::BioReports, T::BioVideos); break;
    }
}

// The test record is the only single one named here; components, configurations, curves and
// vehicles come as lists and get a column per entry.
void FillCom(CUGCtrl& g, const tq::CComTest& test, SpecificationTable table) {
    using T = SpecificationTable;
    const auto number = [&test] { return test.GetTestNumberText(); };
    switch (table) {
    case T::ComTest: Fill(g, ComTestTable(), One(test.GetTest()), number); break;
    case T::ComComponent: Fill(g, ComComponentTable(), Many(test.GetComponents()), number); break;
    case T::ComConfiguration: Fill(g, ComConfigurationTable(), Many(test.GetConfigurations()), number); break;
    case T::ComInstrumentation: Fill(g, ComInstrumentationTable(), Many(test.GetInstrumentation()), number); break;
    case T::ComVehicle: Fill(g, ComVehicleTable(), Many(test.GetVehicles()), number); break;
    default: FillCommon(g, test, table, T::ComTrack, T::ComPhotos, T::ComReports, T::ComVideos); break;
    }
}

// Test and barrier are single records, the other vehicle tables lists. Curves are the one list
// whose cells Fill also colours.
void FillVeh(CUGCtrl& g, const tq::CVehicleTest& test, SpecificationTable table) {
    using T = SpecificationTable;
    const auto number = [&test] { return test.GetTestNumberText(); };
    switch (table) {
    case T::VehTest: Fill(g, VehTestTable(), One(test.GetTest()), number); break;
    case T::VehBarrier: Fill(g, VehBarrierTable(), One(test.GetBarrier()), number); break;
    case T::VehInstrumentation: Fill(g, VehInstrumentationTable(), Many(test.GetInstrumentation()), number); break;
    case T::VehIntrusion: Fill(g, VehIntrusionTable(), Many(test.GetIntrusions()), number); break;
    case T::VehVehicle: Fill(g, VehVehicleTable(), Many(test.GetVehicles()), number); break;
    case T::VehOccupant: Fill(g, VehOccupantTable(), Many(test.GetOccupants()), number); break;
    case T::VehRestraints: Fill(g, VehRestraintsTable(), Many(test.GetRestraints()), number); break;
    default: FillCommon(g, test, table, T::VehTrack, T::VehPhotos, T::VehReports, T::VehVideos); break;
    }
}

void SetupColumns(CUGCtrl& g, int count) {
    // The array limits count to four. Its last text must equal kDefinitionsHeading, because the
    // first definitions column gets its heading from here and not from Fill.
    static const char* const kHeadings[] = {"Titles Definitions", "Titles", "Values", "Values Definitions"};
    g.SetNumberCols(count);
    for (int c = 0; c < count; ++c) {
        g.QuickSetText(c, -1, kHeadings[c]);
        g.QuickSetAlignment(c, -1, grid::UG_ALIGNCENTER | grid::UG_ALIGNVCENTER);
        g.QuickSetReadOnly(c, -1, true);
    }
}

}  // namespace

// Depends on the order of the enumerators: biomechanics up to BioVideos, then component up to
// ComVideos, then vehicle. A new table has to be placed within the run of its kind, or it would be
// filled from the wrong test.
int TableKind(SpecificationTable table) {
    const int index = static_cast<int>(table);
    if (index <= static_cast<int>(SpecificationTable::BioVideos)) return kBioKind;
    if (index <= static_cast<int>(SpecificationTable::ComVideos)) return kComKind;
    return kVehicleKind;
}

// Has to name exactly the tables described without definitions columns. A table left out here
// would start with an extra hidden column, and its second item would be appended in column 4
// instead of 3.
bool UsesItemColumns(SpecificationTable table) {
    using T = SpecificationTable;
    switch (table) {
    case T::BioPhotos: case T::BioReports: case T::BioVideos:
    case T::ComPhotos: case T::ComReports: case T::ComVideos:
    case T::VehPhotos: case T::VehReports: case T::VehVideos:
    case T::VehIntrusion:
        return true;
    default:
        return false;
    }
}

void SetupFieldColumns(CUGCtrl& g) {
    SetupColumns(g, 4);
    // Columns 0 and 3 are hidden from the start. Fill replaces 25 and 125 with the table's own
    // widths, so these two remain only when there is no record to show.
    static constexpr int kWidths[] = {0, 25, 125, 0};
    for (int c = 0; c < 4; ++c) g.SetColWidth(c, kWidths[c]);
}

// Sets no widths; Fill sets those of columns 0 to 2 once there is a record.
void SetupItemColumns(CUGCtrl& g) { SetupColumns(g, 3); }

// Goes by the kind of the table and not by the grid's current kind, so the test of that kind must
// have been given to the grid before. If it is null, nothing is added and the headings stand
// alone.
void FillTable(CSpecificationGrid& g, SpecificationTable table) {
    switch (TableKind(table)) {
    case kBioKind:
        if (g.GetBioTest()) FillBio(g, *g.GetBioTest(), table);
        break;
    case kComKind:
        if (g.GetComTest()) FillCom(g, *g.GetComTest(), table);
        break;
    default:
        if (g.GetVehicleTest()) FillVeh(g, *g.GetVehicleTest(), table);
        break;
    }
}

// Rebuilds the grid from nothing each time, so the number of columns left by the table shown
// before has no effect on the next one. The order matters: Fill expects the first record's columns
// to exist and no rows at all.
void ShowTable(CSpecificationGrid& g, SpecificationTable table) {
    g.EnableUpdate(false);
    // Deletes from the end, so the indices still to come do not shift.
    for (long r = g.GetNumberRows(); r > 0; --r) g.DeleteRow(r - 1);
    for (int c = g.GetNumberCols(); c > 0; --c) g.DeleteCol(c - 1);
    // Releases the two columns an item table locks. A Single table sets no lock of its own and
    // would otherwise inherit the old one.
    g.LockColumns(0);
    if (UsesItemColumns(table)) SetupItemColumns(g);
    else SetupFieldColumns(g);
    // Fill throws when a row's code or kind does not fit the record. Updating is switched on again
    // before the exception goes on, as the grid would otherwise stay frozen; rows written up to
    // then remain in it.
    try {
        FillTable(g, table);
    } catch (...) {
        g.EnableUpdate(true);
        throw;
    }
    g.EnableUpdate(true);
}

}  // namespace tqres
