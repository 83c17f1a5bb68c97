// Media records: one row of the PHOTOS, REPORTS or VIDEOS table of a test's schema, naming one
// photo, report or video file of the signal-file store.
#pragma once

#include <memory>
#include "signal/FieldMacros.h"


namespace tq {

class CDatabase;
class CSecurity;
class CTestNumber;

// X(CODE, Stem, KIND, COL, default, meaning): see signal/FieldTable.h. The sequence number
// and the load date have a column of their own in each kind's table; each kind's field table
// gives them those codes.
#define TQ_MEDIA_FIELDS(X)                                              \
    X(SEQUENCENO, SequenceNo, INT, NOCOL, 0, "Sequence Number")         \
    X(ORIG_FILENAME, OrigFilename, TEXT, COL, "", "Original File Name") \
    X(ORIG_CDLABEL, OrigCdlabel, TEXT, COL, "", "Original CD Label")    \
    X(FILENAME, Filename, TEXT, COL, "", "File Name")                   \
    X(FILESIZE, Filesize, INT, COL, 0, "File Size")                     \
    X(MIMETYPE, Mimetype, TEXT, COL, "", "MIME Type")                   \
    X(LOADDATE, LoadDate, DATE, NOCOL, {}, "Load Date")

class CElectricMediaBase {
public:
    CElectricMediaBase();
    virtual ~CElectricMediaBase();

    // Back to a new record: a new vehicle database, a new test number (0), sequence number and
    // FILESIZE 0, empty file names, label and MIMETYPE, a new private security; the load date stays.
    virtual void Clear();

    // A new database object of the kind (4, 16 or 256; others leave it at the vehicle database).
    void SetDatabase(int kind);
    // A new test-number object set to the number; outside 1..99999 its range error is thrown and
    // the new object keeps 0.
    void SetTestNumber(int number);
    // A new security object set from the text (exactly "PUBLIC" is public).
    void SetSecurity(const std::string& text);

    // The five-digit test number text (empty until a number is set).
    const std::string& GetTestNumberText() const;
    // "PUBLIC" or "PRIVATE".
    const std::string& GetSecurity() const;

    TQ_MEDIA_FIELDS(TQ_FIELD_ACCESSORS)

    static const FieldTable<CElectricMediaBase>& Fields();

private:
    std::shared_ptr<CDatabase> m_database;
    std::shared_ptr<CTestNumber> m_testNumber;
    std::shared_ptr<CSecurity> m_security;
    TQ_MEDIA_FIELDS(TQ_FIELD_MEMBER)
};

#define TQ_PHOTOS_FIELDS(X) X(COMMENTS, Comments, TEXT, COL, "", "Comments")

// One photo (PHOTOS: PHOTOTSTNO, PHOTONO, ORIG_FILENAME, ORIG_CDLABEL, COMMENTS, FILENAME, FILESIZE,
// MIMETYPE, SECURITY, PHOTOLOADDATE).
class CPhotos : public CElectricMediaBase {
public:
    // MIMETYPE "image/jpeg".
    CPhotos();
    ~CPhotos() override;
    void Clear() override;

    TQ_PHOTOS_FIELDS(TQ_FIELD_ACCESSORS)

    // The base fields (sequence number PHOTONO, load date PHOTOLOADDATE), then COMMENTS.
    static const FieldTable<CPhotos>& Fields();

private:
    TQ_PHOTOS_FIELDS(TQ_FIELD_MEMBER)
};

#define TQ_REPORTS_FIELDS(X) X(TOTALPAGES, Totalpages, INT, COL, 0, "Total Pages")

// One report (REPORTS: REPTTSTNO, REPNO, ORIG_CDLABEL, ORIG_FILENAME, FILENAME, TOTALPAGES,
// FILESIZE, MIMETYPE, SECURITY, ELECREPTLOADDATE).
class CReports : public CElectricMediaBase {
public:
    // MIMETYPE "application/pdf".
    CReports();
    ~CReports() override;
    void Clear() override;

    TQ_REPORTS_FIELDS(TQ_FIELD_ACCESSORS)

    // The base fields (sequence number REPNO, load date ELECREPTLOADDATE), then TOTALPAGES.
    static const FieldTable<CReports>& Fields();

private:
    TQ_REPORTS_FIELDS(TQ_FIELD_MEMBER)
};

#define TQ_VIDEOS_FIELDS(X)                                                    \
    X(VSCFACTOR, Vscfactor, REAL, COL, 0.0, "Video Frame-Number Scale Factor") \
    X(VIEWDESC, Viewdesc, TEXT, COL, "", "Camera View")                        \
    X(COMMENTS, Comments, TEXT, COL, "", "Comments")

// One video (VIDEOS: VIDEOTSTNO, CAMNO, VSCFACTOR, VIEWDESC, ORIG_FILENAME, ORIG_CDLABEL, COMMENTS,
// FILENAME, FILESIZE, MIMETYPE, SECURITY, ELECVIDEOLOADDATE).
class CVideos : public CElectricMediaBase {
public:
    // MIMETYPE "video/msvideo".
    CVideos();
    ~CVideos() override;
    void Clear() override;

    TQ_VIDEOS_FIELDS(TQ_FIELD_ACCESSORS)

    // The base fields (sequence number CAMNO, load date ELECVIDEOLOADDATE), then VSCFACTOR,
    // VIEWDESC and COMMENTS.
    static const FieldTable<CVideos>& Fields();

private:
    TQ_VIDEOS_FIELDS(TQ_FIELD_MEMBER)
};

}  // namespace tq

#include "signal/FieldMacrosEnd.h"
