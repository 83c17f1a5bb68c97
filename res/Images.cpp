/*
 * Registers the compiled-in pictures with Qt on first use and builds resource paths from picture
 * numbers, checking that the picture exists.
 */
#include "res/Images.h"

#include <QtCore/QFile>
#include <QtCore/QString>

// Stays outside namespace res because Q_INIT_RESOURCE declares a function that must be found in
// the global namespace.
static void InitImageResources() { Q_INIT_RESOURCE(images); }

namespace res {

void InitImages() {
    static const bool done = (InitImageResources(), true);
    (void)done;
}

std::string ImagePath(int id) {
    InitImages();
    const QString path = QStringLiteral(":/res/%1.png").arg(id);
    return QFile::exists(path) ? path.toStdString() : std::string();
}

}  // namespace res
