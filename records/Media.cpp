/*
 * Keeps the data common to photo, report and video records in a base class and lets each kind add
 * its own fields, MIME type and column codes. Database, test number and security are held as
 * objects that the setters and Clear replace with new ones. Each kind's field table is made once
 * from the base table plus its own rows, with two base fields renamed.
 */
#include "records/Media.h"

#include "records/values/Database.h"
#include "records/values/Security.h"
#include "records/values/TestNumber.h"
#include "signal/FieldMacros.h"

namespace tq {

CElectricMediaBase::CElectricMediaBase()
    : m_database(std::make_shared<CDatabase>()),
      m_testNumber(std::make_shared<CTestNumber>()),
      m_security(std::make_shared<CSecurity>()) {}

CElectricMediaBase::~CElectricMediaBase() = default;

// MIMETYPE ends up empty for the derived kinds too: the type set by their constructors is not put
// back, so set it again before reusing a cleared record.
void CElectricMediaBase::Clear() {
    m_database = std::make_shared<CDatabase>();
    m_testNumber = std::make_shared<CTestNumber>();
    m_SEQUENCENO = 0;
    m_FILESIZE = 0;
    m_ORIG_FILENAME.clear();
    m_ORIG_CDLABEL.clear();
    m_FILENAME.clear();
    m_MIMETYPE.clear();
    m_security = std::make_shared<CSecurity>();
}

void CElectricMediaBase::SetDatabase(int kind) {
    m_database = std::make_shared<CDatabase>();
    m_database->SetKind(kind);
}

// The new object is in place before the range check. With 123 held, a call with 100000 throws and
// leaves 0, not 123.
void CElectricMediaBase::SetTestNumber(int number) {
    m_testNumber = std::make_shared<CTestNumber>();
    m_testNumber->Set(number);
}

void CElectricMediaBase::SetSecurity(const std::string& text) {
    m_security = std::make_shared<CSecurity>();
    m_security->Set(text);
}

// Copy the text before calling SetTestNumber or Clear, as both drop the object it comes from.
const std::string& CElectricMediaBase::GetTestNumberText() const { return m_testNumber->GetPaddedText(); }

const std::string& CElectricMediaBase::GetSecurity() const { return m_security->GetText(); }

const FieldTable<CElectricMediaBase>& CElectricMediaBase::Fields() {
    static const auto table = TQ_FIELD_ROWS(CElectricMediaBase, TQ_MEDIA_FIELDS);
    return table;
}

namespace {

// The base fields under the column codes of one media table, then the kind's own fields.
template <class R>
FieldTable<R> MediaFields(const char* sequence, const char* sequenceMeaning, const char* loadDate,
                          const char* loadDateMeaning, const FieldTable<R>& own) {
    // The renames find their fields by stem, not by code, so "SequenceNo" and "LoadDate" must
    // match the stems in TQ_MEDIA_FIELDS.
    FieldTable<R> t = JoinFields(CElectricMediaBase::Fields(), own);
    RenameField(t, "SequenceNo", sequence, sequenceMeaning);
    RenameField(t, "LoadDate", loadDate, loadDateMeaning);
    return t;
}

}  // namespace

CPhotos::CPhotos() { SetMimetype("image/jpeg"); }
CPhotos::~CPhotos() = default;

// The shared members are private to the base, so an override has to call the base version to reset
// them.
void CPhotos::Clear() {
    CElectricMediaBase::Clear();
    m_COMMENTS.clear();
}

// Fields is static, so the class named in the call picks the table: the base's own has neither
// COMMENTS nor the code PHOTONO.
const FieldTable<CPhotos>& CPhotos::Fields() {
    static const FieldTable<CPhotos> table =
        MediaFields<CPhotos>("PHOTONO", "Photo Number", "PHOTOLOADDATE", "Photo Load Date",
                             TQ_FIELD_ROWS(CPhotos, TQ_PHOTOS_FIELDS));
    return table;
}

CReports::CReports() { SetMimetype("application/pdf"); }
CReports::~CReports() = default;

void CReports::Clear() {
    CElectricMediaBase::Clear();
    m_TOTALPAGES = 0;
}

const FieldTable<CReports>& CReports::Fields() {
    static const FieldTable<CReports> table =
        MediaFields<CReports>("REPNO", "Report Number", "ELECREPTLOADDATE", "Report Load Date",
                              TQ_FIELD_ROWS(CReports, TQ_REPORTS_FIELDS));
    return table;
}

CVideos::CVideos() { SetMimetype("video/msvideo"); }
CVideos::~CVideos() = default;

// A field added to TQ_VIDEOS_FIELDS needs a line here, or it keeps its old value after Clear.
void CVideos::Clear() {
    CElectricMediaBase::Clear();
    m_VSCFACTOR = 0.0;
    m_VIEWDESC.clear();
    m_COMMENTS.clear();
}

const FieldTable<CVideos>& CVideos::Fields() {
    static const FieldTable<CVideos> table =
        MediaFields<CVideos>("CAMNO", "Camera Number", "ELECVIDEOLOADDATE", "Video Load Date",
                             TQ_FIELD_ROWS(CVideos, TQ_VIDEOS_FIELDS));
    return table;
}

}  // namespace tq

#include "signal/FieldMacrosEnd.h"
