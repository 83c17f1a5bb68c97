// The program Torvel.
#include "app/TorvelApp.h"
#include "entry/UsageCount.h"
#include "platform/ui/MemoryReserve.h"

int main(int argc, char** argv) {
    ui::CWinApp::InitQt(argc, argv);
    // Taken before anything else, so that a refused allocation can still be told.
    const ui::MemoryReserve reserve;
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
    // Never waits for a usage count still waiting for the database.
    tqres::CUsageCounter::EndProcess(code);
}
