/*
 * Runs a modal folder picker whose tree reads the disk lazily: a folder is listed when its item is
 * first expanded or when SetSelection walks through it. An item carries its path and a filled flag
 * in data roles, and an empty path marks an item that is no folder. OnInitDialog has to find the
 * tree widget first; until then the selection methods return false or an empty item. A selection
 * change updates the OK button and then reaches the Events listener. OnOK stores the choice, and a
 * failure there waits in m_failure until DoModal rethrows it after the dialog has closed.
 */
#include "platform/ui/FolderBrowser.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QTreeWidget>

#include <utility>

#include "platform/ui/Detail.h"
#include "platform/ui/Failures.h"

namespace ui {

using detail::Q;
using detail::S;

namespace {
constexpr ControlTemplate kBrowserControls[] = {
    {IDC_FOLDER_TITLE, ControlKind::Static, 7, 7, 216, 18, "", cs::NoPrefix},
    {IDC_FOLDER_TREE, ControlKind::Tree, 7, 28, 216, 140, "", cs::Border},
    {IDC_FOLDER_STATUS, ControlKind::Static, 7, 172, 216, 18, "", cs::NoPrefix},
    {IDOK, ControlKind::PushButton, 117, 195, 50, 14, "OK", cs::Default},
    {IDCANCEL, ControlKind::PushButton, 173, 195, 50, 14, "Cancel"},
};

constexpr DialogTemplate kBrowser{IDD_FOLDER_BROWSER, "Browse For Folder", 230, 216,
                                  ds::ModalFrame | ds::Caption | ds::SysMenu, "MS Shell Dlg", 8,
                                  kBrowserControls};

constexpr int kPathRole = Qt::UserRole;
constexpr int kFilledRole = Qt::UserRole + 1;

// The item has no parent yet; the tree or item it is added to takes ownership. A folder shows its
// expand arrow before its children are known, since expanding it is what makes Fill read them.
QTreeWidgetItem* NewItem(const QString& name, const QString& path) {
    auto* item = new QTreeWidgetItem(QStringList{name});
    item->setData(0, kPathRole, path);
    item->setData(0, kFilledRole, false);
    item->setChildIndicatorPolicy(path.isEmpty() ? QTreeWidgetItem::DontShowIndicatorWhenChildless
                                                 : QTreeWidgetItem::ShowIndicator);
    return item;
}

// Adds the folders inside an item's folder, once.
void Fill(QTreeWidgetItem* item) {
    if (!item || item->data(0, kFilledRole).toBool()) return;
    // Set before the listing, so an empty or unreadable folder is read just once. A folder created
    // later does not show up under an item already filled.
    item->setData(0, kFilledRole, true);
    const QString path = item->data(0, kPathRole).toString();
    if (path.isEmpty()) return;
    // Without QDir::Hidden, hidden folders are left out, so SetSelection on a path through one
    // stops at its parent and returns false.
    const QFileInfoList folders =
        QDir(path).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& f : folders) item->addChild(NewItem(f.fileName(), f.absoluteFilePath()));
    item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

// The added slash keeps "/home/anna" from counting as inside "/home/ann". The root needs its own
// case, as "/" plus "/" would give "//", which no cleaned path starts with.
bool IsInside(const QString& path, const QString& folder) {
    if (folder == QLatin1String("/")) return path.startsWith('/');
    return path == folder || path.startsWith(folder + '/');
}
}  // namespace

struct CFolderBrowserDlg::Tree {
    QTreeWidget* tree = nullptr;
};

CFolderBrowserDlg::CFolderBrowserDlg(CWnd* owner, const std::string& title, UINT flags,
                                     const std::string& root, Events* events)
    : CDialog(kBrowser, owner),
      m_title(title),
      m_flags(flags),
      m_root(root),
      m_events(events),
      m_tree(std::make_unique<Tree>()) {}

CFolderBrowserDlg::~CFolderBrowserDlg() = default;

bool CFolderBrowserDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_FOLDER_TITLE, m_title);
    if (CWnd* status = GetDlgItem(IDC_FOLDER_STATUS)) status->ShowWindow((m_flags & BIF_STATUSTEXT) ? SW_SHOW : SW_HIDE);
    CWnd* treeWnd = GetDlgItem(IDC_FOLDER_TREE);
    auto* tree = treeWnd ? qobject_cast<QTreeWidget*>(treeWnd->GetSafeHwnd()) : nullptr;
    m_tree->tree = tree;
    if (!tree) return true;

    if (m_root.empty()) {
        QTreeWidgetItem* top = NewItem(QStringLiteral("Computer"), QString());
        top->addChild(NewItem(QStringLiteral("Home"), QDir::homePath()));
        // SetSelection finds these two by position: Home must stay child 0 and File System child
        // 1.
        top->addChild(NewItem(QStringLiteral("File System"), QStringLiteral("/")));
        top->setData(0, kFilledRole, true);
        tree->addTopLevelItem(top);
        top->setExpanded(true);
    } else {
        const QString root = QDir::cleanPath(QFileInfo(Q(m_root)).absoluteFilePath());
        QTreeWidgetItem* top = NewItem(QFileInfo(root).fileName().isEmpty() ? root : QFileInfo(root).fileName(), root);
        tree->addTopLevelItem(top);
        Fill(top);
        top->setExpanded(true);
    }
    {
        const QSignalBlocker block(tree);
        tree->setCurrentItem(tree->topLevelItem(0));
    }
    // The selection above was silent, so the button is set by hand. With BIF_RETURNONLYFSDIRS and
    // no root, "Computer" is selected and OK starts disabled.
    if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(CanConfirm());
    QObject::connect(tree, &QTreeWidget::itemExpanded, tree, [](QTreeWidgetItem* item) { Fill(item); });
    QObject::connect(tree, &QTreeWidget::currentItemChanged, tree,
                     [this] { detail::Guarded([this] { SelectionChanged(); }); });
    if (m_events) m_events->OnInit();
    return true;
}

void CFolderBrowserDlg::SelectionChanged() {
    if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(CanConfirm());
    if (m_events) m_events->OnSelChanged(GetSelectedItem());
}

// Picks a starting item, then matches the rest of the path name by name, case-sensitively. With
// home "/home/ann", "/home/ann/docs/x" starts at Home with "docs/x" left, while "/usr/lib" starts
// at File System with "usr/lib". If a part is missing, the last item reached is selected and the
// result is false.
bool CFolderBrowserDlg::SetSelection(const std::string& path) {
    QTreeWidget* tree = m_tree->tree;
    if (!tree || path.empty() || tree->topLevelItemCount() == 0) return false;
    const QString target = QDir::cleanPath(QFileInfo(Q(path)).absoluteFilePath());
    QTreeWidgetItem* item = nullptr;
    if (m_root.empty()) {
        QTreeWidgetItem* top = tree->topLevelItem(0);
        const QString home = QDir::homePath();
        item = IsInside(target, home) ? top->child(0) : top->child(1);
    } else {
        item = tree->topLevelItem(0);
        if (!IsInside(target, item->data(0, kPathRole).toString())) return false;
    }
    const QString start = item->data(0, kPathRole).toString();
    const QString rest = target.mid(start == QLatin1String("/") ? 1 : start.size() + 1);
    bool complete = true;
    for (const QString& part : rest.split('/', Qt::SkipEmptyParts)) {
        Fill(item);
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; i < item->childCount() && !next; ++i)
            if (item->child(i)->text(0) == part) next = item->child(i);
        if (!next) {
            complete = false;
            break;
        }
        item->setExpanded(true);
        item = next;
    }
    tree->setCurrentItem(item);
    tree->scrollToItem(item);
    return complete;
}

void CFolderBrowserDlg::SetStatusText(const std::string& text) { SetDlgItemText(IDC_FOLDER_STATUS, text); }

std::string CFolderBrowserDlg::GetStatusText() const { return GetDlgItemText(IDC_FOLDER_STATUS); }

FolderItem CFolderBrowserDlg::GetSelectedItem() const {
    QTreeWidget* tree = m_tree->tree;
    QTreeWidgetItem* item = tree ? tree->currentItem() : nullptr;
    if (!item) return {};
    return {S(item->text(0)), S(item->data(0, kPathRole).toString())};
}

bool CFolderBrowserDlg::CanConfirm() const {
    QTreeWidget* tree = m_tree->tree;
    if (!tree || !tree->currentItem()) return false;
    return !(m_flags & BIF_RETURNONLYFSDIRS) || GetSelectedItem().HasPath();
}

int CFolderBrowserDlg::DoModal() {
    m_failure = nullptr;
    const int result = CDialog::DoModal();
    // Thrown here, after the modal loop, because Qt does not support exceptions passing through
    // its event handlers.
    if (m_failure) std::rethrow_exception(std::exchange(m_failure, nullptr));
    return result;
}

void CFolderBrowserDlg::OnOK() {
    try {
        // Leaves the dialog open when the selected item cannot be confirmed, and m_chosen as it
        // was.
        if (!CanConfirm()) return;
        m_chosen = GetSelectedItem();
    } catch (...) {
        // The choice cannot be taken: the picker closes and its caller's command fails, changing
        // nothing, rather than the command being told failed while the picker stays open.
        m_failure = std::current_exception();
        EndDialog(IDCANCEL);
        return;
    }
    EndDialog(IDOK);
}

}  // namespace ui
