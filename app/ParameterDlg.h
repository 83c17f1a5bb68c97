// The MHD parameter dialog: the user assembles the list of sensor parameter records that the
// document matches to its channel rows: typed in, read from an MHD parameter XML file, fetched from
// the web service, removed, written to a file. The caller takes the list after OK.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/MHDParameterGrid.h"
#include "entry/ResizeDlg.h"

namespace tq {
class CDataAgent;
namespace quarvdb {
class CMHD;
}
}  // namespace tq

class CParameterDlg : public CResizeDlg {
public:
    using MhdList = std::vector<std::shared_ptr<tq::quarvdb::CMHD>>;
    // Makes a new agent of the web service and connects it; throws std::exception with the reason
    // when it cannot connect.
    using WebAgentFactory = std::function<std::shared_ptr<tq::CDataAgent>()>;

    static constexpr const char* kFilter = "MHD Parameter File (*.xml)|*.xml||";

    explicit CParameterDlg(ui::CWnd* parent = nullptr);
    ~CParameterDlg() override;

    // The parameter list after the dialog ended with OK.
    const MhdList& GetParameters() const { return Parameters; }

    // The web agents of the Data button: by default a new web agent with the installation's
    // settings (entry/WebAgentSettings.h), connected; a caller may set another.
    void SetWebAgentFactory(WebAgentFactory factory) { m_webAgents = std::move(factory); }

    bool OnInitDialog() override;
    void OnOK() override;

    void OnAddParameter();
    void OnRemove();
    void OnRemoveAll();
    void OnWriteXml();
    void OnReadXml();
    void OnLoadFromWeb();

    // Appends a line for `record` (values with six decimals, the tick cleared).
    void AddParameterRow(const tq::quarvdb::CMHD& record);
    // Appends one record per grid line to Parameters (not emptied first); true when it then holds
    // any.
    bool RebuildParameters();

    CMHDParameterGrid& Grid() { return m_grid; }

    MhdList Parameters;

private:
    void SetupAnchors();

    CMHDParameterGrid m_grid;
    WebAgentFactory m_webAgents;
};
