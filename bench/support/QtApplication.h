// The one Qt application of a benchmark program that draws widgets, on the offscreen platform.
#pragma once

#include <QtCore/QByteArray>
#include <QtWidgets/QApplication>

namespace benchsupport {

inline void EnsureApplication() {
    if (QApplication::instance()) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

}  // namespace benchsupport
