// The one data source of a run: tests, test lists, code tables, values, media locations and the
// samples of each channel, from local files, the web service or the database. The base class gives
// every operation a body, so that an agent overrides only what its source provides.
//
// Error convention: an operation that answers bool catches std::exception, keeps the message as the
// error text (GetErrorText) and answers false. LoadMedia and the three curve operations
// (LoadBioCurve, LoadComCurve, LoadVehCurve) throw instead; their callers catch.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>
#include "signal/ErrorText.h"

namespace tq {

class CBioTest;
class CComTest;
class CVehicleTest;
class CTestType;
class CUDSFile;
class CNSignal;
class CDatabase;
class CTestNumber;
class CCurveNumber;

namespace quarvdb {
class CCodes;
class CValues;
}  // namespace quarvdb
namespace bio {
class CSelection;
}
namespace com {
class CSelection;
}
namespace veh {
class CSelection;
}

// What LoadValues loads.
enum ValueKind : int { VK_FILTERCLASS = 3, VK_MHD = 5 };
// What LoadMedia locates.
enum MediaKind : int { MK_UNKNOWN = 2, MK_PHOTOS = 4, MK_REPORTS = 16, MK_VIDEOS = 256 };
// The database kind the callers pass when they know of none.
inline constexpr int kUnknownDatabaseKind = 2;

// Keeps a row of a test list (every row is a test number with the columns of its kind) when it
// answers true. An empty filter keeps every row.
using SelectionFilter = std::function<bool(const std::shared_ptr<CTestNumber>&)>;

class CDataAgent {
public:
    using CodeList = std::vector<std::shared_ptr<quarvdb::CCodes>>;
    using BioSelectionList = std::vector<std::shared_ptr<bio::CSelection>>;
    using ComSelectionList = std::vector<std::shared_ptr<com::CSelection>>;
    using VehSelectionList = std::vector<std::shared_ptr<veh::CSelection>>;

    // The vehicle database, test number 0, no test, no lists, no values.
    CDataAgent();
    virtual ~CDataAgent();
    CDataAgent(const CDataAgent&) = delete;
    CDataAgent& operator=(const CDataAgent&) = delete;

    // SetTestNumber, then LoadTestInto with the same test; false as soon as one of them fails.
    virtual bool SetTestAndLoad(int testNumber, CTestType& test);
    // Base: clears the error text; by the exact class of `test` makes the agent's own empty
    // aggregate of that kind and selects its database. Any other class fails with "Failure to
    // determine the correct database.". Agents then load their current test into the new aggregate
    // and assign it to `test`.
    virtual bool LoadTestInto(CTestType& test);
    // Base: clears the error text; makes a new empty aggregate of the kind (4, 16, 256) and selects
    // that database. Any other kind answers false and leaves the error text empty.
    virtual bool LoadTest(int databaseKind);
    // Base: true, nothing loaded.
    virtual bool LoadSelection(int databaseKind);
    virtual bool LoadSelectionSpare(int databaseKind);
    // Base: true, nothing loaded.
    virtual bool LoadCodes(int codeId, int databaseKind);
    // Base: creates an empty value set when the agent has none; true. The kind is not looked at.
    virtual bool LoadValues(int valueKind);
    // Base: checks the arguments and throws "Unknown Database" (kind 2), "Unknown Media" (media kind
    // 2), the test number's range error, or "Invalid Sequence Number" (below 1). The media location
    // is left as it was.
    virtual void LoadMedia(int databaseKind, int mediaKind, int testNumber, int sequenceNumber);
    // Base: write the UDS-1992 header of the current curve of the loaded test of that kind into
    // `file`, from the test's records; samples, file name and path are left alone. Throw when the
    // agent holds no test of the kind ("Invalid Biomechanics Test", "Invalid Component Test",
    // "Invalid Vehicle Test") or the test has no channel of the current curve number.
    virtual void LoadBioCurve(CUDSFile& file);
    virtual void LoadComCurve(CUDSFile& file);
    virtual void LoadVehCurve(CUDSFile& file);

    std::string GetErrorText() const { return m_errorText; }
    const std::string& GetMediaLocation() const { return m_mediaLocation; }
    // Number of samples of the last curve an agent read.
    int GetPointCount() const { return m_pointCount; }
    // TSTSRC of a channel read from an ASCII point file: "ASCII DATA".
    const std::string& GetAsciiTestSource() const { return m_asciiTestSource; }

    BioSelectionList& GetBioSelections() { return m_bioSelections; }
    ComSelectionList& GetComSelections() { return m_comSelections; }
    VehSelectionList& GetVehSelections() { return m_vehSelections; }
    const CodeList& GetCodes() const { return m_codes; }

    // The loaded test of a kind; empty when there is none.
    std::shared_ptr<CBioTest> GetBioTest() const { return m_bioTest; }
    std::shared_ptr<CComTest> GetComTest() const { return m_comTest; }
    std::shared_ptr<CVehicleTest> GetVehicleTest() const { return m_vehicleTest; }
    // Empty before the first LoadValues.
    std::shared_ptr<quarvdb::CValues> GetValues() const { return m_values; }

    // The current database (its kind selects the curve operation) and numbers.
    const CDatabase& GetDatabase() const { return *m_database; }
    int GetTestNumber() const;
    int GetCurveNumber() const;

    // 1 to 99999; otherwise false with the range message as the error text and the former number
    // kept. The error text is left as it was on success.
    bool SetTestNumber(int testNumber);
    // 1 to 999, handled the same way.
    bool SetCurveNumber(int curveNumber);

    void SetBioSelectionFilter(SelectionFilter filter) { m_bioFilter = std::move(filter); }
    void SetComSelectionFilter(SelectionFilter filter) { m_comFilter = std::move(filter); }
    void SetVehSelectionFilter(SelectionFilter filter) { m_vehFilter = std::move(filter); }

    // SetCurveNumber, then LoadCurveIntoSignal; false as soon as one of them fails.
    bool LoadSignal(int curveNumber, CNSignal& signal);
    // Loads the current curve into a new UDS-1992 image and copies that into `signal`.
    bool LoadCurveIntoSignal(CNSignal& signal);
    // The curve operation of the current database kind (4 LoadBioCurve, 16 LoadComCurve, 256
    // LoadVehCurve); any other kind fails with "Invalid Database".
    bool LoadCurve(CUDSFile& file);

    // Empties the three test pointers.
    void ResetTests();

protected:
    void SetErrorText(const std::string& text) { m_errorText = text; }
    void SetMediaLocation(const std::string& location) { m_mediaLocation = location; }
    void SetPointCount(int count) { m_pointCount = count; }
    void SetDatabaseKind(int kind);
    const CTestNumber& CurrentTestNumber() const { return *m_testNumber; }
    const CCurveNumber& CurrentCurveNumber() const { return *m_curveNumber; }

    // Runs `work` (which answers bool); a std::exception it throws becomes the error text and the
    // answer false.
    template <class Work>
    bool CatchToErrorText(Work&& work) {
        try {
            return work();
        } catch (const std::exception& e) {
            m_errorText = tq::ErrorText(e);
            return false;
        }
    }

    // "Failure to load test number: " N and a line break in front of `reason`.
    std::string TestLoadFailure(const std::string& reason) const;

    // The rows of `rows` that `filter` keeps (all of them for an empty filter), in their order.
    template <class Row>
    static std::vector<std::shared_ptr<Row>> Filtered(std::vector<std::shared_ptr<Row>> rows,
                                                      const SelectionFilter& filter) {
        if (!filter) return rows;
        std::vector<std::shared_ptr<Row>> kept;
        for (auto& row : rows)
            if (filter(row)) kept.push_back(std::move(row));
        return kept;
    }

    std::string m_asciiTestSource = "ASCII DATA";
    std::string m_errorText;
    std::string m_mediaLocation;
    int m_pointCount = 0;
    std::shared_ptr<CDatabase> m_database;
    std::shared_ptr<CTestNumber> m_testNumber;
    std::shared_ptr<CCurveNumber> m_curveNumber;
    CodeList m_codes;
    std::shared_ptr<quarvdb::CValues> m_values;
    std::shared_ptr<CBioTest> m_bioTest;
    std::shared_ptr<CComTest> m_comTest;
    std::shared_ptr<CVehicleTest> m_vehicleTest;
    BioSelectionList m_bioSelections;
    ComSelectionList m_comSelections;
    VehSelectionList m_vehSelections;
    SelectionFilter m_bioFilter;
    SelectionFilter m_comFilter;
    SelectionFilter m_vehFilter;
};

}  // namespace tq
