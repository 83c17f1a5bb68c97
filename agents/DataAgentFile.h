// The data agent of local files: a test from an EV5 or EV5 Extension file in a folder, its channels
// from ASCII point files (the curve number in the extension) or UDS-1992 files beside it, and for a
// vehicle test the intrusion points of an IP5 file. A file or folder not given by a set-up call is
// looked for in the signal-file store (drive Q:, mapped through the drive table). No test lists,
// code tables, values or media.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "agents/DataAgent.h"

namespace tq {

class CFile;
class CInstrumentation;

class CDataAgentFile : public CDataAgent {
public:
    // Shown the text of an IP5 file that could not be read; the test load goes on.
    using Notifier = std::function<void(const std::string& text)>;

    CDataAgentFile();
    ~CDataAgentFile() override;

    // The folder of the test file and its kind (5 EV5, 24 EV5 Extension, 22 XML, 23 zip). Kind 200
    // (no kind) answers false and changes nothing, error text included. A folder that does not
    // exist answers false with the file reference's text.
    bool SetTestFile(const std::string& folder, int kind);
    // The folder of the signal files and their kind (1 to 5 point files, 21 UDS-1992), as above.
    bool SetSignalFile(const std::string& folder, int kind);
    // The folder of the IP5 file of a vehicle test; without this call no IP5 file is read.
    bool SetIP5File(const std::string& folder);
    // A zip archive as the test file; both files are then taken as given.
    bool SetZipFile(const std::string& fullPath);

    // Receives the message of a failed IP5 file; none installed drops it.
    void SetNotifier(Notifier notifier) { m_notifier = std::move(notifier); }

    bool LoadTestInto(CTestType& test) override;
    bool LoadTest(int databaseKind) override;
    // No lists: false, error text unchanged.
    bool LoadSelection(int databaseKind) override;
    bool LoadSelectionSpare(int databaseKind) override;
    // The base operation, then false.
    bool LoadCodes(int codeId, int databaseKind) override;
    bool LoadValues(int valueKind) override;

    // The current curve from its point file or UDS-1992 file.
    void LoadBioCurve(CUDSFile& file) override;
    void LoadComCurve(CUDSFile& file) override;
    void LoadVehCurve(CUDSFile& file) override;

    std::shared_ptr<CFile> GetTestFile() const { return m_testFile; }
    std::shared_ptr<CFile> GetSignalFile() const { return m_signalFile; }

private:
    // Loads the current test of the current kind into the agent's aggregate; throws on failure.
    void LoadCurrentTest();
    void LoadTestFile(bool extension);
    void NameSignalFiles();
    void ReadIntrusions();
    // Places the signal folder and checks its kind.
    void PlaceSignalFolder();
    void LoadUdsCurve(CUDSFile& file, const CInstrumentation& channel);
    // The channel from its UDS-1992 file, or from its point file with the header written by
    // `fillHeader` (the base operation of the kind).
    void LoadChannel(CUDSFile& file, const CInstrumentation& channel,
                     const std::function<void()>& fillHeader);
    void LoadPointCurve(CUDSFile& file, const CInstrumentation& channel,
                        const std::function<void()>& fillHeader);
    // Answers false with the failure's text composed as a failed test load.
    bool FailLoad(const std::string& reason);

    int m_testPlacement = 2;
    int m_signalPlacement = 2;
    std::shared_ptr<CFile> m_testFile;
    std::shared_ptr<CFile> m_signalFile;
    std::shared_ptr<CFile> m_ip5File;
    Notifier m_notifier;
};

}  // namespace tq
