// The program Torvel.
#include "app/TorvelApp.h"

int main(int argc, char** argv) {
    ui::CWinApp::InitQt(argc, argv);
    CTorvelApp app;
    if (!app.InitInstance()) {
        app.ExitInstance();
        return 1;
    }
    app.Run();
    return app.ExitInstance();
}
