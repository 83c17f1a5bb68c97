// The fixture of the user-interface tests: a Qt application on the offscreen platform, a recording
// desktop, a fake system, a profile in a private folder, and the application object.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/App.h"
#include "tests/support/Testing.h"

namespace testsupport {

class UiTest : public ::testing::Test {
protected:
    ui::testing::TestEnvironment env;
    // The application, with the program's title.
    ui::CWinApp app{"Torvel"};

    ui::testing::FakeDesktop& desktop() { return env.desktop; }

    // Where a test leaves its rendering of a dialog, for a person to look at.
    static std::string PicturePath(const std::string& name) {
        return std::string(TORVEL_BINARY_DIR) + "/pictures/" + name + ".png";
    }
};

}  // namespace testsupport
