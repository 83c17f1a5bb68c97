#include "platform/ui/App.h"

#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <clocale>
#include <iterator>
#include <map>
#include <new>
#include <optional>

#include "platform/print/PrintDialog.h"
#include "platform/print/PrinterSettings.h"
#include "platform/ui/Detail.h"
#include "platform/ui/Failures.h"
#include "platform/ui/MemoryReserve.h"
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
        return detail::GuardedEvent(event, [&] { return QApplication::notify(receiver, event); });
    }
};

// The profile of the process: its values read once, when it is opened, from the settings files into
// a map of our own that answers every read; a write changes the map first and is then written
// through the one settings object and synced at once. Qt's code is not written for a refused
// allocation thrown through it, so the settings object is used only while memory is not short (the
// reserve, when one is held, then meets a refusal inside it); a write made while memory is short is
// kept in the map and written out when the reserve is taken again.
class Profile {
public:
    Profile() { Open(); }

    // (Re)reads the settings files; changes not yet written are dropped.
    void Open() {
        std::unique_ptr<QSettings> settings = Settings();
        std::map<std::string, std::string> values = Read(*settings);
        m_pending.clear();
        m_values.swap(values);
        m_settings.swap(settings);
    }

    const std::string* Find(const std::string& key) const {
        const auto at = m_values.find(key);
        return at == m_values.end() ? nullptr : &at->second;
    }
    // The entries directly under `group`, as stored.
    std::vector<std::string> ChildKeys(const std::string& group) const {
        const std::string prefix = group + '/';
        std::vector<std::string> keys;
        for (auto at = m_values.lower_bound(prefix); at != m_values.end() && at->first.starts_with(prefix); ++at)
            if (at->first.find('/', prefix.size()) == std::string::npos) keys.push_back(at->first.substr(prefix.size()));
        return keys;
    }

    // Set and Remove: a refused allocation leaves the map and the changes to write as they were.
    void Set(const std::string& key, const std::string& value) {
        std::string kept = value;
        m_pending.push_back({key, value});
        try {
            m_values[key] = std::move(kept);
        } catch (...) {
            m_pending.pop_back();
            throw;
        }
    }
    // Replaces the keys under `group` with `entries`, all or nothing: everything that allocates is
    // done before the profile changes.
    void ReplaceGroup(const std::string& group, const std::vector<std::pair<std::string, std::string>>& entries) {
        std::vector<Change> changes;
        changes.reserve(entries.size() + 1);
        changes.push_back({group, std::nullopt});
        for (const auto& [entry, value] : entries) changes.push_back({Key(group, entry), value});
        std::map<std::string, std::string> values = m_values;
        Erase(values, group);
        for (auto at = changes.begin() + 1; at != changes.end(); ++at) values[at->key] = *at->value;
        m_pending.reserve(m_pending.size() + changes.size());
        // Moves into reserved room and a swap: nothing below can fail.
        std::move(changes.begin(), changes.end(), std::back_inserter(m_pending));
        m_values.swap(values);
    }
    // Removes `key` with every key under it.
    void Remove(const std::string& key) {
        const std::string prefix = key + '/';
        m_pending.push_back({key, std::nullopt});
        Erase(m_values, key, prefix);
    }

    // Writes the changes kept and syncs the file; false when it could not be written. While memory
    // is short the changes wait (true): the settings object is not touched.
    bool Flush() {
        if (m_pending.empty()) return true;
        if (MemoryRanShort()) return true;
        bool removed = false;
        for (const Change& change : m_pending) {
            if (change.value) {
                m_settings->setValue(Q(change.key), Q(*change.value));
            } else {
                m_settings->remove(Q(change.key));
                removed = true;
            }
        }
        m_settings->sync();
        if (m_settings->status() != QSettings::NoError) {
            // The object keeps its error: a fresh one tries the changes again at the next write.
            m_settings = Settings();
            return false;
        }
        m_pending.clear();
        // A key removed from the user's file may still have the installation's value. The file is
        // written: memory refused here only leaves that value unread until the profile is opened
        // again.
        if (removed) {
            try {
                std::map<std::string, std::string> values = Read(*m_settings);
                m_values.swap(values);
            } catch (const std::bad_alloc&) {
            }
        }
        return true;
    }

    std::string FileName() const { return S(m_settings->fileName()); }

    // A section's entries are the keys of the section's group.
    static std::string Key(const std::string& group, const std::string& entry) {
        return group.empty() ? entry : group + '/' + entry;
    }

private:
    struct Change {
        std::string key;
        std::optional<std::string> value;  // none: the key and the keys under it removed
    };

    static void Erase(std::map<std::string, std::string>& values, const std::string& key) { Erase(values, key, key + '/'); }
    static void Erase(std::map<std::string, std::string>& values, const std::string& key, const std::string& prefix) {
        values.erase(key);
        for (auto at = values.lower_bound(prefix); at != values.end() && at->first.starts_with(prefix);) at = values.erase(at);
    }
    static std::unique_ptr<QSettings> Settings() {
        return std::make_unique<QSettings>(QStringLiteral("Kelvrane"), QStringLiteral("Torvel"));
    }
    static std::map<std::string, std::string> Read(const QSettings& settings) {
        std::map<std::string, std::string> values;
        for (const QString& key : settings.allKeys()) {
            const QVariant value = settings.value(key);
            // An unquoted comma in a file written by hand makes a list of the text's parts.
            values[S(key)] = S(value.typeId() == QMetaType::QStringList ? value.toStringList().join(QStringLiteral(", "))
                                                                        : value.toString());
        }
        return values;
    }

    std::unique_ptr<QSettings> m_settings;
    std::map<std::string, std::string> m_values;
    std::vector<Change> m_pending;
};

// The one profile of the process, shared by its application objects (made with the first, gone
// with the last).
std::unique_ptr<Profile> g_profile;
int g_profileUsers = 0;
}  // namespace

CWinApp::CWinApp(std::string appName)
    : m_appName(std::move(appName)), m_printer(std::make_unique<print::PrinterSettings>()) {
    // Made now, at the start, before memory can run short.
    if (!g_profile) g_profile = std::make_unique<Profile>();
    ++g_profileUsers;
    g_app = this;
    // What was written while memory was short goes to the file once the reserve is back.
    OnMemoryBack([] {
        if (g_app) g_app->Written();
    });
}

CWinApp::~CWinApp() {
    if (g_app == this) {
        g_app = nullptr;
        OnMemoryBack(nullptr);
    }
    if (--g_profileUsers == 0) g_profile.reset();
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
    const std::string* value = g_profile->Find(Profile::Key(section, entry));
    return value ? *value : defaultValue;
}

bool CWinApp::WriteProfileString(const std::string& section, const std::string& entry,
                                 const std::string& value) {
    g_profile->Set(Profile::Key(section, entry), value);
    return Written();
}

bool CWinApp::Written() {
    if (g_profile->Flush()) return true;
    // Said once a run: the program goes on without the settings file.
    if (!m_profileFailureShown) {
        m_profileFailureShown = true;
        AfxMessageBox("Failure to write file: " + g_profile->FileName() +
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
    g_profile->Remove(Profile::Key(section, entry));
    return Written();
}

bool CWinApp::DeleteProfileSection(const std::string& section) {
    g_profile->Remove(section);
    return Written();
}

bool CWinApp::WriteProfileSection(const std::string& section,
                                  const std::vector<std::pair<std::string, std::string>>& entries) {
    g_profile->ReplaceGroup(section, entries);
    return Written();
}

std::vector<std::string> CWinApp::GetProfileEntries(const std::string& section) const {
    return g_profile->ChildKeys(section);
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
        if (g_profile) g_profile->Open();
        return;
    }
    const QString base = Q(folder);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, base + QStringLiteral("/user"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, base + QStringLiteral("/system"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, base + QStringLiteral("/user"));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, base + QStringLiteral("/system"));
    if (g_profile) g_profile->Open();
}

}  // namespace ui
