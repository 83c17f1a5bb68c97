// The program Torvel.
#include <cstdio>
#include <cstdlib>

#include "app/TorvelApp.h"
#include "entry/UsageCount.h"

int main(int argc, char** argv) {
    ui::CWinApp::InitQt(argc, argv);
    int code = 1;
    {
        CTorvelApp app;
        if (app.InitInstance()) {
            app.Run();
            code = app.ExitInstance();
        } else {
            app.ExitInstance();
        }
    }
    // A usage count still waiting for the database ends with the process, at once: the exit
    // handlers would tear down what its database client may still be using.
    if (tqres::CUsageCounter::AnyRunning()) {
        std::fflush(nullptr);
        std::_Exit(code);
    }
    return code;
}
