// The tracking row of a test (the TRACK table of its schema): who performed it, its loading status,
// its reviewers, the dates of its handling and which reports, films, videos and photos exist.
#pragma once

#include "records/Record.h"
#include "signal/FieldMacros.h"

namespace tq {

// X(CODE, Stem, KIND, COL, default, meaning): see signal/FieldTable.h.
#define TQ_TRACK_FIELDS(X)                                                             \
    X(TSTPRF, Tstprf, TEXT, COL, "", "Test Performer")                                 \
    X(TSTREF, Tstref, TEXT, COL, "", "Test Reference")                                 \
    X(STATUS, Status, TEXT, COL, "", "Loading Status")                                 \
    X(COTR, Cotr, TEXT, COL, "", "Reviewer of the Test")                               \
    X(COTRPROXY, Cotrproxy, TEXT, COL, "", "Reviewer's Proxy")                         \
    X(QCDATE, Qcdate, DATE, COL, {}, "Quality-Control Date")                           \
    X(DATALOADDATE, Dataloaddate, DATE, COL, {}, "Data Load Date")                     \
    X(DATARCPTDATE, Datarcptdate, DATE, COL, {}, "Data Receipt Date")                  \
    X(DATACOMMENT, Datacomment, TEXT, COL, "", "Data Commentary")                      \
    X(PAPERREPORTEXISTS, Paperreportexists, TEXT, COL, "", "Paper Report Exists")      \
    X(ELECREPORTEXISTS, Elecreportexists, TEXT, COL, "", "Electronic Report Exists")   \
    X(ELECREPTTSTNO, Elecrepttstno, INT, COL, 0, "Electronic Report Test Number")      \
    X(ELECREPTCOMMENT, Elecreptcomment, TEXT, COL, "", "Electronic Report Commentary") \
    X(HARDFILMEXISTS, Hardfilmexists, TEXT, COL, "", "Film Exists")                    \
    X(ELECVIDEOEXISTS, Elecvideoexists, TEXT, COL, "", "Electronic Video Exists")      \
    X(ELECVIDEOTSTNO, Elecvideotstno, INT, COL, 0, "Electronic Video Test Number")     \
    X(ELECVIDEOCOMMENT, Elecvideocomment, TEXT, COL, "", "Video Commentary")           \
    X(PHOTOEXISTS, Photoexists, TEXT, COL, "", "Photos Exist")                         \
    X(PHOTOTSTNO, Phototstno, INT, COL, 0, "Photo Test Number")                        \
    X(PHOTOCOMMENT, Photocomment, TEXT, COL, "", "Photo Commentary")

class CTrack : public CRecord {
public:
    // Empty texts, numbers 0, all-zero dates, the vehicle database.
    CTrack();
    ~CTrack() override;

    // Sets the kind of the record's database (4, 16 or 256; any other value changes nothing).
    void SetKind(int kind);

    TQ_TRACK_FIELDS(TQ_FIELD_ACCESSORS)

    static const FieldTable<CTrack>& Fields();

private:
    TQ_TRACK_FIELDS(TQ_FIELD_MEMBER)
};

}  // namespace tq

#include "signal/FieldMacrosEnd.h"
