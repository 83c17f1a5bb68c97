// The whole program from start to save over the crash-test database: the sample test is loaded
// into a database of its own on the test server (the schema of the test fixtures, the test's TRACK,
// TEST and INST rows, its sensors' MHD rows) and its UDS-1992 files into a signal-file store on
// drive Q; the user logs on in the entry dialog and types the test number in the data selection.
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <optional>

#include "agents/Directory.h"
#include "entry/WebAgentSettings.h"
#include "platform/os/Drives.h"
#include "tests/support/PgTestServer.h"
#include "tests/support/WholeProgram.h"

namespace pg = testsupport::pg;

namespace {

using namespace testsupport::whole;

// Ties the parts together: the inserted rows, the signal folder's path and the number given to the
// scenario must agree.
constexpr int kTestNumber = 4711;
// Used both as the section name in the service file and as the profile's service entry; the two
// must match for the lookup to succeed.
constexpr const char* kService = "torvel_whole";

// Makes an SQL string literal by doubling each single quote, so O'Neil becomes 'O''Neil' and the
// quote does not end the literal.
std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

// Seventeen significant digits are enough to read the same double back. std::to_string would keep
// six decimals and turn 0.00000012 into 0.000000.
std::string Number(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// The superuser's side of the test server that scripts/pg-test-server started: psql over its
// socket with the password file it keeps.
class ServerAdmin {
public:
    // Splits each line at its first '=', so A=b=c gives A the value b=c; lines without one are
    // skipped. If the file can't be opened the map stays empty, which Install notices through the
    // empty PG_PORT.
    ServerAdmin() {
        const std::string state = std::string(TORVEL_BINARY_DIR) + "/pgserver/";
        std::ifstream in(state + "server.env");
        std::string line;
        while (std::getline(in, line))
            if (const auto eq = line.find('='); eq != std::string::npos) m_env[line.substr(0, eq)] = line.substr(eq + 1);
        m_passFile = state + "superuser.pgpass";
    }
    std::string Value(const std::string& name) const {
        const auto it = m_env.find(name);
        return it == m_env.end() ? std::string() : it->second;
    }
    // Runs the SQL text in the database; true when psql succeeded.
    bool Run(const std::string& database, const std::string& sql) const {
        // Holds both the script and psql's output, so it has to live until the output has been
        // read for the failure message.
        testsupport::TempDir dir;
        const std::string file = dir.write("run.sql", sql);
        // ON_ERROR_STOP makes psql stop at the first failing statement and exit with a nonzero
        // status; without it a script with errors could still count as a success. -X keeps a
        // personal psqlrc from changing the run.
        const std::string command = "PGPASSFILE='" + m_passFile + "' '" + Value("PG_BIN") +
                                    "/psql' -X -q -v ON_ERROR_STOP=1 -h '" + Value("PG_SOCKET") + "' -p " +
                                    Value("PG_PORT") + " -U postgres -d " + database + " -f '" + file +
                                    "' >'" + dir.dir() + "out' 2>&1";
        const bool ok = std::system(command.c_str()) == 0;
        // ADD_FAILURE records psql's output without returning, so the caller still gets the false
        // and decides whether to stop.
        if (!ok) ADD_FAILURE() << ReadBytes(dir.dir() + "out");
        return ok;
    }

private:
    std::map<std::string, std::string> m_env;
    std::string m_passFile;
};

// Owns all that the scenario needs outside the program: the database, the service file, the
// working directory and the signal store. Install builds them in order of dependence, and the
// destructor drops the database and resets the environment.
class Database : public Source {
public:
    // The process id keeps test processes that run at the same time on one server in separate
    // databases.
    Database() : m_database("torvel_whole_" + std::to_string(::getpid())) {}
    ~Database() override {
        // Sent from the postgres database because a session cannot drop the database it is
        // connected to. FORCE ends sessions that are still open, which would otherwise make the
        // drop fail.
        if (m_created) m_admin.Run("postgres", "DROP DATABASE IF EXISTS " + m_database + " WITH (FORCE);");
        if (m_previousServiceFile) setenv("PGSERVICEFILE", m_previousServiceFile->c_str(), 1);
        else unsetenv("PGSERVICEFILE");
    }
    std::string Name() const override { return "database"; }

    void Install(testsupport::UiTest&, ui::CWinApp& app, const Sample& sample) override {
        pg::ClearClientEnvironment();
        ASSERT_FALSE(m_admin.Value("PG_PORT").empty()) << "the test server is not running";
        // template0 is the template that allows an encoding and locale different from the server's
        // defaults; the C locale makes text sort by byte value.
        ASSERT_TRUE(m_admin.Run("postgres", "CREATE DATABASE " + m_database +
                                                " TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C';"));
        // Set just after the creation succeeded, so the destructor does not try to drop a database
        // that was never made.
        m_created = true;
        // The fixtures' schema; its roles exist in the server already.
        std::istringstream schema(ReadBytes(std::string(TORVEL_SOURCE_DIR) + "/tests/fixtures/db/10-schema.sql"));
        // Roles belong to the whole server, so creating one again would fail and stop the script.
        // The filter works by line: a CREATE ROLE statement must start its line and end on it, or
        // its remainder would stay in the SQL.
        std::string sql, line;
        while (std::getline(schema, line))
            if (line.rfind("CREATE ROLE", 0) != 0) sql += line + "\n";
        ASSERT_TRUE(m_admin.Run(m_database, sql));
        ASSERT_TRUE(m_admin.Run(m_database, Rows(sample)));

        // The service of that database, found through the service file as the program finds its own.
        if (const char* previous = std::getenv("PGSERVICEFILE")) m_previousServiceFile = previous;
        // The host is the server's socket directory. No user or password is written here;
        // AnswerEntry types them into the dialog.
        const std::string services = m_files.write(
            "pg_service.conf", "[" + std::string(kService) + "]\nhost=" + m_admin.Value("PG_SOCKET") +
                                   "\nport=" + m_admin.Value("PG_PORT") + "\ndbname=" + m_database + "\n");
        setenv("PGSERVICEFILE", services.c_str(), 1);

        // The in-house installation: the marker in the working directory, the store on drive Q
        // with its identifier and the test's signal files.
        m_files.write("work/" + std::string(tqres::kInstallationMarker), "");
        m_files.write("store/uds/IamQUARVtqDriverIdentifier", "");
        // Must be in place before MapDrivePath below, which turns the Q: path into a real folder
        // under store.
        m_drives = std::make_unique<os::ScopedDriveTable>(os::DriveTable{{'Q', m_files.dir() + "store"}});
        tq::CDirectory directory;
        directory.SetRoot("Q:\\");
        directory.SetDatabase("vehdb");
        directory.SetTestNumber(kTestNumber);
        m_udsFolder = os::MapDrivePath(directory.GetUdsPath());
        std::filesystem::create_directories(m_udsFolder);
        // The copies keep their file names, because the signalname column filled by Rows refers to
        // them.
        for (const std::string& file : sample.written.udsFiles)
            std::filesystem::copy_file(file, std::filesystem::path(m_udsFolder) / std::filesystem::path(file).filename());
        m_udsFiles = sample.written.udsFiles;

        // Names the service whose section was written above, which leads the program to this run's
        // database.
        app.WriteProfileString(tqres::kInstallationSection, tqres::kServiceNameEntry, kService);
        app.WriteProfileString("Settings", "Database", "vehdb");
    }
    std::string WorkingDirectory() const { return m_files.dir() + "work/"; }

    // The database source must already be selected when the dialog opens; it is checked here, not
    // clicked.
    void AnswerEntry(ui::CDialog& d) override {
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_SOURCE_DATABASE), 1);
        ui::testing::TypeText(d, IDC_SOURCE_USER, pg::kUser.user);
        ui::testing::TypeText(d, IDC_SOURCE_PASSWORD, pg::kUser.password);
        ui::testing::Click(d, ui::IDOK);
    }
    int TestNumber() const override { return kTestNumber; }
    // Curves count from 1, so curve 1 removes the copy of m_udsFiles[0]; the number must lie
    // between 1 and the count of files. The sample's own file and the row in the database stay,
    // leaving a channel whose signal file is missing.
    void Break(int curve) override {
        std::filesystem::remove(std::filesystem::path(m_udsFolder) /
                                std::filesystem::path(m_udsFiles[curve - 1]).filename());
    }

private:
    // The test's rows and its sensors' parameters.
    static std::string Rows(const Sample& sample) {
        // Builds one script: a track row, a test row, an inst row per channel and an mhd row per
        // sensor. Texts go through Quoted and floating-point values through Number.
        const auto& test = *sample.test;
        const std::string n = std::to_string(kTestNumber);
        std::string sql = "INSERT INTO vehdb.track (tstno, tstref, status) VALUES (" + n + ", " +
                          Quoted(test.GetTstref()) + ", 'PRODUCTION');\n";
        sql += "INSERT INTO vehdb.test (tstno, title, tstref, totcrv) VALUES (" + n + ", " + Quoted(test.GetTitle()) +
               ", " + Quoted(test.GetTstref()) + ", " + std::to_string(test.GetTotcrv()) + ");\n";
        // Channel i is paired with udsFiles[i], so the sample must list its files in the order of
        // its instrumentation, with at least one for each channel.
        for (std::size_t i = 0; i < test.GetInstrumentation().size(); ++i) {
            const auto& r = *test.GetInstrumentation()[i];
            // Values match columns by position, so a column added here needs its value at the same
            // place below. premax and premin are written as 0 for every channel.
            sql += "INSERT INTO vehdb.inst (tstno, vehno, curno, sentyp, senloc, senatt, senattd, axis, xunits, "
                   "yunits, yunitsd, prefil, premax, premin, insman, nfp, nlp, delt, dastat, chstat, inscom, xtype, "
                   "ytype, signalname) VALUES (" +
                   n + ", " + std::to_string(r.GetVehno()) + ", " + std::to_string(r.GetCurno()) + ", " +
                   Quoted(r.GetSentyp()) + ", " + Quoted(r.GetSenloc()) + ", " + Quoted(r.GetSenatt()) + ", " +
                   Quoted(r.GetSenattd()) + ", " + Quoted(r.GetAxis()) + ", " + Quoted(r.GetXunits()) + ", " +
                   Quoted(r.GetYunits()) + ", " + Quoted(r.GetYunitsd()) + ", " + std::to_string(r.GetPrefil()) +
                   ", 0, 0, " + Quoted(r.GetInsman()) + ", " + std::to_string(r.GetNfp()) + ", " +
                   std::to_string(r.GetNlp()) + ", " + Number(r.GetDelt()) + ", " + Quoted(r.GetDastat()) + ", " +
                   Quoted(r.GetChstat()) + ", " + Quoted(r.GetInscom()) + ", " + Quoted(r.GetXtype()) + ", " +
                   Quoted(r.GetYtype()) + ", " +
                   Quoted(std::filesystem::path(sample.written.udsFiles[i]).filename().string()) + ");\n";
        }
        // Sensor parameters go to the quarvdb schema, apart from the test's own rows in vehdb.
        for (const auto& s : sample.sensors)
            sql += "INSERT INTO quarvdb.mhd (model, mhdsn, f1, f2, f3, f4, kw) VALUES (" + Quoted(s->GetModel()) + ", " +
                   Quoted(s->GetMhdsn()) + ", " + Number(s->GetF1()) + ", " + Number(s->GetF2()) + ", " +
                   Number(s->GetF3()) + ", " + Number(s->GetF4()) + ", " + Number(s->GetKw()) + ");\n";
        return sql;
    }

    ServerAdmin m_admin;
    std::string m_database;
    bool m_created = false;
    std::optional<std::string> m_previousServiceFile;
    testsupport::TempDir m_files;
    // Declared after m_files and therefore destroyed before it, so drive Q stops pointing at the
    // store before the store's TempDir goes.
    std::unique_ptr<os::ScopedDriveTable> m_drives;
    std::string m_udsFolder;
    std::vector<std::string> m_udsFiles;
};

class WholeProgramDb : public WholeProgramTest {};

TEST_F(WholeProgramDb, TheSampleTestOpensProcessesAndSavesFromTheDatabase) {
    // Local to the test body, so the database is dropped when the body ends, before the fixture is
    // torn down.
    Database source;
    // Set before the scenario starts, since the marker that Install writes is looked for in this
    // directory.
    env.system.workingDirectory = source.WorkingDirectory();
    Scenario(source);
}

}  // namespace
