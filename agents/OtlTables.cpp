/*
 * Describes tables of the VEHDB, BIODB and COMDB schemas as constant Table objects and turns such
 * an object into the SELECT text that reads the rows of one test. Select takes its column list
 * from ColumnsFor and picks the table by the same historyTables flag, so a caller that needs the
 * columns of a statement must pass the same value to both. The objects are initialized from top to
 * bottom, so a shared column list has to stand above the tables that use it. ToCalendarTime works
 * apart from the tables and converts a database date to std::tm.
 */
#include "agents/OtlTables.h"

namespace tq {

// Gregorian rule: 2024 and 2000 are leap years, 1900 is not, because a century year must also
// divide by 400.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Returns false for a date that does not exist or lies before 1900, and `out` is then all zeros.
// 29 February 2024 gives tm_mday 29, tm_mon 1 and tm_year 124; 29 February 2023 fails because the
// month has 28 days. Hour, minute and second are copied without a range check, and tm_wday,
// tm_yday and tm_isdst stay 0.
bool ToCalendarTime(std::tm& out, const db::CDateTime& date) {
    int length = 0;
    // A month outside 1 to 12 leaves the length at 0, so the day check below refuses it whatever
    // the day is; an all-zero date fails this way too.
    switch (date.month) {
        case 1: case 3: case 5: case 7: case 8: case 10: case 12: length = 31; break;
        case 4: case 6: case 9: case 11: length = 30; break;
        case 2: length = IsLeapYear(date.year) ? 29 : 28; break;
        default: length = 0;
    }
    // Cleared before the check, so a refused date leaves nothing behind from an earlier use of
    // `out`.
    out = std::tm{};
    if (date.day < 1 || date.day > length || date.year < 1900) return false;
    out.tm_mday = date.day;
    out.tm_hour = date.hour;
    out.tm_min = date.minute;
    out.tm_sec = date.second;
    // std::tm counts months from 0 and years from 1900, while the day of the month starts at 1 in
    // both forms.
    out.tm_mon = date.month - 1;
    out.tm_year = date.year - 1900;
    return true;
}

namespace otl {

// SECURITY is added at the end, and only when the production table is the one being read. The test
// on `history` matters: with historyTables true but no history table, Select falls back to the
// production table, and the column must then still be there. A table that already lists SECURITY
// keeps productionSecurity false, or the column would come twice.
std::vector<Column> Table::ColumnsFor(bool historyTables) const {
    std::vector<Column> out = columns;
    if (productionSecurity && !(historyTables && history)) out.push_back({"SECURITY", ColumnType::Text});
    return out;
}

// For kVehBarrier, Select(false) ends its columns with "BARCOM, SECURITY FROM VEHDB.BAR WHERE
// TSTNO=:TSTNO<int>", while Select(true) gives "BARCOM FROM VEHDB.H_BAR" with the same condition.
// Columns come out in list order, so code that reads a row by position depends on the order in the
// tables below.
std::string Table::Select(bool historyTables) const {
    std::string text = "SELECT ";
    bool first = true;
    for (const auto& c : ColumnsFor(historyTables)) {
        if (!first) text += ", ";
        text += c.code;
        first = false;
    }
    text += " FROM ";
    // A table without a history counterpart is read from production even when history is asked
    // for; no error tells the caller.
    text += historyTables && history ? history : production;
    // No space is put in here, so each condition and ordering text has to begin with its own.
    text += where;
    text += orderBy;
    return text;
}

namespace {

constexpr auto Int = ColumnType::Int;
constexpr auto Text = ColumnType::Text;
constexpr auto Real = ColumnType::Real;
constexpr auto Date = ColumnType::Date;
// The placeholder is in OTL's notation: the bind variable's name after the colon and its type in
// angle brackets, so the test number is bound as an int and never pasted into the text.
constexpr const char* kWhereTstno = " WHERE TSTNO=:TSTNO<int>";

// Shared by the TRACK tables of all three schemas, so a column added or moved here changes all
// three statements and must exist in each schema.
const std::vector<Column> kTrackColumns{
    {"TSTNO", Int}, {"TSTPRF", Text}, {"TSTREF", Text}, {"STATUS", Text}, {"COTR", Text}, {"COTRPROXY", Text},
    {"QCDATE", Date}, {"DATALOADDATE", Date}, {"DATARCPTDATE", Date}, {"DATACOMMENT", Text},
    {"PAPERREPORTEXISTS", Text}, {"ELECREPORTEXISTS", Text}, {"ELECREPTTSTNO", Int}, {"ELECREPTCOMMENT", Text},
    {"HARDFILMEXISTS", Text}, {"ELECVIDEOEXISTS", Text}, {"ELECVIDEOTSTNO", Int}, {"ELECVIDEOCOMMENT", Text},
    {"PHOTOEXISTS", Text}, {"PHOTOTSTNO", Int}, {"PHOTOCOMMENT", Text}};
// The test number column is PHOTOTSTNO here, so the photo tables need their own condition instead
// of kWhereTstno. SECURITY is part of the list, which is why these tables leave productionSecurity
// false.
const std::vector<Column> kPhotoColumns{
    {"PHOTOTSTNO", Int}, {"PHOTONO", Int}, {"ORIG_FILENAME", Text}, {"ORIG_CDLABEL", Text}, {"COMMENTS", Text},
    {"FILENAME", Text}, {"FILESIZE", Int}, {"MIMETYPE", Text}, {"SECURITY", Text}, {"PHOTOLOADDATE", Date}};
// As with the photos, the list has its own test number column, REPTTSTNO, and names SECURITY
// itself.
const std::vector<Column> kReportColumns{
    {"REPTTSTNO", Int}, {"REPNO", Int}, {"ORIG_CDLABEL", Text}, {"ORIG_FILENAME", Text}, {"FILENAME", Text},
    {"TOTALPAGES", Int}, {"FILESIZE", Int}, {"MIMETYPE", Text}, {"SECURITY", Text}, {"ELECREPTLOADDATE", Date}};
// VSCFACTOR is read as an integer into its real field.
const std::vector<Column> kVideoColumns{
    {"VIDEOTSTNO", Int}, {"CAMNO", Int}, {"VSCFACTOR", Int}, {"VIEWDESC", Text}, {"ORIG_FILENAME", Text},
    {"ORIG_CDLABEL", Text}, {"COMMENTS", Text}, {"FILENAME", Text}, {"FILESIZE", Int}, {"MIMETYPE", Text},
    {"SECURITY", Text}, {"ELECVIDEOLOADDATE", Date}};

}  // namespace

// VEHDB

const Table kVehTrack{"VEHDB.TRACK", nullptr, kTrackColumns, false, kWhereTstno, "", 500};

// The list has 30 columns; a production read returns 31, with SECURITY last, and a history read
// returns the 30 as they stand.
const Table kVehTest{"VEHDB.TEST", "VEHDB.H_TEST",
    {{"TSTNO", Int}, {"VERNO", Text}, {"TITLE", Text}, {"TSTOBJ", Text}, {"TSTDAT", Date},
     {"TSTPRF", Text}, {"TSTPRFD", Text}, {"CONNO", Text}, {"TSTREF", Text}, {"TSTTYP", Text},
     {"TSTTYPD", Text}, {"TSTCFN", Text}, {"TSTCFND", Text}, {"TKSURF", Text}, {"TKSURFD", Text},
     {"TKCOND", Text}, {"TKCONDD", Text}, {"TEMP", Int}, {"RECTYP", Text}, {"RECTYPD", Text},
     {"LINK", Text}, {"LINKD", Text}, {"CLSSPD", Real}, {"IMPANG", Int}, {"OFFSET", Int}, {"IMPPNT", Int},
     {"MEASUR", Text}, {"MEASURD", Text}, {"TOTCRV", Int}, {"TSTCOM", Text}},
    true, kWhereTstno, "", 500};

// Eight columns from H_BAR, nine from BAR.
const Table kVehBarrier{"VEHDB.BAR", "VEHDB.H_BAR",
    {{"TSTNO", Int}, {"BARRIG", Text}, {"BARRIGD", Text}, {"BARSHP", Text}, {"BARSHPD", Text},
     {"BARANG", Int}, {"BARDIA", Int}, {"BARCOM", Text}},
    true, kWhereTstno, "", 500};

// Sorted by CURNO, so a test's rows arrive in ascending curve number whatever vehicle they belong
// to. The BIODB and COMDB versions have nearly the same columns but not the same positions: BIODB
// has no VEHNO, and COMDB adds CMPNO and CNFNO and has no SENLOC pair.
const Table kVehInstrumentation{"VEHDB.INST", "VEHDB.H_INST",
    {{"TSTNO", Int}, {"VEHNO", Int}, {"CURNO", Int}, {"SENTYP", Text}, {"SENTYPD", Text}, {"SENLOC", Text},
     {"SENLOCD", Text}, {"SENATT", Text}, {"SENATTD", Text}, {"AXIS", Text}, {"AXISD", Text},
     {"XUNITS", Text}, {"XUNITSD", Text}, {"YUNITS", Text}, {"YUNITSD", Text}, {"PREFIL", Int},
     {"PREMAX", Real}, {"PREMIN", Real}, {"INSMAN", Text}, {"CALDAT", Date}, {"INSRAT", Int},
     {"CHLMAX", Int}, {"INIVEL", Real}, {"NFP", Int}, {"NLP", Int}, {"DELT", Real}, {"DASTAT", Text},
     {"DASTATD", Text}, {"SCFCTR", Real}, {"CHSTAT", Text}, {"CHSTATD", Text}, {"INSCOM", Text},
     {"XTYPE", Text}, {"YTYPE", Text}, {"SIGNALNAME", Text}, {"SIGCREDATE", Date}, {"SIGREVDATE", Date},
     {"SCALEHISTORY", Real}, {"BIAS", Real}, {"BIASHISTORY", Real}},
    true, kWhereTstno, " ORDER BY CURNO", 1000};

// Without a history table, Select(true) and Select(false) give the same text. SECURITY is listed
// directly, so the flag stays false.
const Table kVehIntrusion{"VEHDB.INTRUSION", nullptr,
    {{"TSTNO", Int}, {"VEHNO", Int}, {"IPNO", Int}, {"IPLOC", Text}, {"IPLOCD", Text}, {"IPCOM", Text},
     {"IPCOMD", Text}, {"BIX", Real}, {"BIY", Real}, {"BIZ", Real}, {"AIX", Real}, {"AIY", Real},
     {"AIZ", Real}, {"TSTREF", Text}, {"SECURITY", Text}},
    false, kWhereTstno, "", 1000};

// A test can have several rows, told apart by VEHNO and OCCLOC, and there is no ORDER BY, so the
// database may return them in any order. Match rows by these columns and not by their position in
// the result.
const Table kVehOccupant{"VEHDB.OCC", "VEHDB.H_OCC",
    {{"TSTNO", Int}, {"VEHNO", Int}, {"OCCLOC", Text}, {"OCCLOCD", Text}, {"OCCTYP", Text},
     {"OCCTYPD", Text}, {"OCCAGE", Int}, {"OCCSEX", Text}, {"OCCSEXD", Text}, {"OCCHT", Int},
     {"OCCWT", Int}, {"MTHCAL", Text}, {"MTHCALD", Text}, {"DUMSIZ", Text}, {"DUMSIZD", Text},
     {"DUMMAN", Text}, {"DUMMOD", Text}, {"DUMDSC", Text}, {"HH", Int}, {"HW", Int}, {"HR", Int},
     {"HS", Int}, {"CD", Int}, {"CS", Int}, {"AD", Int}, {"HD", Int}, {"KD", Int}, {"HB", Int},
     {"NB", Int}, {"CB", Int}, {"KB", Int}, {"SEPOSN", Text}, {"SEPOSND", Text}, {"CNTRH1", Text},
     {"CNTRH1D", Text}, {"CNTRH2", Text}, {"CNTRH2D", Text}, {"CNTRC1", Text}, {"CNTRC1D", Text},
     {"CNTRC2", Text}, {"CNTRC2D", Text}, {"CNTRL1", Text}, {"CNTRL1D", Text}, {"CNTRL2", Text},
     {"CNTRL2D", Text}, {"HIC", Int}, {"T1", Real}, {"T2", Real}, {"CLIP3M", Real}, {"LFEM", Int},
     {"RFEM", Int}, {"CSI", Int}, {"LBELT", Int}, {"SBELT", Int}, {"TTI", Real}, {"PELVG", Real},
     {"OCCCOM", Text}},
    true, kWhereTstno, "", 1000};

// VEHNO and OCCLOC are the columns shared with kVehOccupant, by which a row can be matched to its
// occupant; RSTNO then tells apart the rows of one occupant. The result has no fixed order here
// either.
const Table kVehRestraint{"VEHDB.REST", "VEHDB.H_REST",
    {{"TSTNO", Int}, {"VEHNO", Int}, {"OCCLOC", Text}, {"OCCLOCD", Text}, {"RSTNO", Int}, {"RSTTYP", Text},
     {"RSTTYPD", Text}, {"RSTMNT", Text}, {"RSTMNTD", Text}, {"DEPLOY", Text}, {"DEPLOYD", Text},
     {"RSTCOM", Text}},
    true, kWhereTstno, "", 1000};

// The numbered series BX1 to BX21, DPD1 to DPD6 and AX1 to AX21 are separate integer columns and
// must stay complete and in ascending order for code that reads them in a loop. Dropping one
// shifts every later column of the row.
const Table kVehVehicle{"VEHDB.VEH", "VEHDB.H_VEH",
    {{"TSTNO", Int}, {"VEHNO", Int}, {"MAKE", Text}, {"MAKED", Text}, {"MODEL", Text}, {"MODELD", Text},
     {"YEAR", Int}, {"QUARVNO", Text}, {"BODY", Text}, {"BODYD", Text}, {"VIN", Text}, {"ENGINE", Text},
     {"ENGINED", Text}, {"ENGDSP", Real}, {"TRANSM", Text}, {"TRANSMD", Text}, {"VEHTWT", Int},
     {"CURBWT", Int}, {"WHLBAS", Int}, {"VEHLEN", Int}, {"VEHWID", Int}, {"VEHCG", Int}, {"STRSEP", Text},
     {"STRSEPD", Text}, {"COLMEC", Text}, {"COLMECD", Text}, {"MODIND", Text}, {"MODINDD", Text},
     {"MODDSC", Text}, {"BX1", Int}, {"BX2", Int}, {"BX3", Int}, {"BX4", Int}, {"BX5", Int}, {"BX6", Int},
     {"BX7", Int}, {"BX8", Int}, {"BX9", Int}, {"BX10", Int}, {"BX11", Int}, {"BX12", Int}, {"BX13", Int},
     {"BX14", Int}, {"BX15", Int}, {"BX16", Int}, {"BX17", Int}, {"BX18", Int}, {"BX19", Int},
     {"BX20", Int}, {"BX21", Int}, {"VEHSPD", Real}, {"CRBANG", Int}, {"PDOF", Int}, {"BMPENG", Text},
     {"BMPENGD", Text}, {"SILENG", Text}, {"SILENGD", Text}, {"APLENG", Text}, {"APLENGD", Text},
     {"DPD1", Int}, {"DPD2", Int}, {"DPD3", Int}, {"DPD4", Int}, {"DPD5", Int}, {"DPD6", Int},
     {"VDI", Text}, {"LENCNT", Int}, {"DAMDST", Int}, {"CRHDST", Int}, {"AX1", Int}, {"AX2", Int},
     {"AX3", Int}, {"AX4", Int}, {"AX5", Int}, {"AX6", Int}, {"AX7", Int}, {"AX8", Int}, {"AX9", Int},
     {"AX10", Int}, {"AX11", Int}, {"AX12", Int}, {"AX13", Int}, {"AX14", Int}, {"AX15", Int},
     {"AX16", Int}, {"AX17", Int}, {"AX18", Int}, {"AX19", Int}, {"AX20", Int}, {"AX21", Int},
     {"CARANG", Int}, {"VEHOR", Int}, {"VEHCOM", Text}},
    true, kWhereTstno, "", 1000};

// The condition fixes PHOTOTSTNO to one value, so in effect the rows are sorted by PHOTONO.
const Table kVehPhotos{"VEHDB.PHOTOS", nullptr, kPhotoColumns, false,
    " WHERE PHOTOTSTNO=:PHOTOTSTNO<int>", " ORDER BY PHOTOTSTNO, PHOTONO", 500};

// Sorted in effect by REPNO, as the condition leaves a single REPTTSTNO.
const Table kVehReports{"VEHDB.REPORTS", nullptr, kReportColumns, false,
    " WHERE REPTTSTNO=:REPTTSTNO<int>", " ORDER BY REPTTSTNO, REPNO", 500};

// Rows come in ascending CAMNO within the one test that the condition selects.
const Table kVehVideos{"VEHDB.VIDEOS", nullptr, kVideoColumns, false,
    " WHERE VIDEOTSTNO=:VIDEOTSTNO<int>", " ORDER BY VIDEOTSTNO, CAMNO", 500};

// BIODB

const Table kBioTrack{"BIODB.TRACK", nullptr, kTrackColumns, false, kWhereTstno, "", 500};

// Not a copy of kVehTest: it has 22 columns, without the TSTTYP, TKSURF, TKCOND and MEASUR pairs,
// OFFSET and IMPPNT, but with OCCTYP and OCCTYPD. Positions after TSTREF therefore differ between
// the two.
const Table kBioTest{"BIODB.TEST", "BIODB.H_TEST",
    {{"TSTNO", Int}, {"VERNO", Text}, {"TITLE", Text}, {"TSTOBJ", Text}, {"TSTDAT", Date},
     {"TSTPRF", Text}, {"TSTPRFD", Text}, {"CONNO", Text}, {"TSTREF", Text}, {"TSTCFN", Text},
     {"TSTCFND", Text}, {"TEMP", Int}, {"RECTYP", Text}, {"RECTYPD", Text}, {"LINK", Text},
     {"LINKD", Text}, {"CLSSPD", Real}, {"IMPANG", Int}, {"TOTCRV", Int}, {"OCCTYP", Text},
     {"OCCTYPD", Text}, {"TSTCOM", Text}},
    true, kWhereTstno, "", 500};

// All 39 listed columns are integers; SECURITY, added for a production read, is the only text.
const Table kBioAnthropometric{"BIODB.ANTH", "BIODB.H_ANTH",
    {{"TSTNO", Int}, {"STATUR", Int}, {"SHLDHT", Int}, {"VRTSYM", Int}, {"WASTHT", Int}, {"SHLDBD", Int},
     {"CHSTBD", Int}, {"WASTBD", Int}, {"HIPBD", Int}, {"SHLDEL", Int}, {"FARMHD", Int}, {"TIBLHT", Int},
     {"ANKLHT", Int}, {"FOOTBD", Int}, {"FOOTLN", Int}, {"HDTROC", Int}, {"SEATHT", Int}, {"KNEEHT", Int},
     {"HEADLN", Int}, {"HEADBD", Int}, {"HEADCH", Int}, {"BICPCR", Int}, {"ELBWCR", Int}, {"FARMCR", Int},
     {"WRSTCR", Int}, {"THGHCR", Int}, {"LTGHCR", Int}, {"KNEECR", Int}, {"CALFCR", Int}, {"ANKLCR", Int},
     {"NECKCR", Int}, {"SCYECR", Int}, {"CHSTCR", Int}, {"WASTCR", Int}, {"BUTTCR", Int}, {"CHSTDP", Int},
     {"WASTDP", Int}, {"BUTTDP", Int}, {"INSCYE", Int}},
    true, kWhereTstno, "", 500};

// Column names that start with B here start with D in kBioDummyOccupant (BOCCLOC and DOCCLOC,
// BSEPOSN and DSEPOSN), so an entry copied from one table to the other needs its name changed.
const Table kBioBiologicalOccupant{"BIODB.BOCC", "BIODB.H_BOCC",
    {{"TSTNO", Int}, {"BOCCLOC", Text}, {"BOCCLOCD", Text}, {"BOCCSEX", Text}, {"BOCCSEXD", Text},
     {"BSEPOSN", Text}, {"BSEPOSND", Text}, {"OCCAGE", Int}, {"OCCWT", Int}, {"BCOMPWT", Int},
     {"FRCTRB", Int}, {"RBFRCT", Int}, {"OCCREF", Text}, {"NOTEST", Int}, {"DTEDTH", Date},
     {"CSEDTH", Text}, {"CADAPP", Text}, {"BEDCON", Int}, {"CADAN", Text}, {"AORPRE", Text},
     {"CERPRE", Text}, {"PULPRE", Text}, {"BMC", Real}, {"BMCLOC", Text}, {"BMCUNITS", Text},
     {"BMCMETHOD", Text}, {"BMCCOM", Text}, {"BOCCOM", Text}},
    true, kWhereTstno, "", 500};

// Sorting by band and then by gauge keeps each band's rows together: (1,1), (1,2), (2,1) for band
// and gauge number.
const Table kBioChestBandGauge{"BIODB.GAGE", "BIODB.H_GAGE",
    {{"TSTNO", Int}, {"BANDNO", Int}, {"GAGENO", Int}, {"GAGDIS", Int}, {"CURNO", Int}, {"GAGCOM", Text}},
    true, kWhereTstno, " ORDER BY BANDNO, GAGENO", 1000};

// Sorted by BANDNO like kBioChestBandGauge, so both results run through the bands in the same
// order and can be joined on BANDNO in one pass.
const Table kBioChestBand{"BIODB.CHBD", "BIODB.H_CHBD",
    {{"TSTNO", Int}, {"BANDNO", Int}, {"CHSDPT", Int}, {"CHSBRD", Int}, {"BANLEN", Int}, {"ANTLOC", Int},
     {"POSLOC", Int}, {"GAGSTR", Int}, {"DISSTR", Int}, {"GAGSPN", Int}, {"DISSPN", Int}, {"TOTGAG", Int},
     {"CHBCOM", Text}},
    true, kWhereTstno, " ORDER BY BANDNO", 1000};

// Holds result values such as HIC, T1 and CLIP3M that kVehOccupant also has, with the same types,
// plus CTI, VC, CMAX and NIJ, which that table lacks.
const Table kBioDummyOccupant{"BIODB.DOCC", "BIODB.H_DOCC",
    {{"TSTNO", Int}, {"DOCCLOC", Text}, {"DOCCLOCD", Text}, {"DOCCSEX", Text}, {"DOCCSEXD", Text},
     {"DSEPOSN", Text}, {"DSEPOSND", Text}, {"HIC", Int}, {"T1", Real}, {"T2", Real}, {"CLIP3M", Real},
     {"LFEM", Int}, {"RFEM", Int}, {"CSI", Int}, {"LBELT", Int}, {"SBELT", Int}, {"TTI", Real},
     {"PELVG", Real}, {"CTI", Real}, {"VC", Real}, {"CMAX", Int}, {"NIJ", Real}, {"MTHCAL", Text},
     {"MTHCALD", Text}, {"DUMSIZ", Text}, {"DUMSIZD", Text}, {"DUMMAN", Text}, {"DUMMOD", Text},
     {"DUMDSC", Text}, {"DCOMPWT", Int}, {"DOCCOM", Text}},
    true, kWhereTstno, "", 500};

// Like kVehInstrumentation without VEHNO, so from CURNO on each column sits one place earlier than
// there.
const Table kBioInstrumentation{"BIODB.INST", "BIODB.H_INST",
    {{"TSTNO", Int}, {"CURNO", Int}, {"SENTYP", Text}, {"SENTYPD", Text}, {"SENLOC", Text},
     {"SENLOCD", Text}, {"SENATT", Text}, {"SENATTD", Text}, {"AXIS", Text}, {"AXISD", Text},
     {"XUNITS", Text}, {"XUNITSD", Text}, {"YUNITS", Text}, {"YUNITSD", Text}, {"PREFIL", Int},
     {"PREMAX", Real}, {"PREMIN", Real}, {"INSMAN", Text}, {"CALDAT", Date}, {"INSRAT", Int},
     {"CHLMAX", Int}, {"INIVEL", Real}, {"NFP", Int}, {"NLP", Int}, {"DELT", Real}, {"DASTAT", Text},
     {"DASTATD", Text}, {"SCFCTR", Real}, {"CHSTAT", Text}, {"CHSTATD", Text}, {"INSCOM", Text},
     {"XTYPE", Text}, {"YTYPE", Text}, {"SIGNALNAME", Text}, {"SIGCREDATE", Date}, {"SIGREVDATE", Date},
     {"SCALEHISTORY", Real}, {"BIAS", Real}, {"BIASHISTORY", Real}},
    true, kWhereTstno, " ORDER BY CURNO", 1000};

// AIS is read as text while AIS90 is a real number, so the two cannot share one way of reading.
const Table kBioInjury{"BIODB.OCCI", "BIODB.H_OCCI",
    {{"TSTNO", Int}, {"INJNO", Int}, {"BODYRG", Text}, {"BODYRGD", Text}, {"ASPECT", Text},
     {"ASPECTD", Text}, {"LESION", Text}, {"LESIOND", Text}, {"SYSORG", Text}, {"SYSORGD", Text},
     {"AIS", Text}, {"AISD", Text}, {"AIS90", Real}, {"INJCOM", Text}},
    true, kWhereTstno, " ORDER BY INJNO", 1000};

// Unlike kVehRestraint there is no VEHNO or OCCLOC, so RSTNO alone tells the rows of a test apart,
// and the result is sorted by it.
const Table kBioRestraint{"BIODB.REST", "BIODB.H_REST",
    {{"TSTNO", Int}, {"RSTNO", Int}, {"RSTTYP", Text}, {"RSTTYPD", Text}, {"RSTMNT", Text},
     {"RSTMNTD", Text}, {"DEPLOY", Text}, {"DEPLOYD", Text}, {"RSTCOM", Text}},
    true, kWhereTstno, " ORDER BY RSTNO", 1000};

// LOAD is an integer here but text in kComVehicle; the type belongs to the table and not to the
// column name.
const Table kBioRibBending{"BIODB.RIB", "BIODB.H_RIB",
    {{"TSTNO", Int}, {"RIBNO", Int}, {"RIBLOC", Text}, {"RIBLOCD", Text}, {"RIBIN", Int}, {"NADIS", Int},
     {"SPLEN", Int}, {"DEFL", Int}, {"LOAD", Int}, {"BRKLD", Int}, {"ARMAR", Int}, {"RAREA", Int}},
    true, kWhereTstno, " ORDER BY RIBNO", 1000};

// Same columns, condition and order as kVehPhotos; only the schema differs.
const Table kBioPhotos{"BIODB.PHOTOS", nullptr, kPhotoColumns, false,
    " WHERE PHOTOTSTNO=:PHOTOTSTNO<int>", " ORDER BY PHOTOTSTNO, PHOTONO", 500};

// Follows kVehReports in all but the schema.
const Table kBioReports{"BIODB.REPORTS", nullptr, kReportColumns, false,
    " WHERE REPTTSTNO=:REPTTSTNO<int>", " ORDER BY REPTTSTNO, REPNO", 500};

// Follows kVehVideos in all but the schema, including the integer read of VSCFACTOR.
const Table kBioVideos{"BIODB.VIDEOS", nullptr, kVideoColumns, false,
    " WHERE VIDEOTSTNO=:VIDEOTSTNO<int>", " ORDER BY VIDEOTSTNO, CAMNO", 500};

// COMDB

const Table kComTrack{"COMDB.TRACK", nullptr, kTrackColumns, false, kWhereTstno, "", 500};

// The COMDB tables with a history counterpart keep productionSecurity false, so both reads return
// the same columns, 14 for this table, and differ only in the table name. Code shared with the
// other schemas must not expect SECURITY at the end.
const Table kComTest{"COMDB.TEST", "COMDB.H_TEST",
    {{"TSTNO", Int}, {"VERNO", Text}, {"TITLE", Text}, {"TSTOBJ", Text}, {"TSTDAT", Date},
     {"TSTPRF", Text}, {"TSTPRFD", Text}, {"CONNO", Text}, {"TSTREF", Text}, {"TSTTYP", Text},
     {"TSTTYPD", Text}, {"TEMP", Int}, {"TOTCRV", Int}, {"TSTCOM", Text}},
    false, kWhereTstno, "", 500};

// Rows are grouped by vehicle and then sorted by component: (1,1), (1,2), (2,1) for VEHNO and
// CMPNO.
const Table kComComponent{"COMDB.COMP", "COMDB.H_COMP",
    {{"TSTNO", Int}, {"VEHNO", Int}, {"CMPNO", Int}, {"CMPNT", Text}, {"CMPNTD", Text}, {"CMPTYP", Text},
     {"CMPTYPD", Text}, {"CMPWGT", Real}, {"MODIND", Text}, {"MODINDD", Text}, {"MODDSC", Text},
     {"OCCTYP", Text}, {"OCCTYPD", Text}, {"DUMSIZ", Text}, {"DUMSIZD", Text}, {"DUMMAN", Text},
     {"CMPCOM", Text}},
    false, kWhereTstno, " ORDER BY VEHNO, CMPNO", 1000};

// One level below kComComponent: VEHNO and CMPNO name the component, and CNFNO counts within it.
// Sorting by all three keeps the configurations of a component next to each other.
const Table kComConfiguration{"COMDB.CONF", "COMDB.H_CONF",
    {{"TSTNO", Int}, {"VEHNO", Int}, {"CMPNO", Int}, {"CNFNO", Int}, {"TSTDEV", Text}, {"TSTDEVD", Text},
     {"DEVSPD", Real}, {"DEVCOM", Text}, {"CONFIG", Text}, {"CONFIGD", Text}, {"CMPSPD", Real},
     {"CNTANG", Int}, {"CNTLOC1", Int}, {"CNTLOC2", Int}, {"CNTCOM", Text}, {"CNFCOM", Text}},
    false, kWhereTstno, " ORDER BY VEHNO, CMPNO, CNFNO", 1000};

// Each row carries the full chain VEHNO, CMPNO, CNFNO, CURNO and is sorted by it, so curve numbers
// ascend only within one configuration, not over the whole result as in the other two schemas.
const Table kComInstrumentation{"COMDB.INST", "COMDB.H_INST",
    {{"TSTNO", Int}, {"VEHNO", Int}, {"CMPNO", Int}, {"CNFNO", Int}, {"CURNO", Int}, {"SENTYP", Text},
     {"SENTYPD", Text}, {"SENATT", Text}, {"SENATTD", Text}, {"AXIS", Text}, {"AXISD", Text},
     {"XUNITS", Text}, {"XUNITSD", Text}, {"YUNITS", Text}, {"YUNITSD", Text}, {"PREFIL", Int},
     {"PREMAX", Real}, {"PREMIN", Real}, {"INSMAN", Text}, {"CALDAT", Date}, {"INSRAT", Int},
     {"CHLMAX", Int}, {"INIVEL", Real}, {"NFP", Int}, {"NLP", Int}, {"DELT", Real}, {"DASTAT", Text},
     {"DASTATD", Text}, {"SCFCTR", Real}, {"CHSTAT", Text}, {"CHSTATD", Text}, {"INSCOM", Text},
     {"XTYPE", Text}, {"YTYPE", Text}, {"SIGNALNAME", Text}, {"SIGCREDATE", Date}, {"SIGREVDATE", Date},
     {"SCALEHISTORY", Real}, {"BIAS", Real}, {"BIASHISTORY", Real}},
    false, kWhereTstno, " ORDER BY VEHNO, CMPNO, CNFNO, CURNO", 1000};

// Sorted by VEHNO, which kVehVehicle is not. ENGINE and TRANSM stand alone here, without the
// ENGINED and TRANSMD columns that follow them there.
const Table kComVehicle{"COMDB.VEH", "COMDB.H_VEH",
    {{"TSTNO", Int}, {"VEHNO", Int}, {"MAKE", Text}, {"MAKED", Text}, {"MODEL", Text}, {"MODELD", Text},
     {"YEAR", Int}, {"QUARVNO", Text}, {"BODY", Text}, {"BODYD", Text}, {"VIN", Text}, {"CRTEST", Text},
     {"CRTESTD", Text}, {"VEHCOM", Text}, {"VIMFNO", Int}, {"LOAD", Text}, {"ENGINE", Text},
     {"ENGDSP", Real}, {"TRANSM", Text}, {"FUEL", Text}, {"EQUIP", Text}},
    false, kWhereTstno, " ORDER BY VEHNO", 1000};

// Reads the photo rows as in the other two schemas, with PHOTOTSTNO in the condition although the
// COMDB test table calls its number TSTNO.
const Table kComPhotos{"COMDB.PHOTOS", nullptr, kPhotoColumns, false,
    " WHERE PHOTOTSTNO=:PHOTOTSTNO<int>", " ORDER BY PHOTOTSTNO, PHOTONO", 500};

// REPTTSTNO in the placeholder matches the column name, as in the other report tables.
const Table kComReports{"COMDB.REPORTS", nullptr, kReportColumns, false,
    " WHERE REPTTSTNO=:REPTTSTNO<int>", " ORDER BY REPTTSTNO, REPNO", 500};

// With no history table, a history read of COMDB still takes its video rows from here.
const Table kComVideos{"COMDB.VIDEOS", nullptr, kVideoColumns, false,
    " WHERE VIDEOTSTNO=:VIDEOTSTNO<int>", " ORDER BY VIDEOTSTNO, CAMNO", 500};

}  // namespace otl
}  // namespace tq
