#include "platform/ui/App.h"

#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>

#include <clocale>

#include "platform/print/PrintDialog.h"
#include "platform/print/PrinterSettings.h"
#include "platform/ui/Detail.h"
#include "platform/ui/Failures.h"
#include "platform/ui/Services.h"
#include "platform/ui/Wnd.h"

namespace ui {

using detail::Q;
using detail::S;

namespace {
CWinApp* g_app = nullptr;

// The Qt application: every event passes its notify, where a failure that escaped the event's
// handler is reported instead of going on into Qt.
class Application final : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        return detail::GuardedEvent([&] { return QApplication::notify(receiver, event); });
    }
};

QSettings Profile() { return QSettings(QStringLiteral("Kelvrane"), QStringLiteral("Torvel")); }

// A section's entries are read from the section's group; a section named like the INI file's
// general section still gets one of its own.
QString Group(const std::string& section) { return Q(section); }
}  // namespace

CWinApp::CWinApp(std::string appName)
    : m_appName(std::move(appName)), m_printer(std::make_unique<print::PrinterSettings>()) {
    g_app = this;
}

CWinApp::~CWinApp() {
    if (g_app == this) g_app = nullptr;
}

int CWinApp::Run() {
    if (!QApplication::instance()) return -1;
    for (;;) {
        try {
            return QApplication::exec();
        } catch (...) {
            // A failure of Qt's own code outside any event (the window system's input, before it
            // becomes an event) leaves the loop: it is told, and the program goes on while its
            // main window is there.
            detail::ReportCurrentException();
            if (!AfxGetMainWnd()) return 1;
        }
    }
}

bool CWinApp::OnCommand(unsigned) { return false; }

bool CWinApp::DoPrintSetup(CWnd* owner) {
    QPrinter printer(QPrinter::HighResolution);
    m_printer->SetUp(printer);
    print::PrintDialogOptions options;
    options.pageRange = false;
    options.selection = false;
    options.setupOnly = true;
    QWidget* parent = owner && owner->GetSafeHwnd() ? owner->GetSafeHwnd()->window() : nullptr;
    if (!print::CurrentPrintDialog().Run(printer, options, parent)) return false;
    m_printer->Keep(printer);
    return true;
}
bool CWinApp::OnUpdateCommand(unsigned, bool*) { return false; }

void CWinApp::InitQt(int& argc, char** argv) {
    if (!QApplication::instance()) new Application(argc, argv);
    // Numbers are never read or written in the user's locale.
    std::setlocale(LC_NUMERIC, "C");
}

std::string CWinApp::GetProfileString(const std::string& section, const std::string& entry,
                                      const std::string& defaultValue) const {
    QSettings settings = Profile();
    settings.beginGroup(Group(section));
    const QVariant value = settings.value(Q(entry));
    if (!value.isValid()) return defaultValue;
    // An unquoted comma in a file written by hand makes a list of the text's parts.
    if (value.typeId() == QMetaType::QStringList) return S(value.toStringList().join(QStringLiteral(", ")));
    return S(value.toString());
}

bool CWinApp::WriteProfileString(const std::string& section, const std::string& entry,
                                 const std::string& value) {
    QSettings settings = Profile();
    settings.beginGroup(Group(section));
    settings.setValue(Q(entry), Q(value));
    settings.endGroup();
    settings.sync();
    return Written(settings);
}

bool CWinApp::Written(QSettings& settings) {
    if (settings.status() == QSettings::NoError) return true;
    // Said once a run: the program goes on without the settings file.
    if (!m_profileFailureShown) {
        m_profileFailureShown = true;
        AfxMessageBox("Failure to write file: " + S(settings.fileName()) +
                          " (the settings cannot be saved there). Settings changed from now on are not kept.",
                      MB_OK | MB_ICONEXCLAMATION);
    }
    return false;
}

int CWinApp::GetProfileInt(const std::string& section, const std::string& entry, int defaultValue) const {
    const std::string text = GetProfileString(section, entry, {});
    if (text.empty()) return defaultValue;
    bool ok = false;
    const int value = Q(text).trimmed().toInt(&ok);
    return ok ? value : defaultValue;
}

bool CWinApp::WriteProfileInt(const std::string& section, const std::string& entry, int value) {
    return WriteProfileString(section, entry, std::to_string(value));
}

bool CWinApp::DeleteProfileEntry(const std::string& section, const std::string& entry) {
    QSettings settings = Profile();
    settings.beginGroup(Group(section));
    settings.remove(Q(entry));
    settings.endGroup();
    settings.sync();
    return Written(settings);
}

bool CWinApp::DeleteProfileSection(const std::string& section) {
    QSettings settings = Profile();
    settings.remove(Group(section));
    settings.sync();
    return Written(settings);
}

std::vector<std::string> CWinApp::GetProfileEntries(const std::string& section) const {
    QSettings settings = Profile();
    settings.beginGroup(Group(section));
    std::vector<std::string> entries;
    for (const QString& key : settings.childKeys()) entries.push_back(S(key));
    return entries;
}

CWinApp* AfxGetApp() { return g_app; }

void SetUpPrinter(QPrinter& printer) {
    if (g_app)
        g_app->GetPrinterSettings().SetUp(printer);
    else
        print::PrinterSettings().SetUp(printer);
}

bool RunPrintDialog(QPrinter& printer, const print::PrintDialogOptions& options, QWidget* owner, bool keepOrientation) {
    if (!print::CurrentPrintDialog().Run(printer, options, owner)) return false;
    if (g_app) g_app->GetPrinterSettings().Keep(printer, keepOrientation);
    return true;
}

void SetProfileFolder(const std::string& folder) {
    if (folder.empty()) {
        // The standard places: ~/.config and /etc/xdg.
        const QString user = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        for (auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
            QSettings::setPath(format, QSettings::UserScope, user);
            QSettings::setPath(format, QSettings::SystemScope, QStringLiteral("/etc/xdg"));
        }
        return;
    }
    const QString base = Q(folder);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, base + QStringLiteral("/user"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, base + QStringLiteral("/system"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, base + QStringLiteral("/user"));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, base + QStringLiteral("/system"));
}

}  // namespace ui
