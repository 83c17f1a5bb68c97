// The data agent of the crash-test database: one schema per kind of test (VEHDB, BIODB, COMDB) and
// the code-table schema QUARVDB, reached through the database layer, with the signal-file store
// beside it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "agents/DataAgent.h"
#include "agents/OtlTables.h"
#include "platform/db/Database.h"

namespace tq {

class CFile;
class CInstrumentation;

// The text of any database error other than a failed logon: its message, then the statement and
// the variable description on lines of their own when they are not empty.
std::string DatabaseErrorText(const db::CException& e);

class CDataAgentOtl : public CDataAgent {
public:
    // Table status values.
    static constexpr int kProductionTables = 2;
    static constexpr int kHistoryTables = 1;

    // A closed connection, production tables, no service name and store root, and a UDS-1992
    // signal-file reference.
    CDataAgentOtl();
    ~CDataAgentOtl() override;

    void SetServiceName(const std::string& name) { m_serviceName = name; }
    void SetUdsRoot(const std::string& root) { m_udsRoot = root; }
    const std::string& GetServiceName() const { return m_serviceName; }
    const std::string& GetUdsRoot() const { return m_udsRoot; }

    // Logs on to the service with the user's account; a second call closes the first connection.
    // A failed logon leaves LogonErrorText of its error as the error text and answers false; a
    // password about to expire answers true with its "28002" warning as the error text.
    bool Connect(const std::string& user, const std::string& password);
    bool IsConnected() const { return m_connection.IsOpen(); }

    // The text of a failed logon: the message without leading blanks when there is one, else the
    // fixed text of the code.
    static std::string LogonErrorText(const db::CException& e);

    bool LoadTest(int databaseKind) override;
    bool LoadTestInto(CTestType& test) override;

    // Reads the tracking status of the current test: HOLDING (in any case) selects the history
    // tables, any other status the production tables. Throws "Test Number: N is invalid." when the
    // test has no tracking row and "Database Status is unknown." for an empty status.
    void CheckTestStatus();
    // The status check, then every table of the current kind into its new aggregate.
    bool LoadTestTables();
    int GetTableStatus() const { return m_tableStatus; }

    // The test list of a kind (4, 16, 256): the rows of the production and the history tables
    // that the kind's filter keeps, sorted by test number. Another kind fails with "Invalid
    // Database: ".
    bool LoadSelection(int databaseKind) override;
    void LoadBioSelections();
    void LoadComSelections();
    void LoadVehSelections();

    // The rows of code table 1 (AIRDEP) or 62 (OCCLOC) whose REFERENCE names the database.
    bool LoadCodes(int codeId, int databaseKind) override;
    // Kind 3: the filter classes, kind 5: the MHD sensor parameters, each swapped into the value set
    // only when the whole list has been read.
    bool LoadValues(int valueKind) override;
    // The store path (drive form) of one photo, report or video of a test; empty when the database
    // has none, or when its file name is not a plain name.
    void LoadMedia(int databaseKind, int mediaKind, int testNumber, int sequenceNumber) override;
    // The current curve of the loaded test of the kind from its UDS-1992 file in the store.
    void LoadBioCurve(CUDSFile& file) override;
    void LoadComCurve(CUDSFile& file) override;
    void LoadVehCurve(CUDSFile& file) override;

    // Points the signal file at the current test's "uds" folder (mapped through the drive table).
    void LocateSignalFile();
    // Checks the channel record, reads its signal file into `file` and checks the point count.
    void ReadSignal(CUDSFile& file, const std::shared_ptr<CInstrumentation>& record);

    std::shared_ptr<CFile> GetSignalFile() const { return m_signalFile; }

    // The loaders of the vehicle tables, in their load order.
    void LoadVehTrack();
    void LoadVehTest();
    void LoadVehBarrier();
    void LoadVehInstrumentation();
    void LoadVehIntrusions();
    void LoadVehOccupants();
    void LoadVehRestraints();
    void LoadVehVehicles();
    void LoadVehPhotos();
    void LoadVehReports();
    void LoadVehVideos();

    // The loaders of the biomechanics tables, in their load order.
    void LoadBioTrack();
    void LoadBioTest();
    void LoadBioAnthropometric();
    void LoadBioBiologicalOccupant();
    void LoadBioChestBandGauges();
    void LoadBioChestBands();
    void LoadBioDummyOccupant();
    void LoadBioInstrumentation();
    void LoadBioInjuries();
    void LoadBioRestraints();
    void LoadBioRibBendings();
    void LoadBioPhotos();
    void LoadBioReports();
    void LoadBioVideos();

    // The loaders of the component tables, in their load order.
    void LoadComTrack();
    void LoadComTest();
    void LoadComComponents();
    void LoadComConfigurations();
    void LoadComInstrumentation();
    void LoadComVehicles();
    void LoadComPhotos();
    void LoadComReports();
    void LoadComVideos();

private:
    // Whether the tables of `kind` are read from their history twins in the running load.
    bool History(int kind) const;
    // The columns a query of the table reads, with the row database kind of the running load.
    otl::RowContext Context(const otl::Table& table, bool history) const;

    // One query: the first row (null when none came back) or every row, in query order.
    template <class R>
    std::shared_ptr<R> LoadSingle(const otl::Table& table, bool history);
    template <class R>
    std::vector<std::shared_ptr<R>> LoadList(const otl::Table& table, bool history);

    bool LoadTestFailed(const std::string& reason);
    // After the base header fill: the file's name, folder and sensor attachment.
    void FinishCurve(CUDSFile& file, const CInstrumentation& record);

    db::CConnection m_connection;
    int m_tableStatus = kProductionTables;
    std::string m_serviceName;
    std::string m_udsRoot;
    std::shared_ptr<CFile> m_signalFile;
    // The table status of each kind in the running load (production for the kinds not loaded), and
    // the database kind that tracking and media rows get.
    int m_bioStatus = kProductionTables;
    int m_comStatus = kProductionTables;
    int m_vehStatus = kProductionTables;
    int m_rowDatabaseKind = 0;
    // The code table the last LoadCodes asked for.
    int m_codeId = 0;
};

}  // namespace tq
