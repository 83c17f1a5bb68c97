// One QGuiApplication for the tests of a user-interface test program.
#pragma once

#include <QGuiApplication>

namespace testsupport {

inline QGuiApplication& GuiApp() {
    static int argc = 1;
    static char name[] = "torvel-tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    return *app;
}

}  // namespace testsupport
