// One row of the channel grid: a channel of the loaded test or one computed by Process, with the
// channel description of its instrumentation record, the channel itself, the MHD sensor
// parameters matched to it and the minima and maxima of each processing step.
#pragma once

#include <ctime>
#include <memory>
#include <string>

#include "signal/NSignal.h"
#include "records/Instrumentation.h"
#include "records/quarvdb/MHD.h"

// Values of grid_data::Status.
enum RowStatus : int {
    kRowToProcess = 1,          // angular-velocity channel to process
    kRowComputedInSource = 2,   // angular-velocity channel already computed in the source data
    kRowComputedByProcess = 3,  // channel computed by Process
    kRowOther = 4,              // any other channel
};

// Values of grid_data::RowState.
enum RowVisibility : int {
    kRowShown = 1,
    kRowHidden = 2,  // "Filter Data" is on and the channel is not an angular-velocity channel
};

// True when the data status text is exactly "CM" or exactly "COMPUTED".
bool IsComputedDastat(const std::string& dastat);
// True when the sensor type text is exactly "AV" or exactly "ANGULAR VELOCITY TRANSDUCER".
bool IsAngularVelocitySentyp(const std::string& sentyp);

// The row's CALDAT, INIVEL and INSMAN and its post-filter maximum and minimum are the fields of
// the same names of the instrumentation record it is built on (GetCaldat, GetInivel, GetInsman,
// GetPostMax, GetPostMin and their setters).
class grid_data : public tq::CInstrumentation {
public:
    grid_data();
    ~grid_data() override;

    // Sets Status and RowState from SENTYP and DASTAT: an angular-velocity channel gets Status 2
    // when its data status is a computed one, else 1, and is shown; any other channel keeps its
    // Status and is hidden when filterData is true.
    void Classify(bool filterData);

    int GetStatus() const { return m_Status; }
    void SetStatus(int value) { m_Status = value; }
    int GetRowState() const { return m_RowState; }
    bool IsPlotLocked() const { return m_PlotLocked; }
    void SetPlotLocked(bool value) { m_PlotLocked = value; }
    int GetVehno() const { return m_Vehno; }
    void SetVehno(int value) { m_Vehno = value; }
    std::string GetSenloc() const { return m_Senloc; }
    void SetSenloc(const std::string& value) { m_Senloc = value; }
    // The sensor parameters are one MHD record (MODEL, MHDSN, F1 to F4, KW).
    std::string GetModel() const { return m_mhd.GetModel(); }
    void SetModel(const std::string& value) { m_mhd.SetModel(value); }
    std::string GetModelSN() const { return m_mhd.GetMhdsn(); }
    void SetModelSN(const std::string& value) { m_mhd.SetMhdsn(value); }
    double GetF1() const { return m_mhd.GetF1(); }
    void SetF1(double value) { m_mhd.SetF1(value); }
    double GetF2() const { return m_mhd.GetF2(); }
    void SetF2(double value) { m_mhd.SetF2(value); }
    double GetF3() const { return m_mhd.GetF3(); }
    void SetF3(double value) { m_mhd.SetF3(value); }
    double GetF4() const { return m_mhd.GetF4(); }
    void SetF4(double value) { m_mhd.SetF4(value); }
    double GetKW() const { return m_mhd.GetKw(); }
    void SetKW(double value) { m_mhd.SetKw(value); }
    const tq::quarvdb::CMHD& GetMhd() const { return m_mhd; }
    void SetMhd(const tq::quarvdb::CMHD& value) { m_mhd = value; }
    double GetPreMax() const { return m_PreMax; }
    void SetPreMax(double value) { m_PreMax = value; }
    double GetPreMin() const { return m_PreMin; }
    void SetPreMin(double value) { m_PreMin = value; }
    double GetRotMax() const { return m_RotMax; }
    void SetRotMax(double value) { m_RotMax = value; }
    double GetRotMin() const { return m_RotMin; }
    void SetRotMin(double value) { m_RotMin = value; }

    // The channel's samples and UDS-1992 header; never null.
    std::shared_ptr<tq::CNSignal> Signal;

private:
    int m_Status = kRowOther;
    int m_RowState = kRowShown;
    bool m_PlotLocked = true;
    int m_Vehno = 0;
    std::string m_Senloc;
    tq::quarvdb::CMHD m_mhd;
    double m_PreMax = 0.0;
    double m_PreMin = 0.0;
    double m_RotMax = 0.0;
    double m_RotMin = 0.0;
};
