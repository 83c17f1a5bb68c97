// The UDS File Specification dialog: the UDS-1992 header of the checked channels, one channel at
// a time, over nested tabs (Test; Vehicle; Instrumentation; Occupant; Print Preview). The spinner
// at the bottom steps from channel to channel and every page is filled again. The dialog only
// shows: nothing typed into its boxes is kept.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/PropertySheet.h"
#include "reports/ChildPropertyPage.h"
#include "reports/PrintPreviewer.h"

namespace tq {
class CNSignal;
}

namespace tqres {

// The leaf pages: filled by the dialog, no handlers of their own.
class CUDSTestDialog : public ui::CPropertyPage {
public:
    CUDSTestDialog();
};
class CUdsVeh1Dialog : public ui::CPropertyPage {
public:
    CUdsVeh1Dialog();
};
class CUdsVeh2Dialog : public ui::CPropertyPage {
public:
    CUdsVeh2Dialog();
};
class CUdsOcc1Dialog : public ui::CPropertyPage {
public:
    CUdsOcc1Dialog();
};
class CUdsOcc2Dialog : public ui::CPropertyPage {
public:
    CUdsOcc2Dialog();
};
class CUdsOccupantInjuryDialog : public ui::CPropertyPage {
public:
    CUdsOccupantInjuryDialog();
};
class CUdsCurveDataDialog : public ui::CPropertyPage {
public:
    CUdsCurveDataDialog();
};
class CUdsSensorInfoDialog : public ui::CPropertyPage {
public:
    CUdsSensorInfoDialog();
};
class CUdsCurveUserDialog : public ui::CPropertyPage {
public:
    CUdsCurveUserDialog();
};

// The host pages of the nested tabs.
class CUDSVehDialog : public CChildPropertyPage {
public:
    CUDSVehDialog();
};
class CUDSCurveDialog : public CChildPropertyPage {
public:
    CUDSCurveDialog();
};
class CUDSOCCDialog : public CChildPropertyPage {
public:
    CUDSOCCDialog();
};

class CUDSDialog : public CChildPropertyPage {
public:
    explicit CUDSDialog(ui::CWnd* parent = nullptr);
    ~CUDSDialog() override;

    // Replaces the channel list with a copy; a non-empty list makes its first channel current.
    void SetSignals(const std::vector<std::shared_ptr<tq::CNSignal>>& channels);
    const std::shared_ptr<tq::CNSignal>& GetCurrentSignal() const { return m_current; }

    bool OnInitDialog() override;
    // Enter: nothing. Escape: as the Cancel button.
    void OnOK() override;
    void OnCancel() override;

    // UDN_DELTAPOS of the spinner: steps to the channel at position + step when there is one.
    long OnSpin(ui::NMHDR* info);
    // Destroys the nested sheet and ends the dialog with IDCANCEL.
    void OnCancelButton();
    // ID_FILE_PRINT: sent on to the Print Preview page.
    void OnFilePrint();

    // Fills every page from the current channel, then the caption and the spinner's visibility.
    void FillPages();
    void FillTestPage();
    void FillVehiclePages();
    void FillOccupantPages();
    void FillCurvePages();

    // The pages, for a caller that looks at them.
    CUDSTestDialog& TestPage() { return m_test; }
    CUdsVeh1Dialog& Vehicle1Page() { return m_veh1; }
    CUdsVeh2Dialog& Vehicle2Page() { return m_veh2; }
    CUdsOcc1Dialog& Occupant1Page() { return m_occ1; }
    CUdsOcc2Dialog& Occupant2Page() { return m_occ2; }
    CUdsOccupantInjuryDialog& InjuryPage() { return m_injury; }
    CUdsCurveDataDialog& CurvePage() { return m_curveData; }
    CUdsSensorInfoDialog& SensorInfoPage() { return m_sensorInfo; }
    CUdsCurveUserDialog& CurveUserPage() { return m_curveUser; }
    CPrintPreviewer& PrintPreviewPage() { return m_printPreview; }
    CUDSVehDialog& VehiclePage() { return m_vehicle; }
    CUDSCurveDialog& InstrumentationPage() { return m_instrumentation; }
    CUDSOCCDialog& OccupantPage() { return m_occupant; }

private:
    std::shared_ptr<tq::CNSignal> m_current;
    std::string m_captionPrefix;
    ui::CWnd* m_spin = nullptr;
    ui::CWnd* m_apply = nullptr;
    CUDSTestDialog m_test;
    CUDSVehDialog m_vehicle;
    CUdsVeh1Dialog m_veh1;
    CUdsVeh2Dialog m_veh2;
    CUDSOCCDialog m_occupant;
    CUdsOcc1Dialog m_occ1;
    CUdsOcc2Dialog m_occ2;
    CUdsOccupantInjuryDialog m_injury;
    CUDSCurveDialog m_instrumentation;
    CUdsCurveDataDialog m_curveData;
    CUdsSensorInfoDialog m_sensorInfo;
    CUdsCurveUserDialog m_curveUser;
    CPrintPreviewer m_printPreview;
    std::vector<std::shared_ptr<tq::CNSignal>> m_channels;
};

}  // namespace tqres
