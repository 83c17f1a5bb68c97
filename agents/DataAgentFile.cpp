/*
 * Loads tests and curves from local files. A test load lets the base make an empty aggregate,
 * fills it from an EV5 text, gives channels their signal file names and, for a vehicle test, may
 * add intrusion rows. A curve load finds the channel in that test and reads either a UDS file,
 * which brings its own header, or a point file, whose header the base builds from the records.
 * Placement 1 uses the folder the caller gave; placement 2 derives it from the database and test
 * number. The signal names set during the test load are what a later UDS curve load opens.
 */
#include "agents/DataAgentFile.h"

#include <stdexcept>
#include <typeinfo>
#include <utility>
#include <vector>

#include "agents/Directory.h"
#include "platform/os/Drives.h"
#include "records/BioTest.h"
#include "records/ComTest.h"
#include "records/EV5Bio.h"
#include "records/EV5BioExt.h"
#include "records/EV5Com.h"
#include "records/EV5ComExt.h"
#include "records/EV5Veh.h"
#include "records/EV5VehExt.h"
#include "records/IP5File.h"
#include "records/VehicleTest.h"
#include "records/values/Database.h"
#include "records/values/TestNumber.h"
#include "records/bio/Instrumentation.h"
#include "records/com/Instrumentation.h"
#include "records/veh/Instrumentation.h"
#include "signal/CurveNumber.h"
#include "signal/File.h"
#include "signal/FileName.h"
#include "signal/Points.h"
#include "signal/UDSFile.h"
#include "signal/ErrorText.h"

namespace tq {

namespace {

// Relies on the ASCII kinds having consecutive values: a kind inserted between the first and the
// last would count as a point file.
bool IsPointKind(int kind) { return kind >= FK_ASCII1 && kind <= FK_ASCII5; }

// A signal-file name from a test file names a file in the signal folder and nothing else.
void CheckPlainName(const std::string& name) {
    // The name is later joined to the signal folder, so a separator or ".." could lead out of it.
    // The test is strict: a name such as "a..b" is refused as well.
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find("..") != std::string::npos)
        throw std::logic_error("Invalid signal file name: " + name);
}

// Reads an EV5 or EV5 Extension text into `test` with the reader of its kind; the test becomes the
// reader's.
template <class Reader, class ExtensionReader, class Test>
void ReadEv5Text(const std::string& text, bool extension, std::shared_ptr<Test>& test) {
    // No EV5 row carries the test number, so the reader's number stays unset and the records read
    // keep the number 0.
    std::unique_ptr<Reader> reader =
        extension ? std::make_unique<ExtensionReader>() : std::make_unique<Reader>();
    // The reader fills the aggregate the base just made. If reading fails, the pointer is not
    // reassigned; the exception reaches the load method, and FailLoad then drops the test.
    reader->SetTest(test);
    if (!reader->Read(text)) throw std::logic_error(reader->GetErrorText());
    test = reader->GetTest();
}

}  // namespace

CDataAgentFile::CDataAgentFile()
    : m_testFile(std::make_shared<CFile>()), m_signalFile(std::make_shared<CFile>()) {
    // Both files start as UDS. LoadCurrentTest rejects that kind for a test file, so SetTestFile
    // has to choose an EV5 kind before a test can load.
    m_testFile->SetKind(FK_UDS);
    m_signalFile->SetKind(FK_UDS);
}

CDataAgentFile::~CDataAgentFile() = default;

bool CDataAgentFile::SetTestFile(const std::string& folder, int kind) {
    // An unset kind is refused without an error text, and the former folder, kind and placement
    // stay in force.
    if (kind == FK_NOTSET) return false;
    return CatchToErrorText([&] {
        m_testFile->SetPath(folder);
        m_testFile->SetKind(kind);
        // Set last, so a path or kind that throws leaves the placement as it was. With 1,
        // LoadCurrentTest does not replace the folder by a derived one.
        m_testPlacement = 1;
        return true;
    });
}

bool CDataAgentFile::SetSignalFile(const std::string& folder, int kind) {
    if (kind == FK_NOTSET) return false;
    return CatchToErrorText([&] {
        m_signalFile->SetPath(folder);
        m_signalFile->SetKind(kind);
        // Independent of the test file's placement, so signals can come from a given folder while
        // the test's folder is derived, or the reverse.
        m_signalPlacement = 1;
        return true;
    });
}

bool CDataAgentFile::SetIP5File(const std::string& folder) {
    return CatchToErrorText([&] {
        // The new file object is complete before it replaces the member, so a failing path keeps
        // the former one. While the member is null, vehicle loads skip the intrusion step.
        auto file = std::make_shared<CFile>();
        file->SetPath(folder);
        file->SetKind(FK_EV5);
        m_ip5File = std::move(file);
        return true;
    });
}

bool CDataAgentFile::SetZipFile(const std::string& fullPath) {
    return CatchToErrorText([&] {
        m_testFile->SetPathAndFileName(fullPath);
        m_testFile->SetKind(FK_ZIP);
        m_testPlacement = 1;
        m_signalPlacement = 1;
        return true;
    });
}

bool CDataAgentFile::LoadTestInto(CTestType& test) {
    // The base creates the aggregate that LoadCurrentTest fills and selects its database, so it
    // must run first. Its own error text is kept when it fails.
    if (!CDataAgent::LoadTestInto(test)) return false;
    try {
        // The caller's object is assigned only after the whole load has succeeded, so a load that
        // throws leaves it as it was.
        LoadCurrentTest();
        // The base accepted the exact class of one of the kinds.
        if (typeid(test) == typeid(CBioTest))
            static_cast<CBioTest&>(test) = *m_bioTest;
        else if (typeid(test) == typeid(CComTest))
            static_cast<CComTest&>(test) = *m_comTest;
        else
            static_cast<CVehicleTest&>(test) = *m_vehicleTest;
        return true;
    } catch (const std::exception& e) {
        return FailLoad(tq::ErrorText(e));
    }
}

bool CDataAgentFile::LoadTest(int databaseKind) {
    if (!CDataAgent::LoadTest(databaseKind)) return false;
    try {
        LoadCurrentTest();
        return true;
    } catch (const std::exception& e) {
        return FailLoad(tq::ErrorText(e));
    }
}

// The number is put in front of the reason only when one is set, since 0 stands for no test
// number. Tests of all three kinds are dropped, including ones from earlier loads, so no
// half-filled aggregate can be used by a curve load.
bool CDataAgentFile::FailLoad(const std::string& reason) {
    m_errorText = CurrentTestNumber().GetNumber() != 0 ? TestLoadFailure(reason) : reason;
    ResetTests();
    return false;
}

bool CDataAgentFile::LoadSelection(int) { return false; }

bool CDataAgentFile::LoadSelectionSpare(int) { return false; }

bool CDataAgentFile::LoadCodes(int codeId, int databaseKind) {
    CDataAgent::LoadCodes(codeId, databaseKind);
    // The base answers true, but this source has no code tables, so its answer is replaced by
    // false.
    return false;
}

bool CDataAgentFile::LoadValues(int valueKind) {
    // The empty value set is still created, so GetValues can return an object although the answer
    // is false.
    CDataAgent::LoadValues(valueKind);
    return false;
}

void CDataAgentFile::LoadCurrentTest() {
    // The signal folder is listed once for the curves of this test load.
    m_signalFile->ForgetListing();
    if (m_testPlacement == 2) {
        // The folder is worked out again at each load, because the database and test number may
        // have changed since the last one.
        CDirectory store;
        store.SetDatabase(GetDatabase().GetName());
        store.SetTestNumber(CurrentTestNumber().GetNumber());
        const int kind = m_testFile->GetKind();
        if (kind == FK_EV5)
            m_testFile->SetPath(os::MapDrivePath(store.GetEvdataPath()));
        else if (kind != FK_XML && kind != FK_ZIP)
            throw std::logic_error("Unknow File Type.");
    }

    const int database = GetDatabase().GetKind();
    // Checked before any file is read. The later switches rely on it by treating their default
    // case as the vehicle database.
    if (database != BIODB && database != COMDB && database != VEHDB)
        throw std::logic_error("Invalid Database: " + GetDatabase().GetLongName());

    switch (m_testFile->GetKind()) {
    case FK_EV5:
        LoadTestFile(false);
        // Has to follow the read, because it walks the channels that the read created. The
        // extension kind does not go through this step.
        NameSignalFiles();
        // Intrusion rows exist only in vehicle tests and are read only if SetIP5File was called.
        // They come after the test file because they are stored in the vehicle test it produced.
        if (database == VEHDB && m_ip5File) ReadIntrusions();
        break;
    case FK_EV5X:
        LoadTestFile(true);
        break;
    case FK_XML:
        throw std::logic_error("XML File Type: Not Developed.");
    case FK_ZIP:
        throw std::logic_error("Zip File Type: Not Developed.");
    default:
        throw std::logic_error("Unknown File Type.");
    }
}

void CDataAgentFile::LoadTestFile(bool extension) {
    // The folder is searched only when no file name is known yet; a name that is already set is
    // used directly.
    if (m_testFile->GetFileName().empty()) m_testFile->FindFileByExtension(extension ? "e5x" : "ev5");
    m_testFile->ReadWholeFile();
    // This is a reference into the file object, so that object must not read another file while
    // the text is being parsed.
    const std::string& text = m_testFile->GetContents();
    switch (GetDatabase().GetKind()) {
    case BIODB:
        ReadEv5Text<CEV5Bio, CEV5BioExt>(text, extension, m_bioTest);
        break;
    case COMDB:
        ReadEv5Text<CEV5Com, CEV5ComExt>(text, extension, m_comTest);
        break;
    default:
        ReadEv5Text<CEV5Veh, CEV5VehExt>(text, extension, m_vehicleTest);
        break;
    }
}

void CDataAgentFile::NameSignalFiles() {
    const auto name = [this](CInstrumentation& channel) {
        // A status of "NO" marks a channel without data, so it gets no name and LoadUdsCurve later
        // refuses it. A name the test file supplied is kept.
        if (channel.GetDastat() == "NO" || !channel.GetSignalname().empty()) return;
        CFileName file;
        // The name is composed from the database, test number, curve number, units, status and a
        // filter class of 0, so two channels of a test differ at least in their curve number.
        file.SetDatabaseCode(GetDatabase().GetName());
        file.SetTestNumber(CurrentTestNumber().GetNumber());
        file.SetCurveNumber(channel.GetCurno());
        file.SetDimensionCode(channel.GetYunits());
        file.SetStatusCode(channel.GetDastat());
        file.SetFilterClassCode(0);
        channel.SetSignalname(file.GetUDSFileName());
    };
    switch (GetDatabase().GetKind()) {
    case BIODB:
        for (const auto& channel : m_bioTest->GetInstrumentation()) name(*channel);
        break;
    case COMDB:
        for (const auto& channel : m_comTest->GetInstrumentation()) name(*channel);
        break;
    default:
        for (const auto& channel : m_vehicleTest->GetInstrumentation()) name(*channel);
        break;
    }
}

void CDataAgentFile::ReadIntrusions() {
    // A missing IP5 file fails the load; one that cannot be read or parsed is reported and the
    // test keeps the intrusion rows it had.
    if (m_ip5File->GetFileName().empty()) m_ip5File->FindFileByExtension("ip5");
    // The intrusions are handed over only after a complete successful read, so a bad file cannot
    // leave a partial set in the test.
    CIP5File ip5;
    std::string message;
    try {
        m_ip5File->ReadWholeFile();
        if (ip5.Read(m_ip5File->GetContents()))
            m_vehicleTest->SetIntrusions(ip5.GetIntrusions());
        else
            message = ip5.GetErrorText();
    } catch (const std::exception& e) {
        message = tq::ErrorText(e);
    }
    // The message goes to the notifier and not into the error text, because the test load itself
    // still succeeds. Without a notifier it is dropped.
    if (!message.empty() && m_notifier) m_notifier(message);
}

// Runs before each curve. With placement 2, point files are looked for in the folder of the EV5
// data and UDS files in their own folder, both derived from the current test number.
void CDataAgentFile::PlaceSignalFolder() {
    const int kind = m_signalFile->GetKind();
    if (m_signalPlacement == 2) {
        CDirectory store;
        store.SetDatabase(GetDatabase().GetName());
        store.SetTestNumber(CurrentTestNumber().GetNumber());
        if (IsPointKind(kind))
            m_signalFile->SetPath(os::MapDrivePath(store.GetEvdataPath()));
        else if (kind == FK_UDS)
            m_signalFile->SetPath(os::MapDrivePath(store.GetUdsPath()));
        else
            throw std::logic_error("Unknown File Type.");
    }
    // Needed for placement 1, where the block above was skipped and the kind has not been checked
    // yet.
    if (!IsPointKind(kind) && kind != FK_UDS) throw std::logic_error("Unknown File Type.");
}

void CDataAgentFile::LoadBioCurve(CUDSFile& file) {
    // The base makes the same check, but its body runs late or, for UDS files, not at all, and the
    // channel lookup below already dereferences the pointer.
    if (!m_bioTest) throw std::logic_error("Invalid Biomechanics Test");
    PlaceSignalFolder();
    const auto& channel = m_bioTest->FindInstrumentationEntry(CurrentCurveNumber().GetNumber());
    // The qualified name calls the base body directly; a plain call would be virtual and come back
    // to this method without end. The lambda holds references and is used before this method
    // returns.
    LoadChannel(file, *channel, [&] { CDataAgent::LoadBioCurve(file); });
}

void CDataAgentFile::LoadComCurve(CUDSFile& file) {
    if (!m_comTest) throw std::logic_error("Invalid Component Test");
    PlaceSignalFolder();
    const auto channel = m_comTest->FindInstrumentation(CurrentCurveNumber().GetNumber());
    LoadChannel(file, *channel, [&] { CDataAgent::LoadComCurve(file); });
}

void CDataAgentFile::LoadVehCurve(CUDSFile& file) {
    if (!m_vehicleTest) throw std::logic_error("Invalid Vehicle Test");
    PlaceSignalFolder();
    const auto channel = m_vehicleTest->FindInstrumentation(CurrentCurveNumber().GetNumber());
    LoadChannel(file, *channel, [&] { CDataAgent::LoadVehCurve(file); });
}

void CDataAgentFile::LoadChannel(CUDSFile& file, const CInstrumentation& channel,
                                 const std::function<void()>& fillHeader) {
    // A UDS file carries its own header, so fillHeader is not passed on. A point file has samples
    // alone and needs it.
    if (m_signalFile->GetKind() == FK_UDS)
        LoadUdsCurve(file, channel);
    else
        LoadPointCurve(file, channel, fillHeader);
}

void CDataAgentFile::LoadUdsCurve(CUDSFile& file, const CInstrumentation& channel) {
    const std::string& name = channel.GetSignalname();
    // An extension load composes no names, so a channel there may have none. A "NO" status is
    // refused even if the row has a name.
    if (name.empty() || channel.GetDastat() == "NO")
        throw std::logic_error("No UDS file - Curve Number: " + CurrentCurveNumber().GetPaddedText() +
                               " Datstat: " + channel.GetDastat());
    CheckPlainName(name);
    // The steps depend on each other: the full path is built from the folder and this name, and
    // the read needs the full path.
    m_signalFile->SetFileName(name);
    m_signalFile->MakeFullPath();
    file.ReadFile(m_signalFile->GetFullPath());
    // Name, path and sensor attachment are set after the read, so the values from this agent and
    // the test record are the ones that remain.
    file.SetFileName(name);
    file.SetPath(m_signalFile->GetPath());
    file.SetSensorAttachment(channel.GetSenatt());
    SetPointCount(static_cast<int>(file.GetSampleCount()));
}

void CDataAgentFile::LoadPointCurve(CUDSFile& file, const CInstrumentation& channel,
                                    const std::function<void()>& fillHeader) {
    // Point files are found by curve number, so the channel's signal name plays no part here.
    m_signalFile->FindCurveFile(CurrentCurveNumber().GetNumber());
    m_signalFile->SetKind(FK_EV5);
    m_signalFile->MakeFullPath();

    CPoints points;
    points.ReadFile(m_signalFile->GetFullPath());
    SetPointCount(points.GetCount());

    // With a time step the x values are the sample times, in seconds from the first point's
    // number; without one they stay as read. y and z stay as read.
    std::vector<double> x;
    std::vector<double> y;
    std::vector<double> z;
    points.TakeSamples(x, y, z);
    const double step = channel.GetDelt();
    if (step > 0.0) {
        const double first = channel.GetNfp();
        // For a first point of -10 and a step of 100 microseconds, sample 0 lies at -10 * 100 *
        // 0.000001 = -0.001 s and sample 10 at 0. Computing each time from its index avoids the
        // rounding error that repeated adding would build up.
        for (std::size_t k = 0; k < x.size(); ++k)
            x[k] = (first + static_cast<double>(k)) * step * 0.000001;
    }
    // The vectors are moved, so they must not be used after this line. The base header code leaves
    // samples alone, which allows it to run afterwards.
    file.SetSamples(std::move(x), std::move(y), std::move(z));

    fillHeader();
    file.SetFileName(m_signalFile->GetFileName());
    file.SetPath(m_signalFile->GetPath());
    file.SetSensorAttachment(channel.GetSenatt());
    // Must come after fillHeader, which writes the database name as the test source; in the other
    // order the ASCII mark would be overwritten.
    file.SetTstsrc(GetAsciiTestSource());
}

}  // namespace tq
