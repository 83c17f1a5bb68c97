/*
 * Lets the user pick the frequency class, or a cutoff frequency, at which a set of channels is
 * filtered. DoModal keeps the channels and the preset, OnInitDialog works out the class the
 * channels already have and sets the radios by it, and the class radios record the choice in
 * m_selectedClass. OnOK then decides between class and cutoff by the state of the cutoff radio,
 * and closes the dialog only when a chosen cutoff is usable. The result stays in the members for
 * the caller to read after IDOK.
 */
#include "entry/FilterClass.h"

#include <algorithm>
#include <cstdio>

#include "platform/ui/Controls.h"
#include "res/DialogTemplate.h"
#include "res/Resource.h"
#include "signal/Conversions.h"
#include "signal/NSignal.h"

namespace tqres {

namespace {

// The radio of each class, the radios it disables and its "Filtered At" label.
struct ClassRow {
    int cfc;
    int radio;
    int label;  // 0: none shown
};
// The order matters: SetUpRadios disables the rows after the current class, so the rows run from
// the lowest class upwards with CfcNone last. For Cfc180 the radios of Cfc600, Cfc1000 and CfcNone
// are disabled.
constexpr ClassRow kClasses[] = {
    {tq::Cfc60, IDC_FC_CFC60, IDC_FC_AT60},
    {tq::Cfc180, IDC_FC_CFC180, IDC_FC_AT180},
    {tq::Cfc600, IDC_FC_CFC600, IDC_FC_AT600},
    {tq::Cfc1000, IDC_FC_CFC1000, 0},
    {tq::CfcNone, IDC_FC_UNKNOWN, 0},
};

int SubmittedLabel(int cfc) {
    switch (cfc) {
    case tq::Cfc60: return IDC_FC_AT60;
    case tq::Cfc180: return IDC_FC_AT180;
    case tq::Cfc600: return IDC_FC_AT600;
    case tq::Cfc1000: return IDC_FC_AT1000;
    case tq::CfcNone: return IDC_FC_ATUNKNOWN;
    default: return 0;
    }
}

}  // namespace

CFilterClass::CFilterClass(ui::CWnd* parent)
    : ui::CDialog(res::Dialog(IDD_FILTER_CLASS), parent), m_signal(std::make_shared<tq::CNSignal>()) {
    MapCommand(IDC_FC_CFC60, ui::BN_CLICKED, [this] { ChooseClass(tq::Cfc60); });
    MapCommand(IDC_FC_CFC180, ui::BN_CLICKED, [this] { ChooseClass(tq::Cfc180); });
    MapCommand(IDC_FC_CFC600, ui::BN_CLICKED, [this] { ChooseClass(tq::Cfc600); });
    MapCommand(IDC_FC_CFC1000, ui::BN_CLICKED, [this] { ChooseClass(tq::Cfc1000); });
    MapCommand(IDC_FC_CUTOFF, ui::BN_CLICKED, [this] {
        if (ui::CWnd* edit = GetDlgItem(IDC_FC_CUTOFF_EDIT)) {
            edit->EnableWindow(true);
            edit->SetFocus();
        }
    });
}

CFilterClass::~CFilterClass() = default;

int CFilterClass::DoModal(std::vector<std::shared_ptr<tq::CNSignal>> channels, int cutoffPreset) {
    m_signals = std::move(channels);
    m_cutoffPreset = cutoffPreset;
    // Only a single channel is taken over here; for several, OnInitDialog picks the one with the
    // highest class.
    if (m_signals.size() == 1 && m_signals.front()) m_signal = m_signals.front();
    return ui::CDialog::DoModal();
}

void CFilterClass::ChooseClass(int cfc) {
    m_selectedClass = cfc;
    if (ui::CWnd* edit = GetDlgItem(IDC_FC_CUTOFF_EDIT)) edit->EnableWindow(false);
}

void CFilterClass::SetUpRadios(int cfc) {
    // The table size stands for "not found": a class outside the table checks and disables
    // nothing.
    std::size_t at = std::size(kClasses);
    for (std::size_t i = 0; i < std::size(kClasses); ++i)
        if (kClasses[i].cfc == cfc) at = i;
    if (at < std::size(kClasses)) {
        CheckDlgButton(kClasses[at].radio, 1);
        for (std::size_t above = at + 1; above < std::size(kClasses); ++above)
            if (ui::CWnd* radio = GetDlgItem(kClasses[above].radio)) radio->EnableWindow(false);
        if (kClasses[at].label)
            if (ui::CWnd* label = GetDlgItem(kClasses[at].label)) label->ShowWindow(ui::SW_SHOW);
    }
    // The preset comes after the class radio and wins over it, because CheckRadioButton clears the
    // whole id range before it checks the cutoff radio.
    if (m_cutoffPreset == 1) {
        CheckRadioButton(IDC_FC_CFC60, IDC_FC_CUTOFF, IDC_FC_CUTOFF);
        if (ui::CWnd* edit = GetDlgItem(IDC_FC_CUTOFF_EDIT)) edit->EnableWindow(true);
    }
}

void CFilterClass::MarkSubmitted(int cfc) {
    const int id = SubmittedLabel(cfc);
    if (!id) return;
    // For Cfc60, Cfc180 and Cfc600 this is the label that SetUpRadios shows. OnInitDialog calls
    // this method second, so "As Submitted" replaces the label's text when both classes are the
    // same.
    SetDlgItemText(id, "As Submitted");
    if (ui::CWnd* label = GetDlgItem(id)) label->ShowWindow(ui::SW_SHOW);
}

// The dialog gives up the room of the cutoff controls below the other controls and no more: every
// control that is or may be shown stays inside the client area.
void CFilterClass::HideCutoffControls() {
    const auto isCutoff = [](int id) { return id == IDC_FC_CUTOFF_EDIT || id == IDC_FC_CUTOFF; };
    int cutoffBottom = 0, othersBottom = 0;
    for (const ui::ControlTemplate& c : GetTemplate().controls) {
        ui::CWnd* w = GetDlgItem(c.id);
        if (!w) continue;
        ui::CRect r;
        w->GetWindowRect(&r);
        ScreenToClient(&r);
        // Both bottoms are client coordinates. If the cutoff controls end at 200 and the others at
        // 170, the window becomes 30 lower; if the others reach further down, the height stays.
        int& bottom = isCutoff(c.id) ? cutoffBottom : othersBottom;
        bottom = std::max(bottom, static_cast<int>(r.bottom));
    }
    for (int id : {IDC_FC_CUTOFF_EDIT, IDC_FC_CUTOFF})
        if (ui::CWnd* w = GetDlgItem(id)) w->ShowWindow(ui::SW_HIDE);
    ui::CRect rect;
    GetWindowRect(&rect);
    MoveWindow(rect.left, rect.top, rect.Width(), rect.Height() - std::max(0, cutoffBottom - othersBottom));
}

bool CFilterClass::OnInitDialog() {
    ui::CDialog::OnInitDialog();
    if (!m_cutoffShown) HideCutoffControls();
    if (m_signals.size() == 1 && m_signal) {
        m_currentClass = m_signal->GetCfc();
        m_submittedClass = tq::CData::CfcFromFrequency(m_signal->GetPrefil(), 0.0);
        SetUpRadios(m_currentClass);
        MarkSubmitted(m_submittedClass);
    } else if (m_signals.size() >= 2) {
        // Starting from 0, the loop finds the highest class among the channels and a channel that
        // has it, skipping null entries. Channels at Cfc60 and Cfc600 give Cfc600.
        m_currentClass = 0;
        for (const auto& signal : m_signals)
            if (signal && signal->GetCfc() > m_currentClass) {
                m_currentClass = signal->GetCfc();
                m_signal = signal;
            }
        SetUpRadios(m_currentClass);
    }
    // Any other class leaves m_selectedClass at its earlier value, 1000 at first.
    if (m_currentClass == tq::Cfc60 || m_currentClass == tq::Cfc180 || m_currentClass == tq::Cfc600 ||
        m_currentClass == tq::Cfc1000)
        m_selectedClass = m_currentClass;
    if (m_signals.size() >= 2) {
        SetDlgItemText(IDC_FC_FILENAME, "Multiple Signals");
    } else {
        SetDlgItemText(IDC_FC_FILENAME, "FileName: " + (m_signals.empty() ? std::string() : m_signal->GetFileName()));
    }
    if (ui::CWnd* label = GetDlgItem(IDC_FC_FILENAME)) label->ShowWindow(ui::SW_SHOW);
    return true;
}

void CFilterClass::OnOK() {
    if (IsDlgButtonChecked(IDC_FC_CUTOFF)) {
        m_cutoffFrequency = tq::StringToDouble(GetDlgItemText(IDC_FC_CUTOFF_EDIT));
        // A cutoff of zero or less keeps the dialog open and leaves m_cutoffChosen as it was.
        if (m_cutoffFrequency <= 0.0) {
            if (ui::CWnd* radio = GetDlgItem(IDC_FC_CUTOFF)) radio->SetFocus();
            return;
        }
        m_cutoffChosen = true;
    } else {
        m_cutoffChosen = false;
    }
    EndDialog(ui::IDOK);
}

}  // namespace tqres
