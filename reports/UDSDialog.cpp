/*
 * Shows the header values of one signal channel at a time on two levels of tabbed pages. The
 * constructor builds the page tree, SetSignals supplies the channels, and OnInitDialog activates
 * the pages, maps the buttons and fills the boxes for the first time. After that a spinner step
 * changes m_current, and FillPages copies that channel's values into the boxes again. The pages
 * are members of the dialog and share m_current as their one source; data flows from the channel
 * to the boxes and not back.
 */
#include "reports/UDSDialog.h"

#include "platform/ui/Controls.h"
#include "platform/ui/Text.h"
#include "res/DialogTemplate.h"
#include "res/Resource.h"
#include "signal/Conversions.h"
#include "signal/NSignal.h"

namespace tqres {

// A leaf page only binds itself to its dialog template; its boxes get their values from the
// dialog's Fill methods.
CUDSTestDialog::CUDSTestDialog() : ui::CPropertyPage(res::Dialog(IDD_UDS_TEST)) {}
CUdsVeh1Dialog::CUdsVeh1Dialog() : ui::CPropertyPage(res::Dialog(IDD_UDS_VEHICLE1)) {}
CUdsVeh2Dialog::CUdsVeh2Dialog() : ui::CPropertyPage(res::Dialog(IDD_UDS_VEHICLE2)) {}
CUdsOcc1Dialog::CUdsOcc1Dialog() : ui::CPropertyPage(res::Dialog(IDD_UDS_OCCUPANT1)) {}
CUdsOcc2Dialog::CUdsOcc2Dialog() : ui::CPropertyPage(res::Dialog(IDD_UDS_OCCUPANT2)) {}
CUdsOccupantInjuryDialog::CUdsOccupantInjuryDialog() : ui::CPropertyPage(res::Dialog(IDD_UDS_OCCUPANT_INJURY)) {}
CUdsCurveDataDialog::CUdsCurveDataDialog() : ui::CPropertyPage(res::Dialog(IDD_UDS_CURVE_DATA)) {}
CUdsSensorInfoDialog::CUdsSensorInfoDialog() : ui::CPropertyPage(res::Dialog(IDD_UDS_SENSOR_INFO)) {}
CUdsCurveUserDialog::CUdsCurveUserDialog() : ui::CPropertyPage(res::Dialog(IDD_UDS_CURVE_USER)) {}

// These pages carry a nested sheet of their own, which is why they derive from CChildPropertyPage;
// the dialog's constructor adds the leaf pages to them.
CUDSVehDialog::CUDSVehDialog() : CChildPropertyPage(res::Dialog(IDD_UDS_VEHICLE)) {}
CUDSCurveDialog::CUDSCurveDialog() : CChildPropertyPage(res::Dialog(IDD_UDS_CURVE)) {}
CUDSOCCDialog::CUDSOCCDialog() : CChildPropertyPage(res::Dialog(IDD_UDS_OCCUPANT)) {}

namespace {

constexpr int kPrintPreviewIndex = 4;  // the Print Preview page's place in the top sheet

// The three forms of a value in a box: a header text (Windows-1252 bytes), a signed decimal
// integer, a real in fixed notation with six decimals.
void Text(ui::CDialog& page, int id, const std::string& value) { page.SetDlgItemText(id, ui::FromData(value)); }
// The cast keeps the bit pattern and the last argument asks for a signed reading, so -1 travels as
// 4294967295 and is shown as -1.
void Int(ui::CDialog& page, int id, int value) { page.SetDlgItemInt(id, static_cast<ui::UINT>(value), true); }
void Real(ui::CDialog& page, int id, double value) { page.SetDlgItemText(id, tq::FormatDouble(value, 6)); }

}  // namespace

CUDSDialog::CUDSDialog(ui::CWnd* parent)
    : CChildPropertyPage(res::Dialog(IDD_UDS_DIALOG)), m_captionPrefix("UDS File Specification - ") {
    (void)parent;  // the dialog runs modally over the active window
    // The order of these calls sets the tab order. Print Preview comes fifth, index 4, and
    // kPrintPreviewIndex must follow if a page is inserted, removed or moved, or OnFilePrint would
    // send its command to another page.
    AddSubPage(&m_test);
    AddSubPage(&m_vehicle);
    AddSubPage(&m_instrumentation);
    AddSubPage(&m_occupant);
    AddSubPage(&m_printPreview);
    // The second level. The sheets receive the addresses of members, so the pages stay owned by
    // this dialog and live as long as it does.
    m_vehicle.AddSubPage(&m_veh1);
    m_vehicle.AddSubPage(&m_veh2);
    m_instrumentation.AddSubPage(&m_curveData);
    m_instrumentation.AddSubPage(&m_sensorInfo);
    m_instrumentation.AddSubPage(&m_curveUser);
    m_occupant.AddSubPage(&m_occ1);
    m_occupant.AddSubPage(&m_occ2);
    m_occupant.AddSubPage(&m_injury);
}

// Members are destroyed after this body, in reverse order of declaration, so m_veh1 and m_veh2
// would be gone before m_vehicle and its sheet. Taking the windows down here, inner sheets first
// and the outer one last, avoids relying on that order.
CUDSDialog::~CUDSDialog() {
    // The sheets go before the pages they show.
    m_vehicle.GetNestedSheet().DestroyWindow();
    m_instrumentation.GetNestedSheet().DestroyWindow();
    m_occupant.GetNestedSheet().DestroyWindow();
    GetNestedSheet().DestroyWindow();
}

// Call this before the dialog opens: the boxes, the channel count and the spinner's range are set
// in OnInitDialog, not here. The copied list shares ownership of the channels. An empty list
// leaves m_current and the preview's signal as they were.
void CUDSDialog::SetSignals(const std::vector<std::shared_ptr<tq::CNSignal>>& channels) {
    m_channels = channels;
    if (m_channels.empty()) return;
    m_current = m_channels.front();
    m_printPreview.SetSignal(m_current);
}

bool CUDSDialog::OnInitDialog() {
    CChildPropertyPage::OnInitDialog();
    // The outer sheet's pages are activated first, then those nested in them, and all of this
    // comes before FillPages writes into their boxes.
    ActivateAllPages();
    m_vehicle.ActivateAllPages();
    m_instrumentation.ActivateAllPages();
    m_occupant.ActivateAllPages();

    MapNotify(IDC_UDS_SPIN, ui::UDN_DELTAPOS, [this](ui::NMHDR* info) { return OnSpin(info); });
    MapCommand(IDC_UDS_CANCEL, ui::BN_CLICKED, [this] { OnCancelButton(); });
    // Apply and Help are mapped to empty handlers, so a click on them does nothing here.
    MapCommand(IDC_UDS_APPLY, ui::BN_CLICKED, [] {});
    MapCommand(IDC_UDS_HELP, ui::BN_CLICKED, [] {});
    MapCommand(ID_FILE_PRINT, ui::BN_CLICKED, [this] { OnFilePrint(); });

    FillPages();
    // Spinner positions are indexes into m_channels, so three channels give the range 0 to 2. If
    // the control is absent or of another class, the cast gives null and the range is skipped.
    if (auto* spin = dynamic_cast<ui::CSpinButtonCtrl*>(GetDlgItem(IDC_UDS_SPIN)))
        spin->SetRange(0, static_cast<int>(m_channels.size()) - 1);
    SetDlgItemInt(IDC_UDS_COUNT, static_cast<ui::UINT>(m_channels.size()), true);
    // The box counts from 1 while the spinner counts from 0, so position 0 is shown as 1.
    SetDlgItemInt(IDC_UDS_CURRENT, 1, true);
    return true;
}

// The base handler is not called, so Enter cannot close the dialog.
void CUDSDialog::OnOK() {}

void CUDSDialog::OnCancel() { OnCancelButton(); }

// The sheet's window goes before the dialog ends. The result is IDCANCEL on this path, but
// m_current is kept, so a caller can still ask for the last channel shown.
void CUDSDialog::OnCancelButton() {
    GetNestedSheet().DestroyWindow();
    EndDialog(ui::IDCANCEL);
}

// The page receives the same command id as if the button were its own. Without a page at that
// index, or without a window for it, the command is dropped.
void CUDSDialog::OnFilePrint() {
    if (ui::CPropertyPage* page = GetNestedSheet().GetPage(kPrintPreviewIndex); page && page->GetSafeHwnd())
        page->DispatchCommand(ID_FILE_PRINT, ui::BN_CLICKED);
}

// iPos is the position before the step. With three channels, iPos 1 and iDelta 1 give index 2 and
// the box shows 3; from iPos 2 the same step gives 3, which is out of range, and nothing is
// refilled. The return value 0 lets the control carry out its move.
long CUDSDialog::OnSpin(ui::NMHDR* info) {
    if (m_channels.empty() || !info) return 0;
    const auto* step = reinterpret_cast<const ui::NMUPDOWN*>(info);
    const int index = step->iPos + step->iDelta;
    if (index < 0 || index >= static_cast<int>(m_channels.size())) return 0;
    // m_current has to change first, because FillPages reads the channel from it.
    m_current = m_channels[static_cast<std::size_t>(index)];
    FillPages();
    m_printPreview.SetSignal(m_current);
    SetDlgItemInt(IDC_UDS_CURRENT, static_cast<ui::UINT>(index + 1), true);
    return 0;
}

// The Fill methods dereference m_current unchecked, so this test guards them all. The control
// lookups run even without a channel: Apply is hidden, and so is the spinner when there are fewer
// than two channels to step through. A channel with an empty file name leaves the caption
// unchanged.
void CUDSDialog::FillPages() {
    if (m_current) {
        FillTestPage();
        FillVehiclePages();
        FillOccupantPages();
        FillCurvePages();
    }
    m_spin = GetDlgItem(IDC_UDS_SPIN);
    m_apply = GetDlgItem(IDC_UDS_APPLY);
    if (m_apply) m_apply->ShowWindow(ui::SW_HIDE);
    if (m_spin) m_spin->ShowWindow(m_channels.size() < 2 ? ui::SW_HIDE : ui::SW_SHOW);
    if (m_current && !m_current->GetFileName().empty())
        SetWindowText(m_captionPrefix + ui::FromData(m_current->GetFileName()));
}

void CUDSDialog::FillTestPage() {
    const tq::CNSignal& c = *m_current;
    ui::CDialog& p = m_test;
    Text(p, IDC_UDS_TITLE, c.GetTitle());
    Text(p, IDC_UDS_TSTPRF, c.GetTstprf());
    Text(p, IDC_UDS_TSTSRC, c.GetTstsrc());
    Int(p, IDC_UDS_TSTNO, c.GetTstno());
    Text(p, IDC_UDS_TSTNAM, c.GetTstnam());
    Text(p, IDC_UDS_TSTREF, c.GetTstref());
    Text(p, IDC_UDS_TSTCFN, c.GetTstcfn());
    Int(p, IDC_UDS_IMPANG, c.GetImpang());
    Real(p, IDC_UDS_CLSSPD, c.GetClsspd());
    Text(p, IDC_UDS_FILEFORM, c.GetFileform());
    Int(p, IDC_UDS_NCHAN, c.GetNchan());
    Text(p, IDC_UDS_NUMFORM, c.GetNumform());
    Text(p, IDC_UDS_DIMSYS, c.GetDimsys());
    Text(p, IDC_UDS_FILEVER, c.GetFilever());
}

// Both vehicle pages use the same control ids, so only the page reference decides where a value
// lands. A v1 line copied for v2 needs both the page and the getter changed.
void CUDSDialog::FillVehiclePages() {
    const tq::CNSignal& c = *m_current;
    ui::CDialog& v1 = m_veh1;
    Int(v1, IDC_UDS_VEH_NUMBER, c.GetVehicle1Number());
    Text(v1, IDC_UDS_VEH_DESCRIPTION, c.GetVehicle1Description());
    Int(v1, IDC_UDS_VEH_YEAR, c.GetVehicle1Year());
    Text(v1, IDC_UDS_VEH_MAKE, c.GetVehicle1Make());
    Text(v1, IDC_UDS_VEH_MODEL, c.GetVehicle1Model());
    Text(v1, IDC_UDS_VEH_BODY, c.GetVehicle1BodyType());
    Real(v1, IDC_UDS_VEH_WEIGHT, c.GetVehicle1Weight());
    Text(v1, IDC_UDS_VEH_ENGINE, c.GetVehicle1EngineType());
    Text(v1, IDC_UDS_VEH_COMPONENT, c.GetVehicle1ComponentType());
    Real(v1, IDC_UDS_VEH_SPEED, c.GetVehicle1Speed());

    ui::CDialog& v2 = m_veh2;
    Int(v2, IDC_UDS_VEH_NUMBER, c.GetVehicle2Number());
    Text(v2, IDC_UDS_VEH_DESCRIPTION, c.GetVehicle2Description());
    Int(v2, IDC_UDS_VEH_YEAR, c.GetVehicle2Year());
    Text(v2, IDC_UDS_VEH_MAKE, c.GetVehicle2Make());
    Text(v2, IDC_UDS_VEH_MODEL, c.GetVehicle2Model());
    Text(v2, IDC_UDS_VEH_BODY, c.GetVehicle2BodyType());
    Real(v2, IDC_UDS_VEH_WEIGHT, c.GetVehicle2Weight());
    Text(v2, IDC_UDS_VEH_ENGINE, c.GetVehicle2EngineType());
    Text(v2, IDC_UDS_VEH_COMPONENT, c.GetVehicle2ComponentType());
    Real(v2, IDC_UDS_VEH_SPEED, c.GetVehicle2Speed());
}

// The occupant pages share their control ids in the same way. The injury values have no occupant
// number in their getters and are shown once per channel.
void CUDSDialog::FillOccupantPages() {
    const tq::CNSignal& c = *m_current;
    ui::CDialog& o1 = m_occ1;
    Real(o1, IDC_UDS_OCC_WEIGHT, c.GetOccupant1Weight());
    Text(o1, IDC_UDS_OCC_SIZE, c.GetOccupant1Size());
    Text(o1, IDC_UDS_OCC_TYPE, c.GetOccupant1Type());
    Int(o1, IDC_UDS_OCC_AGE, c.GetOccupant1Age());
    Text(o1, IDC_UDS_OCC_SEX, c.GetOccupant1Sex());
    Text(o1, IDC_UDS_OCC_RESTRAINT1, c.GetOccupant1Restraint1());
    Text(o1, IDC_UDS_OCC_RESTRAINT2, c.GetOccupant1Restraint2());

    ui::CDialog& o2 = m_occ2;
    Real(o2, IDC_UDS_OCC_WEIGHT, c.GetOccupant2Weight());
    Text(o2, IDC_UDS_OCC_SIZE, c.GetOccupant2Size());
    Text(o2, IDC_UDS_OCC_TYPE, c.GetOccupant2Type());
    Int(o2, IDC_UDS_OCC_AGE, c.GetOccupant2Age());
    Text(o2, IDC_UDS_OCC_SEX, c.GetOccupant2Sex());
    Text(o2, IDC_UDS_OCC_RESTRAINT1, c.GetOccupant2Restraint1());
    Text(o2, IDC_UDS_OCC_RESTRAINT2, c.GetOccupant2Restraint2());

    ui::CDialog& in = m_injury;
    Real(in, IDC_UDS_HIC, c.GetHic());
    Real(in, IDC_UDS_T1, c.GetT1());
    Real(in, IDC_UDS_T2, c.GetT2());
    Real(in, IDC_UDS_CLIP3M, c.GetClip3m());
    Real(in, IDC_UDS_HICDTUP, c.GetHicdtup());
    Real(in, IDC_UDS_CSI, c.GetCsi());
    Text(in, IDC_UDS_AIS, c.GetAis());
}

// Each box needs the helper that fits its getter: Text for header strings, Int for whole numbers,
// Real for measured values. An integer passed to Real would compile and show as 5.000000.
void CUDSDialog::FillCurvePages() {
    const tq::CNSignal& c = *m_current;
    ui::CDialog& cd = m_curveData;
    Real(cd, IDC_UDS_SCLFAC, c.GetSclfac());
    Int(cd, IDC_UDS_ICHAN, c.GetIchan());
    Real(cd, IDC_UDS_FCOR, c.GetFcor());
    Real(cd, IDC_UDS_FSTP, c.GetFstp());
    Text(cd, IDC_UDS_YTYPE, c.GetYtype());
    Text(cd, IDC_UDS_XTYPE, c.GetXtype());
    Text(cd, IDC_UDS_YUNITS, c.GetYunits());
    Text(cd, IDC_UDS_XUNITS, c.GetXunits());
    Real(cd, IDC_UDS_INIVEL, c.GetInivel());
    Real(cd, IDC_UDS_FCUT, c.GetFcut());
    Real(cd, IDC_UDS_T0, c.GetStartTime());
    Text(cd, IDC_UDS_CHANFORM, c.GetChanform());
    Int(cd, IDC_UDS_NLP, c.GetNlp());
    Int(cd, IDC_UDS_NFP, c.GetNfp());
    Real(cd, IDC_UDS_DEL, c.GetDel());

    ui::CDialog& si = m_sensorInfo;
    Int(si, IDC_UDS_CURNO, c.GetCurno());
    Text(si, IDC_UDS_STATUS, c.GetChannelStatus());
    Text(si, IDC_UDS_AXIS, c.GetAxis());
    Real(si, IDC_UDS_PREFIL, c.GetPrefil());
    Text(si, IDC_UDS_SENLOC, c.GetSenloc());
    Text(si, IDC_UDS_CURTYP, c.GetCurtyp());
    Text(si, IDC_UDS_SENATT, c.GetSenatt());
    Text(si, IDC_UDS_DESC, c.GetDesc());
    Int(si, IDC_UDS_SENNUM, c.GetSennum());
    Text(si, IDC_UDS_CURNAM, c.GetCurnam());
    Int(si, IDC_UDS_BANDNO, c.GetBandno());
    Int(si, IDC_UDS_GAGNO, c.GetGagno());

    ui::CDialog& cu = m_curveUser;
    Real(cu, IDC_UDS_RD1, c.GetRd1());
    Real(cu, IDC_UDS_RD2, c.GetRd2());
    Real(cu, IDC_UDS_RD3, c.GetRd3());
    Real(cu, IDC_UDS_RD4, c.GetRd4());
    Real(cu, IDC_UDS_RD5, c.GetRd5());
    Int(cu, IDC_UDS_ID1, c.GetId1());
    Int(cu, IDC_UDS_ID2, c.GetId2());
    Int(cu, IDC_UDS_ID3, c.GetId3());
    Int(cu, IDC_UDS_ID4, c.GetId4());
    Int(cu, IDC_UDS_ID5, c.GetId5());
    Text(cu, IDC_UDS_CD1, c.GetCd1());
    Text(cu, IDC_UDS_CD2, c.GetCd2());
}

}  // namespace tqres
