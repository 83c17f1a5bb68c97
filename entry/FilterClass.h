// The filter-class dialog: the channel frequency class at which the Butterworth filter of Process
// works, for the channels of the checked rows. Classes above the one the channels were already
// filtered at are disabled; the class of a single channel's recorded prefilter is marked.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/Dialog.h"

namespace tq {
class CNSignal;
}

namespace tqres {

class CFilterClass : public ui::CDialog {
public:
    explicit CFilterClass(ui::CWnd* parent = nullptr);
    ~CFilterClass() override;

    // Hides the cutoff-frequency option for the next runs.
    void HideCutoffOption() { m_cutoffShown = false; }
    // Runs the dialog for the channels (IDOK or IDCANCEL); `cutoffPreset` 1 selects the cutoff
    // option at opening.
    virtual int DoModal(std::vector<std::shared_ptr<tq::CNSignal>> channels, int cutoffPreset);
    using ui::CDialog::DoModal;

    bool OnInitDialog() override;
    void OnOK() override;

    int GetSelectedClass() const { return m_selectedClass; }
    double GetCutoffFrequency() const { return m_cutoffFrequency; }
    bool IsCutoffChosen() const { return m_cutoffChosen; }

private:
    void SetUpRadios(int cfc);
    void MarkSubmitted(int cfc);
    void HideCutoffControls();
    void ChooseClass(int cfc);

    int m_currentClass = 1001;
    int m_submittedClass = 0;
    int m_cutoffPreset = 0;
    int m_selectedClass = 1000;
    double m_cutoffFrequency = 0.0;
    bool m_cutoffShown = true;
    bool m_cutoffChosen = false;
    std::vector<std::shared_ptr<tq::CNSignal>> m_signals;
    std::shared_ptr<tq::CNSignal> m_signal;
};

}  // namespace tqres
