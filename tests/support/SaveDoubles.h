// The document's dialogs and the Save commands' folder chooser as a test answers them: the MHD
// parameters read from a file, every box recorded (recording one takes memory, as showing the real
// box does), the folder given.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/SaveCommands.h"
#include "app/TorvelDoc.h"
#include "records/quarvdb/MHD.h"
#include "signal/File.h"

namespace testsupport::save {

struct Shown {
    std::string text;
    int icon;
};

class Dialogs : public DocumentDialogs {
public:
    std::string mhdPath;
    std::vector<Shown> shown;
    bool RunParameterDialog(MhdList& parameters) override {
        tq::quarvdb::CMHDFile file;
        tq::CFile f;
        f.SetPathAndFileName(mhdPath);
        file.ReadFromFile(f);
        parameters = file.GetRecords();
        return true;
    }
    void ShowMessages(const std::vector<std::string>&) override {}
    void ShowTestSpecification(const std::shared_ptr<tq::CDataAgent>&, const std::shared_ptr<tq::CVehicleTest>&,
                               const std::shared_ptr<tq::CBioTest>&) override {}
    void ShowUdsSpecification(const std::vector<std::shared_ptr<tq::CNSignal>>&) override {}
    void ShowError(const std::string& text) override { shown.push_back({text, kIconError}); }
    void ShowMessage(const std::string& text, int icon) override { shown.push_back({text, icon}); }
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
};

class Chooser : public SaveFolderChooser {
public:
    bool ok = true;
    std::string folder;
    std::string saved;
    std::string offered;
    bool ChooseFolder(const std::string&, const std::string& start, std::string& chosen) override {
        offered = start;
        chosen = folder;
        return ok;
    }
    std::string ReadSavePath() override { return saved; }
    void WriteSavePath(const std::string& f) override { saved = f; }
};

}  // namespace testsupport::save
