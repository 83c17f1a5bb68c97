// CDialog: a dialog built from the template the program hands it, run modally by the layer's own
// loop or created inside another window (pages, bars).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Wnd.h"

namespace ui {

class CDialog;

// The head of a notification from a control (the data of WM_NOTIFY).
struct NMHDR {
    CWnd* hwndFrom = nullptr;
    int idFrom = 0;
    UINT code = 0;
};

class CDataExchange {
public:
    CDataExchange(CDialog* dialog, bool saveAndValidate)
        : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}
    bool m_bSaveAndValidate;
    CDialog* m_pDlgWnd;
};

// Binds `control` to control `id` of the dialog (once).
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
void DDX_Text(CDataExchange* dx, int id, std::string& value);
void DDX_Check(CDataExchange* dx, int id, int& value);
// The index of the checked radio button of the group that starts at `id`, -1 when none.
void DDX_Radio(CDataExchange* dx, int id, int& value);
void DDX_CBIndex(CDataExchange* dx, int id, int& index);

class CDialog : public CWnd {
public:
    // The template is the caller's and outlives the dialog (the program's templates are static).
    explicit CDialog(const DialogTemplate& dialogTemplate, CWnd* parent = nullptr);
    ~CDialog() override;

    // Builds the dialog, calls OnInitDialog and, unless it ended the dialog there, runs it until
    // EndDialog. A test's script may take the place of the loop. Returns the EndDialog value, or -1
    // when the dialog cannot be built.
    virtual int DoModal();
    // Builds the dialog as a child of `parent` (a page or bar) and calls OnInitDialog.
    bool Create(CWnd* parent);
    // Destroys the window of a dialog made with Create, with its controls.
    void DestroyWindow();

    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    void EndDialog(int result);

    // A command from a control (or IDOK / IDCANCEL from Enter, Esc and the close box). The default
    // calls the handler mapped to (id, code); without one, OnOK for IDOK and OnCancel for IDCANCEL.
    // Returns whether something handled it.
    virtual bool OnCommand(UINT id, UINT code);
    // Maps a handler to a command; a later mapping of the same pair replaces the earlier one.
    void MapCommand(UINT id, UINT code, std::function<void()> handler);

    // A notification from a control (info->idFrom, info->code). The default calls the handler
    // mapped to it and stores its answer in `result`. Returns whether something handled it.
    virtual bool OnNotify(NMHDR* info, long* result);
    // Maps a handler to a notification; the handler's answer goes back to the control.
    void MapNotify(int id, UINT code, std::function<long(NMHDR*)> handler);

    bool UpdateData(bool saveAndValidate = true);
    virtual void DoDataExchange(CDataExchange* dx);

    CWnd* GetDlgItem(int id) const override;
    void SetDlgItemText(int id, const std::string& text);
    std::string GetDlgItemText(int id) const;
    // The number as decimal text: signed, or as an unsigned value.
    void SetDlgItemInt(int id, UINT value, bool isSigned = true);
    void CheckDlgButton(int id, int state);
    int IsDlgButtonChecked(int id) const;
    void CheckRadioButton(int firstId, int lastId, int checkId);
    int GetCheckedRadioButton(int firstId, int lastId) const;
    void GotoDlgCtrl(CWnd* control);

    UINT GetTemplateId() const { return m_template->id; }
    const DialogTemplate& GetTemplate() const { return *m_template; }
    // This dialog's horizontal dialog unit over the one its template was drawn with (a quarter of
    // the 6-pixel average character width of the 8-point dialog face at 96 dpi). A width in pixels
    // that the program gives for something inside the dialog, such as a grid's column, is scaled
    // by it, so that it keeps its place among the controls, which follow the dialog's own units.
    double HorizontalUnitScale() const;
    // True from DoModal's start until EndDialog.
    bool IsRunning() const { return m_running && !m_ended; }
    bool HasEnded() const { return m_ended; }
    int GetResult() const { return m_result; }
    // The dialog that runs modally at the moment (innermost), or nullptr.
    static CDialog* ActiveModal();

    // Layer use.
    void RegisterItem(int id, CWnd* wnd) override;
    void UnregisterItem(int id, CWnd* wnd) override;
    void DispatchCommand(UINT id, UINT code);
    // Delivers a notification; answers the handler's result (0 without one).
    long DispatchNotify(NMHDR* info);
    struct Window;

private:
    bool Build(QWidget* parentWidget, bool child);
    // OnInitDialog, then the test's script or the modal loop until EndDialog.
    void RunModalLoop();
    // Ends the dialog whose run failed: quits its loop and hides it; never throws.
    void EndAfterFailure() noexcept;
    // Whether commands and notifications reach the handlers: not once the dialog has ended,
    // unless its window is still shown.
    bool AnswersCommands() const;
    // Takes the window away with its controls; once, however its deletion ends, and without
    // allocating.
    void Destroy() noexcept;
    void SetDefaultFocus();

    const DialogTemplate* m_template;
    CWnd* m_parentWnd;
    std::unique_ptr<Window> m_window;
    std::vector<std::unique_ptr<CWnd>> m_ownedItems;
    std::map<int, CWnd*> m_items;
    std::vector<int> m_order;
    std::map<std::pair<UINT, UINT>, std::function<void()>> m_commands;
    std::map<std::pair<int, UINT>, std::function<long(NMHDR*)>> m_notifies;
    bool m_running = false;
    bool m_ended = false;
    int m_result = IDCANCEL;
};

}  // namespace ui
