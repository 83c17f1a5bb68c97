// The three Save commands of the document's computed channels: New UDS Files, New ASCII X-Y Files
// and New EV5 File, each into a folder the user chooses (remembered as "Settings"/"SavePath").
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "app/TorvelDoc.h"

namespace tq::veh {
class CInstrumentation;
}
namespace tq::bio {
class CInstrumentation;
}

// What the Save commands ask of the program: the folder browser and the profile.
class SaveFolderChooser {
public:
    virtual ~SaveFolderChooser();
    // Runs the folder browser with the title, opened at `start` when not empty. False when
    // cancelled; true with the chosen folder's path, empty for an item that is no folder.
    virtual bool ChooseFolder(const std::string& title, const std::string& start, std::string& folder) = 0;
    virtual std::string ReadSavePath() = 0;
    virtual void WriteSavePath(const std::string& folder) = 0;
};

// The local date in the pattern of std::put_time ("%m%d%Y" gives 12162026).
std::string FormatCurrentDate(const std::string& pattern);

// The base of the output file names: "v" or "b" + the test number when it is 1 to 99999, else
// TSTREF, else today's date; empty for a document of any other source type. Throws the test's
// error when it has no test record.
std::string SaveBaseName(const CTorvelDoc& document);
// A base name that keeps every file inside the chosen folder: not empty, not "." or "..", no "/",
// "\" and no control character.
bool IsUsableBaseName(const std::string& base);

std::vector<std::shared_ptr<tq::veh::CInstrumentation>> BuildVehicleInstrumentation(CTorvelDoc::RowList rows);
std::vector<std::shared_ptr<tq::bio::CInstrumentation>> BuildBioInstrumentation(CTorvelDoc::RowList rows);
// Drops every record whose curve number is greater than the old curve total.
template <class List>
void RemoveComputedInstrumentation(List& records, int oldTotal) {
    std::erase_if(records, [oldTotal](const auto& record) { return record->GetCurno() > oldTotal; });
}

class CSaveCommands {
public:
    CSaveCommands(CTorvelDoc& document, SaveFolderChooser& chooser);

    // Asks for the folder and makes the base name; false (after its message) when either is
    // unusable or the browser was cancelled.
    bool PrepareSavePath(const std::string& title, std::string& folder, std::string& base);

    void SaveNewUdsFiles();
    void SaveNewAsciiXyFiles();
    void SaveNewEv5File();

private:
    void Message(const std::string& text, int icon);
    // The box of one row not written: the failure's own text, a file that could not be made named
    // with its reason; path() gives the row's file.
    template <class Path>
    void TellRowFailure(const std::exception_ptr& failure, Path path);
    // One signal file per computed row; write(row, path) writes one.
    template <class Write>
    void SaveComputedRows(const std::string& title, const std::string& infix, Write write);

    CTorvelDoc& m_document;
    SaveFolderChooser& m_chooser;
};

// The program's folder chooser: the folder browser CDestination owned by the main window (browse
// flags 5, the saved folder as its start folder) and the application profile's "Settings"/"SavePath".
class CSaveFolderBrowser : public SaveFolderChooser {
public:
    bool ChooseFolder(const std::string& title, const std::string& start, std::string& folder) override;
    std::string ReadSavePath() override;
    void WriteSavePath(const std::string& folder) override;
};
