// Runs the entry-source dialog with a scripted user, in a crafted installation: a working directory
// with or without the marker file and a drive table whose folders may hold the store's identifier.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "entry/SourceSelection.h"
#include "platform/os/Drives.h"
#include "res/Resource.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiFixture.h"

namespace testsupport {

class SourceSelectionTest : public UiTest {
protected:
    TempDir tmp;
    std::unique_ptr<os::ScopedDriveTable> drives;

    // The working directory, holding the marker file when asked.
    void Installation(bool marker) {
        const std::string dir = tmp.dir() + "work/";
        std::filesystem::create_directories(dir);
        if (marker) tmp.write("work/" + std::string(tqres::kInstallationMarker), "");
        env.system.workingDirectory = dir;
    }
    // A drive table of the letters; those in `stores` hold the identifier of the store.
    void Drives(const std::string& letters, const std::string& stores) {
        os::DriveTable table;
        for (char letter : letters) {
            const std::string folder = tmp.dir() + "drive-" + std::string(1, letter);
            std::filesystem::create_directories(folder);
            if (stores.find(letter) != std::string::npos) tmp.write("drive-" + std::string(1, letter) + "/uds/IamQUARVtqDriverIdentifier", "");
            table[letter] = folder;
        }
        drives.reset();
        drives = std::make_unique<os::ScopedDriveTable>(table);
    }
    // An in-house installation: marker and store on drive Q.
    void InHouse() {
        Installation(true);
        Drives("Q", "Q");
    }
    std::string Folder(const std::string& name) {
        std::filesystem::create_directories(tmp.path() / name);
        return tmp.dir() + name + "/";
    }
    std::string Setting(const std::string& section, const std::string& entry) {
        return app.GetProfileString(section, entry, "<none>");
    }

    // Runs the dialog; the script acts on it after its start.
    int Run(tqres::CSourceSelection& dlg, std::function<void(tqres::CSourceSelection&)> script) {
        desktop().ExpectDialog([&](ui::CDialog& d) { script(static_cast<tqres::CSourceSelection&>(d)); },
                               IDD_SOURCE_SELECTION);
        return dlg.DoModal();
    }

    static bool Shown(ui::CDialog& d, int id) { return d.GetDlgItem(id)->IsWindowVisible(); }
    static void TypePath(ui::CDialog& d, const std::string& text) {
        d.SetDlgItemText(IDC_SOURCE_PATH, text);
        d.DispatchCommand(IDC_SOURCE_PATH, ui::CBN_EDITCHANGE);
    }
    static std::vector<std::string> BoxEntries(ui::CDialog& d, int id) {
        auto* box = dynamic_cast<ui::CComboBox*>(d.GetDlgItem(id));
        std::vector<std::string> entries;
        for (int i = 0; box && i < box->GetCount(); ++i) entries.push_back(box->GetLBText(i));
        return entries;
    }
};

}  // namespace testsupport
