#include "platform/ui/Dialog.h"

#include <QtCore/QEventLoop>
#include <QtGui/QFontMetricsF>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "platform/ui/ControlKinds.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Detail.h"
#include "platform/ui/Failures.h"
#include "platform/ui/Services.h"

namespace ui {

using detail::Q;
using detail::S;

namespace {

std::vector<CDialog*>& ModalStack() {
    static std::vector<CDialog*> stack;
    return stack;
}

}  // namespace

namespace detail {

namespace {
// The stand-ins of the Windows dialog faces.
QString FontFamily(const char* face) {
    const QString f = face ? QString::fromLatin1(face) : QString();
    if (f.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0) return QStringLiteral("Liberation Serif");
    if (f.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0) return QStringLiteral("Liberation Mono");
    return QStringLiteral("Liberation Sans");
}
}  // namespace

QFont DialogFont(const DialogTemplate& t) {
    QFont font(FontFamily(t.font));
    font.setPixelSize((t.pointSize * 96 + 36) / 72);
    return font;
}

DialogUnits UnitsOf(const DialogTemplate& t) {
    // One measure per face and size (the fonts do not change while the program runs).
    static std::map<std::pair<std::string, int>, DialogUnits> measured;
    const auto key = std::make_pair(std::string(t.font ? t.font : ""), t.pointSize);
    const auto it = measured.find(key);
    if (it != measured.end()) return it->second;
    const QFontMetricsF metrics(DialogFont(t));
    const double average =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52.0;
    DialogUnits units;
    if (average > 0 && metrics.height() > 0) units = {average / 4.0, std::ceil(metrics.height()) / 8.0};
    return measured[key] = units;
}

}  // namespace detail

// The dialog's window: a QDialog that hands Enter, Esc, the close box and size changes to the
// dialog object.
class DialogWidget : public QDialog {
public:
    DialogWidget(CDialog* dialog, QWidget* parent, Qt::WindowFlags flags)
        : QDialog(parent, flags), m_dialog(dialog) {}

    QEventLoop* loop = nullptr;
    bool sizingActive = false;
    bool resizable = false;

    void startSizing() {
        m_prev = geometry();
        // The frame the window was measured with while it was built: the outer sizes the dialog
        // keeps (its initial size as the minimum) count this frame, even when the window system
        // gives the shown window another one.
        const QRect frame = detail::OuterRect(this);
        m_frameExtra = QSize(frame.width() - m_prev.width(), frame.height() - m_prev.height());
        m_havePrev = true;
        sizingActive = true;
        applyConstraints();
    }

    void applyConstraints() {
        if (!resizable) return;
        MINMAXINFO info;
        constexpr int kLarge = QWIDGETSIZE_MAX;
        info.ptMaxSize = {kLarge, kLarge};
        info.ptMaxTrackSize = {kLarge, kLarge};
        info.ptMinTrackSize = {0, 0};
        detail::Guarded([&] { m_dialog->OnGetMinMaxInfo(&info); });
        const int extraW = m_frameExtra.width(), extraH = m_frameExtra.height();
        const int maxW = std::min(info.ptMaxTrackSize.x, info.ptMaxSize.x);
        const int maxH = std::min(info.ptMaxTrackSize.y, info.ptMaxSize.y);
        setMinimumSize(std::max(0, info.ptMinTrackSize.x - extraW), std::max(0, info.ptMinTrackSize.y - extraH));
        setMaximumSize(maxW >= kLarge ? kLarge : std::max(0, maxW - extraW),
                       maxH >= kLarge ? kLarge : std::max(0, maxH - extraH));
    }

protected:
    void reject() override { m_dialog->DispatchCommand(IDCANCEL, BN_CLICKED); }
    void accept() override { m_dialog->DispatchCommand(IDOK, BN_CLICKED); }

    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        // An ended dialog still on the screen (its hiding failed) answers its close box too.
        if (!m_dialog->HasEnded() || isVisible()) m_dialog->DispatchCommand(IDCANCEL, BN_CLICKED);
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            // A dialog inside another window (a page) leaves Esc and Enter to the window it is in.
            if (!isWindow() && (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return ||
                                event->key() == Qt::Key_Enter)) {
                event->ignore();
                return;
            }
            if (event->key() == Qt::Key_Escape) {
                m_dialog->DispatchCommand(IDCANCEL, BN_CLICKED);
                return;
            }
            if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
                // The focused push button, else this dialog's default button (not one of a page
                // inside it), else IDOK.
                if (auto* focused = qobject_cast<QPushButton*>(focusWidget())) {
                    focused->click();
                    return;
                }
                for (QPushButton* b : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
                    if (b->isDefault() && b->isEnabled() && b->isVisible()) {
                        b->click();
                        return;
                    }
                }
                m_dialog->DispatchCommand(IDOK, BN_CLICKED);
                return;
            }
        }
        QDialog::keyPressEvent(event);
    }

    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        const QRect frame = frameGeometry(), client = geometry();
        if (frame != client)
            detail::KnownFrameMargins() = QMargins(client.left() - frame.left(), client.top() - frame.top(),
                                                   frame.right() - client.right(), frame.bottom() - client.bottom());
    }

    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange) m_stateChanged = true;
        QDialog::changeEvent(event);
    }

    void moveEvent(QMoveEvent* event) override {
        QDialog::moveEvent(event);
        // A move alone is no resize; remember where the edges are now.
        if (m_havePrev && !m_pending && geometry().size() == m_prev.size()) m_prev = geometry();
    }

    void resizeEvent(QResizeEvent* event) override {
        QDialog::resizeEvent(event);
        if (!sizingActive) return;
        // Qt may report the new size before the new position of the same change: the change is
        // looked at once both have arrived.
        const bool special = isMaximized() || isMinimized() || m_wasMaximized || m_stateChanged;
        m_pendingNoDrag |= special || detail::CodeResizeDepth() > 0 || !m_havePrev || !isVisible();
        if (m_pending) return;
        m_pending = true;
        QMetaObject::invokeMethod(this, [this] { sizeChanged(); }, Qt::QueuedConnection);
    }

private:
    void sizeChanged() {
        m_pending = false;
        const QRect now = geometry();
        UINT edge = 0;
        if (!m_pendingNoDrag && now.size() != m_prev.size()) {
            // Qt reports no sizing edge: it is worked out from which edges moved.
            const bool l = now.left() != m_prev.left(), r = now.right() != m_prev.right();
            const bool t = now.top() != m_prev.top(), b = now.bottom() != m_prev.bottom();
            const int h = r ? 2 : l ? 1 : 0;  // 1 left, 2 right
            const int v = b ? 2 : t ? 1 : 0;  // 1 top, 2 bottom
            static constexpr UINT kEdges[3][3] = {
                {0, WMSZ_TOP, WMSZ_BOTTOM},
                {WMSZ_LEFT, WMSZ_TOPLEFT, WMSZ_BOTTOMLEFT},
                {WMSZ_RIGHT, WMSZ_TOPRIGHT, WMSZ_BOTTOMRIGHT},
            };
            edge = kEdges[h][v];
        }
        const QRect f = frameGeometry();
        CRect outer{f.left(), f.top(), f.left() + f.width(), f.top() + f.height()};
        if (edge) detail::Guarded([&] { m_dialog->OnSizing(edge, &outer); });
        const UINT type = isMaximized() ? SIZE_MAXIMIZED : isMinimized() ? SIZE_MINIMIZED : SIZE_RESTORED;
        detail::Guarded([&] { m_dialog->OnSize(type, now.width(), now.height()); });
        m_prev = now;
        m_havePrev = true;
        m_stateChanged = false;
        m_pendingNoDrag = false;
        m_wasMaximized = isMaximized();
        applyConstraints();
    }

private:
    CDialog* m_dialog;
    QRect m_prev;
    QSize m_frameExtra;
    bool m_havePrev = false;
    bool m_stateChanged = false;
    bool m_wasMaximized = false;
    bool m_pending = false;
    bool m_pendingNoDrag = false;
};

struct CDialog::Window {
    QPointer<DialogWidget> widget;
};

CDialog::CDialog(const DialogTemplate& dialogTemplate, CWnd* parent)
    : m_template(&dialogTemplate), m_parentWnd(parent) {}

CDialog::~CDialog() { Destroy(); }

CDialog* CDialog::ActiveModal() { return ModalStack().empty() ? nullptr : ModalStack().back(); }

void CDialog::RegisterItem(int id, CWnd* wnd) { m_items[id] = wnd; }

void CDialog::UnregisterItem(int id, CWnd* wnd) {
    const auto it = m_items.find(id);
    if (it != m_items.end() && it->second == wnd) m_items.erase(it);
}

CWnd* CDialog::GetDlgItem(int id) const {
    const auto it = m_items.find(id);
    return it == m_items.end() ? nullptr : it->second;
}

bool CDialog::Build(QWidget* parentWidget, bool child) {
    if (!QApplication::instance()) return false;
    const DialogTemplate& t = *m_template;

    Qt::WindowFlags flags = child ? Qt::Widget : Qt::Dialog | Qt::CustomizeWindowHint;
    if (!child) {
        if (t.style & ds::Caption) flags |= Qt::WindowTitleHint;
        if (t.style & ds::SysMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (t.style & ds::MinimizeBox) flags |= Qt::WindowMinimizeButtonHint;
        if (t.style & ds::MaximizeBox) flags |= Qt::WindowMaximizeButtonHint;
        if (t.style & ds::SystemModal) flags |= Qt::WindowStaysOnTopHint;
    }
    // The window is held from the moment it exists, so that a build that fails part way is taken
    // away by Destroy.
    m_window = std::make_unique<Window>();
    auto* w = new DialogWidget(this, parentWidget, flags);
    m_window->widget = w;
    // QDialog makes a widget without a window type a window of its own: a dialog inside another
    // window is turned back into a plain child.
    // It stays at the top left of its parent, where QDialog would otherwise centre it when shown.
    if (child) {
        w->setWindowFlags(Qt::Widget);
        w->move(0, 0);
    }
    w->setModal(false);
    w->setSizeGripEnabled(false);
    w->setWindowTitle(t.caption ? Q(t.caption) : QString());
    w->setFont(detail::DialogFont(t));
    const detail::DialogUnits units = detail::UnitsOf(t);
    w->resize(units.X(t.cx), units.Y(t.cy));
    Attach(w, 0, m_parentWnd);

    // Each control comes from the factory of its kind, in template order.
    QButtonGroup* radioGroup = nullptr;
    const ControlTemplate* previous = nullptr;
    for (const ControlTemplate& c : t.controls) {
        const ControlKindInfo* kind = FindControlKind(c.kind);
        if (!kind) return false;
        // A control with the Group style starts a new group: the radio buttons before it are closed.
        if (c.style & cs::Group) radioGroup = nullptr;
        ControlSite site(*this, w, c, previous, radioGroup);
        std::unique_ptr<CWnd> wrapper = kind->create(site);
        previous = &c;
        if (!wrapper || !wrapper->GetSafeHwnd()) return false;
        // Owned before it is listed: a list that fails to grow never holds a control that is gone.
        CWnd* item = wrapper.get();
        m_ownedItems.push_back(std::move(wrapper));
        if (c.id != -1 && c.id != 0xffff) {
            m_items[c.id] = item;
            m_order.push_back(c.id);
        }
    }
    w->resizable = (t.style & ds::Resizable) != 0;
    if (!w->resizable && !child) w->setFixedSize(w->size());
    // The native window exists from the start, so that its frame counts in the window rectangle
    // while OnInitDialog runs, as far as the platform knows it before the window is shown.
    if (!child) w->winId();
    return true;
}

void CDialog::Destroy() noexcept {
    // Objects that took over a control hear that its window is gone (they may delete themselves).
    // They are marked in the dialog's own table of items, so that nothing is allocated here: the
    // teardown also runs from the destructor.
    std::map<int, CWnd*> items = std::move(m_items);
    m_items.clear();
    for (auto& [id, wnd] : items) {
        if (!wnd) continue;
        const bool owned = std::any_of(m_ownedItems.begin(), m_ownedItems.end(),
                                       [w = wnd](const auto& item) { return item.get() == w; });
        const bool takenOver = wnd->GetSafeHwnd() && !owned;
        wnd->Detach();
        if (!takenOver) wnd = nullptr;
    }
    m_order.clear();
    m_ownedItems.clear();
    // The window leaves the dialog before it is deleted: a deletion that fails part way (Qt
    // allocates in its widgets' destructors) is never tried again on what it left.
    if (const std::unique_ptr<Window> window = std::move(m_window)) {
        try {
            delete window->widget.data();
        } catch (...) {
            // The half-deleted widget is left as it is; the dialog has ended with its result.
        }
    }
    Detach();
    for (const auto& [id, wnd] : items)
        if (wnd) wnd->PostNcDestroy();
}

void CDialog::SetDefaultFocus() {
    for (const ControlTemplate& c : m_template->controls) {
        if (!IsTabStop(c)) continue;
        CWnd* wnd = GetDlgItem(c.id);
        if (!wnd || !wnd->IsWindowEnabled() || !wnd->IsWindowVisible()) continue;
        // As the dialog manager does, an edit that gets the focus this way has its text selected.
        if (auto* edit = dynamic_cast<CEdit*>(wnd)) edit->SetSel(0, -1);
        wnd->SetFocus();
        return;
    }
}

namespace {

// The dialog's place on the modal stack while it runs, given up however the run ends.
class ModalEntry {
public:
    explicit ModalEntry(CDialog* dialog) : m_dialog(dialog) { ModalStack().push_back(dialog); }
    ~ModalEntry() {
        auto& stack = ModalStack();
        const auto it = std::find(stack.begin(), stack.end(), m_dialog);
        if (it != stack.end()) stack.erase(it);
    }
    ModalEntry(const ModalEntry&) = delete;
    ModalEntry& operator=(const ModalEntry&) = delete;

private:
    CDialog* m_dialog;
};

}  // namespace

int CDialog::DoModal() {
    CWnd* owner = m_parentWnd ? m_parentWnd : ActiveModal() ? ActiveModal() : AfxGetMainWnd();
    m_ended = false;
    m_result = IDCANCEL;
    if (!Build(detail::TopLevelOf(owner), false)) {
        Destroy();
        return -1;
    }
    m_running = true;
    try {
        ModalEntry entry(this);
        RunModalLoop();
    } catch (...) {
        // A failure that left the loop (or the script that ran in its place) ends the dialog,
        // takes its window away and fails the command that opened it.
        EndAfterFailure();
        m_running = false;
        Destroy();
        throw;
    }
    Destroy();
    m_running = false;
    return m_result;
}

void CDialog::RunModalLoop() {
    DialogWidget* w = m_window->widget;
    bool defaultFocus = true;
    try {
        defaultFocus = OnInitDialog();
    } catch (...) {
        detail::ReportCurrentException();
        EndDialog(IDCANCEL);
    }
    if (m_ended) return;
    if (defaultFocus) SetDefaultFocus();
    {
        detail::CodeResize byCode;
        CenterWindow();
    }
    w->startSizing();
    if (CurrentDesktop().RunModal(*this)) {
        // The script left the dialog open: it ends here, so that nothing waits.
        if (!m_ended) EndDialog(IDCANCEL);
        return;
    }
    w->setWindowModality(Qt::ApplicationModal);
    {
        detail::CodeResize byCode;
        w->show();
    }
    w->raise();
    w->activateWindow();
    QEventLoop loop;
    // The widget knows the loop only while it runs.
    struct LoopLink {
        QPointer<DialogWidget> widget;
        ~LoopLink() {
            if (widget) widget->loop = nullptr;
        }
    } link{w};
    w->loop = &loop;
    if (!m_ended) loop.exec(QEventLoop::DialogExec);
}

void CDialog::EndAfterFailure() noexcept {
    m_result = IDCANCEL;
    m_ended = true;
    if (!m_window || !m_window->widget) return;
    DialogWidget* w = m_window->widget;
    if (w->loop) w->loop->quit();
    try {
        w->hide();
    } catch (...) {
        // The window goes with the dialog's widgets at once.
    }
}

bool CDialog::Create(CWnd* parent) {
    m_parentWnd = parent;
    if (!Build(parent ? parent->GetSafeHwnd() : nullptr, true)) {
        Destroy();
        return false;
    }
    bool ok = true;
    try {
        OnInitDialog();
    } catch (...) {
        detail::ReportCurrentException();
        ok = false;
    }
    m_window->widget->show();
    return ok;
}

void CDialog::DestroyWindow() {
    if (m_running) return;  // a modal dialog's window goes when its run ends
    Destroy();
}

void CDialog::EndDialog(int result) {
    m_result = result;
    m_ended = true;
    if (!m_window || !m_window->widget) return;
    DialogWidget* w = m_window->widget;
    // The loop is told to quit before the window is hidden: hiding may fail (Qt allocates there),
    // and the dialog ends all the same when its loop returns. Such a failure is no failure of the
    // dialog's end nor of the command that runs it: the window goes with the dialog's teardown,
    // and until then an ended dialog still on the screen answers its buttons.
    if (w->loop) w->loop->quit();
    try {
        w->hide();
    } catch (...) {
    }
}

bool CDialog::AnswersCommands() const {
    if (!m_ended || !m_running) return true;
    // An ended dialog that is still on the screen (hiding it failed) answers its buttons.
    const QWidget* w = m_window ? m_window->widget.data() : nullptr;
    return w && (w->isVisible() || (w->windowHandle() && w->windowHandle()->isVisible()));
}

double CDialog::HorizontalUnitScale() const {
    return detail::UnitsOf(*m_template).x / detail::DialogUnits::kDrawnX;
}

bool CDialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CDialog::OnOK() {
    if (UpdateData(true)) EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

bool CDialog::OnCommand(UINT id, UINT code) {
    const auto it = m_commands.find({id, code});
    if (it != m_commands.end() && it->second) {
        const auto handler = it->second;  // the handler may remap itself
        handler();
        return true;
    }
    if (code == BN_CLICKED && static_cast<int>(id) == IDOK) {
        OnOK();
        return true;
    }
    if (code == BN_CLICKED && static_cast<int>(id) == IDCANCEL) {
        OnCancel();
        return true;
    }
    return false;
}

void CDialog::MapCommand(UINT id, UINT code, std::function<void()> handler) {
    m_commands[{id, code}] = std::move(handler);
}

bool CDialog::OnNotify(NMHDR* info, long* result) {
    const auto it = m_notifies.find({info->idFrom, info->code});
    if (it == m_notifies.end() || !it->second) return false;
    const auto handler = it->second;
    *result = handler(info);
    return true;
}

void CDialog::MapNotify(int id, UINT code, std::function<long(NMHDR*)> handler) {
    m_notifies[{id, code}] = std::move(handler);
}

long CDialog::DispatchNotify(NMHDR* info) {
    if (!AnswersCommands()) return 0;
    long result = 0;
    detail::Guarded([&] { OnNotify(info, &result); });
    return result;
}

void CDialog::DispatchCommand(UINT id, UINT code) {
    if (!AnswersCommands()) return;
    detail::Guarded([&] { OnCommand(id, code); });
}

bool CDialog::UpdateData(bool saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return true;
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::SetDlgItemText(int id, const std::string& text) {
    if (CWnd* w = GetDlgItem(id)) w->SetWindowText(text);
}

std::string CDialog::GetDlgItemText(int id) const {
    CWnd* w = GetDlgItem(id);
    return w ? w->GetWindowText() : std::string();
}

void CDialog::CheckDlgButton(int id, int state) {
    if (auto* b = dynamic_cast<CButton*>(GetDlgItem(id))) b->SetCheck(state);
}

void CDialog::SetDlgItemInt(int id, UINT value, bool isSigned) {
    SetDlgItemText(id, isSigned ? std::to_string(static_cast<int>(value)) : std::to_string(value));
}

int CDialog::IsDlgButtonChecked(int id) const {
    auto* b = dynamic_cast<CButton*>(GetDlgItem(id));
    return b ? b->GetCheck() : BST_UNCHECKED;
}

void CDialog::CheckRadioButton(int firstId, int lastId, int checkId) {
    for (int id : m_order)
        if (id >= firstId && id <= lastId) CheckDlgButton(id, id == checkId ? BST_CHECKED : BST_UNCHECKED);
}

int CDialog::GetCheckedRadioButton(int firstId, int lastId) const {
    for (int id : m_order)
        if (id >= firstId && id <= lastId && IsDlgButtonChecked(id) == BST_CHECKED) return id;
    return 0;
}

void CDialog::GotoDlgCtrl(CWnd* control) {
    if (control) control->SetFocus();
}

// --- data exchange

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
    if (dx->m_pDlgWnd->GetDlgItem(id) != &control) control.SubclassDlgItem(id, dx->m_pDlgWnd);
}

void DDX_Text(CDataExchange* dx, int id, std::string& value) {
    if (dx->m_bSaveAndValidate)
        value = dx->m_pDlgWnd->GetDlgItemText(id);
    else
        dx->m_pDlgWnd->SetDlgItemText(id, value);
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
    if (dx->m_bSaveAndValidate)
        value = dx->m_pDlgWnd->IsDlgButtonChecked(id);
    else
        dx->m_pDlgWnd->CheckDlgButton(id, value);
}

void DDX_Radio(CDataExchange* dx, int id, int& value) {
    auto* first = dx->m_pDlgWnd->GetDlgItem(id);
    if (!first || !first->GetSafeHwnd()) return;
    auto* radio = qobject_cast<QAbstractButton*>(first->GetSafeHwnd());
    QButtonGroup* group = radio ? radio->group() : nullptr;
    if (!group) return;
    const QList<QAbstractButton*> buttons = group->buttons();
    if (dx->m_bSaveAndValidate) {
        value = -1;
        for (int i = 0; i < buttons.size(); ++i)
            if (buttons[i]->isChecked()) value = i;
    } else {
        group->setExclusive(false);
        for (int i = 0; i < buttons.size(); ++i) buttons[i]->setChecked(i == value);
        group->setExclusive(true);
    }
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index) {
    auto* combo = dynamic_cast<CComboBox*>(dx->m_pDlgWnd->GetDlgItem(id));
    if (!combo) return;
    if (dx->m_bSaveAndValidate)
        index = combo->GetCurSel();
    else
        combo->SetCurSel(index);
}

}  // namespace ui
