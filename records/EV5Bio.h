// A biomechanics test as an EV5 text: sections TEST, BIO OCCUPANT, DUMMY OCCUPANT, RESTRAINT,
// ANTHROPOMETRY, RIB, OCCUPANT INJURY, INSTRUMENTATION, CHEST BAND and CHEST BAND GAUGE, each read
// into and written from the records of a CBioTest.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "records/EV5.h"
#include "records/EVBase.h"

namespace tq {

class CBioTest;
template <class R>
class CRowFormat;

namespace bio {
class CAnthropometric;
class CBiologicalOccupant;
class CChestBandGauge;
class CChestBandOccupant;
class CDummyOccupant;
class CInstrumentation;
class COccupantInjury;
class CRestraint;
class CRibBending;
class CTest;
}  // namespace bio

class CEV5Bio : public CEVBase, public CEV5 {
public:
    // Test number 0, no test attached.
    CEV5Bio();
    ~CEV5Bio() override;

    // Reads the text into the attached test, adding to what it holds. Fails with "Invalid
    // Biomechanics Test" without a test, "Source is empty", the texts of the rows, and "The EV5
    // file has an invalid TEST section." when the test has no test row afterwards. Records read
    // before a failure stay in the test.
    bool Read(const std::string& source) override;
    // Fails with "Invalid Biomechanics Test" without a test.
    bool WriteToString(std::string& out) override;
    void WriteToStream(std::ostream& out) override;

    void WriteHeader(std::ostream& out) override;
    // TEST whenever a test is attached (throwing "Invalid Biomechanics Test" after its section
    // line when the test has no test row), then every other section that has records.
    void WriteSections(std::ostream& out) override;

    void SetTest(const std::shared_ptr<CBioTest>& test) { m_test = test; }
    std::shared_ptr<CBioTest> GetTest() const { return m_test; }

protected:
    // One row reader per section, reading at the source cursor (during Read only).
    virtual void ReadAnthropometry();
    virtual void ReadBioOccupant();
    virtual void ReadChestBandGauge();
    virtual void ReadChestBand();
    virtual void ReadDummyOccupant();
    virtual void ReadInstrumentation();
    virtual void ReadOccupantInjury();
    virtual void ReadRestraint();
    virtual void ReadRib();
    virtual void ReadTest();
    // One writer per section; each writes nothing without a test or without records.
    virtual void WriteAnthropometry(std::ostream& out);
    virtual void WriteBioOccupant(std::ostream& out);
    virtual void WriteChestBandGauge(std::ostream& out);
    virtual void WriteChestBand(std::ostream& out);
    virtual void WriteDummyOccupant(std::ostream& out);
    virtual void WriteInstrumentation(std::ostream& out);
    virtual void WriteOccupantInjury(std::ostream& out);
    virtual void WriteRestraint(std::ostream& out);
    virtual void WriteRib(std::ostream& out);
    virtual void WriteTest(std::ostream& out);

    // The readers and writers of both forms, given the form's row layouts.
    void ReadAnthropometryRow(const CRowFormat<bio::CAnthropometric>& format);
    void ReadBioOccupantRow(const CRowFormat<bio::CBiologicalOccupant>& format);
    void ReadChestBandGaugeRows(const CRowFormat<bio::CChestBandGauge>& format);
    void ReadChestBandRows(const CRowFormat<bio::CChestBandOccupant>& format);
    void ReadDummyOccupantRow(const CRowFormat<bio::CDummyOccupant>& format);
    void ReadInstrumentationRows(const CRowFormat<bio::CInstrumentation>& format);
    void ReadOccupantInjuryRows(const CRowFormat<bio::COccupantInjury>& format);
    void ReadRestraintRows(const CRowFormat<bio::CRestraint>& format);
    void ReadRibRows(const CRowFormat<bio::CRibBending>& format);
    void ReadTestRow(const CRowFormat<bio::CTest>& format);
    void WriteAnthropometryRow(std::ostream& out, const CRowFormat<bio::CAnthropometric>& format);
    void WriteBioOccupantRow(std::ostream& out, const CRowFormat<bio::CBiologicalOccupant>& format);
    void WriteChestBandGaugeRows(std::ostream& out, const CRowFormat<bio::CChestBandGauge>& format);
    void WriteChestBandRows(std::ostream& out, const CRowFormat<bio::CChestBandOccupant>& format);
    void WriteDummyOccupantRow(std::ostream& out, const CRowFormat<bio::CDummyOccupant>& format);
    void WriteInstrumentationRows(std::ostream& out, const CRowFormat<bio::CInstrumentation>& format);
    void WriteOccupantInjuryRows(std::ostream& out, const CRowFormat<bio::COccupantInjury>& format);
    void WriteRestraintRows(std::ostream& out, const CRowFormat<bio::CRestraint>& format);
    void WriteRibRows(std::ostream& out, const CRowFormat<bio::CRibBending>& format);
    void WriteTestRow(std::ostream& out, const CRowFormat<bio::CTest>& format);

private:
    std::shared_ptr<CBioTest> m_test;
};

}  // namespace tq
