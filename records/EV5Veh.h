// A vehicle test as an EV5 text: sections TEST, VEHICLE, BARRIER, OCCUPANT, RESTRAINT and
// INSTRUMENTATION, each read into and written from the records of a CVehicleTest.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "records/EV5.h"
#include "records/EVBase.h"

namespace tq {

class CVehicleTest;
template <class R>
class CRowFormat;

namespace veh {
class CBarrier;
class CInstrumentation;
class COccupant;
class CRestraint;
class CTest;
class CVehicle;
}  // namespace veh

class CEV5Veh : public CEVBase, public CEV5 {
public:
    // Test number 0, no test attached.
    CEV5Veh();
    ~CEV5Veh() override;

    // Reads the text into the attached test, adding to what it holds. Fails with "Invalid Vehicle
    // Test" without a test, "Source is empty", the texts of the rows, and "The EV5 file has an
    // invalid TEST section." when the test has no test row afterwards. Records read before a
    // failure stay in the test.
    bool Read(const std::string& source) override;
    // Fails with "Invalid Vehicle Test" without a test.
    bool WriteToString(std::string& out) override;
    // Header, sections and trailer.
    void WriteToStream(std::ostream& out) override;

    void WriteHeader(std::ostream& out) override;
    // TEST whenever a test is attached (throwing "Invalid Vehicle Test" after its section line
    // when the test has no test row), then every other section that has records.
    void WriteSections(std::ostream& out) override;

    void SetTest(const std::shared_ptr<CVehicleTest>& test) { m_test = test; }
    std::shared_ptr<CVehicleTest> GetTest() const { return m_test; }

protected:
    // One row reader per section, reading at the source cursor (during Read only).
    virtual void ReadBarrier();
    virtual void ReadInstrumentation();
    virtual void ReadOccupant();
    virtual void ReadRestraint();
    virtual void ReadTest();
    virtual void ReadVehicle();
    // One writer per section; each writes nothing without a test or without records.
    virtual void WriteBarrier(std::ostream& out);
    virtual void WriteInstrumentation(std::ostream& out);
    virtual void WriteOccupant(std::ostream& out);
    virtual void WriteRestraint(std::ostream& out);
    virtual void WriteTest(std::ostream& out);
    virtual void WriteVehicle(std::ostream& out);

    // The readers and writers of both forms, given the form's row layouts.
    void ReadBarrierRow(const CRowFormat<veh::CBarrier>& format);
    void ReadInstrumentationRows(const CRowFormat<veh::CInstrumentation>& format);
    void ReadOccupantRows(const CRowFormat<veh::COccupant>& format);
    void ReadRestraintRows(const CRowFormat<veh::CRestraint>& format);
    void ReadTestRow(const CRowFormat<veh::CTest>& format);
    void ReadVehicleRows(const CRowFormat<veh::CVehicle>& format);
    void WriteBarrierRow(std::ostream& out, const CRowFormat<veh::CBarrier>& format);
    void WriteInstrumentationRows(std::ostream& out, const CRowFormat<veh::CInstrumentation>& format);
    void WriteOccupantRows(std::ostream& out, const CRowFormat<veh::COccupant>& format);
    void WriteRestraintRows(std::ostream& out, const CRowFormat<veh::CRestraint>& format);
    void WriteTestRow(std::ostream& out, const CRowFormat<veh::CTest>& format);
    void WriteVehicleRows(std::ostream& out, const CRowFormat<veh::CVehicle>& format);

private:
    std::shared_ptr<CVehicleTest> m_test;
};

}  // namespace tq
