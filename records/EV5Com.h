// A component test as an EV5 text: sections TEST, VEHICLE, COMPONENT, ROLLOVER (rollover tests
// only), CONFIGURATION and INSTRUMENTATION, each read into and written from the records of a
// CComTest.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "records/EV5.h"
#include "records/EVBase.h"

namespace tq {

class CComTest;
template <class R>
class CRowFormat;

namespace com {
class CComponent;
class CConfiguration;
class CInstrumentation;
class CRollover;
class CTest;
class CVehicle;
}  // namespace com

class CEV5Com : public CEVBase, public CEV5 {
public:
    // Test number 0, no test attached.
    CEV5Com();
    ~CEV5Com() override;

    // Reads the text into the attached test, adding to what it holds. Fails with "Invalid
    // Component Test" without a test (or for a ROLLOVER row before any TEST row while the file
    // has a test number), "Source is empty", the texts of the rows, and "The EV5 file has an
    // invalid TEST section." when the test has no test row afterwards. Records read before a
    // failure stay in the test.
    bool Read(const std::string& source) override;
    // Fails with "Invalid Component Test" without a test.
    bool WriteToString(std::string& out) override;
    void WriteToStream(std::ostream& out) override;

    void WriteHeader(std::ostream& out) override;
    // TEST, VEHICLE, COMPONENT, ROLLOVER when the test row's TSTTYP is exactly "ROV",
    // CONFIGURATION, INSTRUMENTATION; each only when it has a record.
    void WriteSections(std::ostream& out) override;

    void SetTest(const std::shared_ptr<CComTest>& test) { m_test = test; }
    std::shared_ptr<CComTest> GetTest() const { return m_test; }

protected:
    // One row reader per section, reading at the source cursor (during Read only).
    virtual void ReadComponent();
    virtual void ReadConfiguration();
    virtual void ReadInstrumentation();
    virtual void ReadTest();
    virtual void ReadVehicle();
    virtual void ReadRollover();
    // One writer per section; each writes nothing without a test or without records.
    virtual void WriteComponent(std::ostream& out);
    virtual void WriteConfiguration(std::ostream& out);
    virtual void WriteInstrumentation(std::ostream& out);
    virtual void WriteTest(std::ostream& out);
    virtual void WriteVehicle(std::ostream& out);
    virtual void WriteRollover(std::ostream& out);

    // Whether the attached test is a rollover test (its test row's TSTTYP is exactly "ROV").
    bool IsRollover() const;

    // The readers and writers of both forms, given the form's row layouts.
    void ReadComponentRows(const CRowFormat<com::CComponent>& format);
    void ReadConfigurationRows(const CRowFormat<com::CConfiguration>& format);
    void ReadInstrumentationRows(const CRowFormat<com::CInstrumentation>& format);
    void ReadTestRow(const CRowFormat<com::CTest>& format);
    void ReadVehicleRows(const CRowFormat<com::CVehicle>& format);
    void ReadRolloverRow(const CRowFormat<com::CRollover>& format);
    void WriteComponentRows(std::ostream& out, const CRowFormat<com::CComponent>& format);
    void WriteConfigurationRows(std::ostream& out, const CRowFormat<com::CConfiguration>& format);
    void WriteInstrumentationRows(std::ostream& out, const CRowFormat<com::CInstrumentation>& format);
    void WriteTestRow(std::ostream& out, const CRowFormat<com::CTest>& format);
    // Short rows (9 fields) when `shortRows` and the layout has them.
    void WriteVehicleRows(std::ostream& out, const CRowFormat<com::CVehicle>& format, bool shortRows);
    void WriteRolloverRow(std::ostream& out, const CRowFormat<com::CRollover>& format);

private:
    std::shared_ptr<CComTest> m_test;
};

}  // namespace tq
