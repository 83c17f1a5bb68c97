// CChart: the chart control of the chart view, over Qt Charts. The program hands it properties by
// number, as integers, arrays and texts, and asks it to apply them; it draws an X-Y line chart of
// the curves (subsets) with a main title, a subtitle, both axis titles and one legend text per
// curve, fits itself to its parent window and copies a picture of itself to the clipboard.
//
// The X and Y data are not copied: the chart reads them where the caller keeps them, so they
// must stay as they are until they are set again or the chart is destroyed (SetCurves hands each
// curve with an owner that keeps them so). Each curve is summarised once when the chart is built,
// and is drawn reduced from that summary to what the pixel columns of the plot show (at most
// sixteen points a column, whatever the order of X; see CurveSummary), again whenever the chart is
// resized, at a cost of the columns: the picture stays the same and a repaint stays fast.
// The points are counted before anything gets one: where the memory they need is not there, the
// chart keeps the points it had, each drawn where its values lie on the axes as they are now
// (CurvesFit). Samples with a NaN or infinite value are left out, the
// line joining their finite neighbours; a curve with no two points apart shows them as marks.
// Each of the first ten curves has its own colour, chosen to stay apart for colour-blind
// viewers; later curves repeat them in rounds of ten, each round with a dash pattern of its own.
// Each axis runs between round ticks that span the data, as many as its labels leave room for,
// every label whole. The legend shows each curve's line beside its text and keeps every entry
// whole at every size (in more columns or rows, or a smaller font). The chart lays out and draws
// its texts and its legend itself (Layout.h), and its curves (CurveItem.h); Qt Charts draws the
// grid in the plot area the layout gives it. Every property set can be read back. What the chart
// draws is read through ChartTesting.h. No Qt in this header.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Wnd.h"

class QImage;

namespace chart {

// The properties the chart draws from; every other property is kept as a setting and read back.
enum Property : int {
    PEP_szMAINTITLE = 2105,     // text
    PEP_szSUBTITLE = 2110,      // text
    PEP_nSUBSETS = 2115,        // integer: number of curves
    PEP_nPOINTS = 2120,         // integer: points of each curve (when no curve lengths are given)
    PEP_szaSUBSETLABELS = 2125, // array: the legend texts, each followed by a TAB
    PEP_szXAXISLABEL = 3000,    // text
    PEP_szYAXISLABEL = 3005,    // text
    PEP_faXDATA = 3013,         // array of doubles: the X values of all curves, curve after curve
    PEP_faYDATA = 3014,         // array of doubles: the Y values, in the same order
    // The number of points of each curve (integers), for curves of unequal length; without it
    // every curve holds PEP_nPOINTS points.
    PEP_naSUBSETPOINTS = 9001,
    // Array: each curve's short legend text, each followed by a TAB, which a legend too small for
    // the legend texts shows in their place; a curve without one keeps its legend text.
    PEP_szaSUBSETSHORTLABELS = 9002,
};

// The object type of an X-Y line chart; the control's window message that fits it to its parent.
constexpr int PECONTROL_SGRAPH = 304;
constexpr int PEWM_FITTOPARENT = 3958;

// The samples of one curve, read where their owner keeps them: `owner` keeps them alive and
// unchanged for as long as the chart holds this.
struct CurveSamples {
    std::shared_ptr<const void> owner;
    const double* x = nullptr;
    const double* y = nullptr;
    std::size_t count = 0;
    // The range of the samples whose X and Y are both finite, when the owner knows it; with
    // hasRange false the chart finds it.
    bool hasRange = false;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
};

class CChart {
public:
    CChart();
    ~CChart();
    CChart(const CChart&) = delete;
    CChart& operator=(const CChart&) = delete;

    // Creates the chart window as a child of `parent` in `rect`; false when it fails.
    bool Create(int objectType, int style, const ui::CRect& rect, ui::CWnd* parent, int id);
    // Destroys the chart window (the properties go with it).
    void Destroy();
    bool IsWindow() const;

    void SetInt(int property, int value);
    void SetArray(int property, const double* values, int count);
    void SetArray(int property, const int* values, int count);
    // A text array: `count` texts, each ending with a TAB, in one text.
    void SetArray(int property, const std::string& tabbedTexts, int count);
    void SetText(int property, const std::string& text);
    // Every curve's samples at once, in place of PEP_faXDATA, PEP_faYDATA and PEP_naSUBSETPOINTS
    // (which keep working as they do for callers that set them).
    void SetCurves(std::vector<CurveSamples> curves);

    // The values set (0, empty or "" for a property never set).
    int GetInt(int property) const;
    std::vector<double> GetDoubles(int property) const;
    std::vector<int> GetInts(int property) const;
    std::vector<std::string> GetTexts(int property) const;
    std::string GetText(int property) const;
    bool HasProperty(int property) const;
    // The number of elements the array property was set with.
    int GetArrayCount(int property) const;

    // Applies the properties set so far: the chart is rebuilt from them before it is next shown,
    // drawn, rendered or asked what it draws.
    void Apply();
    // Resets the chart's image: it is drawn again from the values applied.
    void ResetImage(int a, int b);
    // A window message: PEWM_FITTOPARENT fits the chart to its parent's client area.
    void SendMessage(int message, long wParam, long lParam);

    // Puts a picture of the chart on the clipboard. The size is given in the control's units of
    // a fifth of a pixel: 10000 x 5000 gives an image of 2000 x 1000 pixels.
    // False, with nothing put there, when the memory for the picture is not there.
    bool CopyToClipboard(int width, int height);
    // The chart drawn on an image of width x height pixels.
    // A null image when the memory for the curves' points at that size is not there.
    QImage Render(int width, int height);
    // False when the memory that the curves' points need at the chart's present size was not
    // there when the chart was last laid out: it then draws the points it had (none before its
    // first picture).
    bool CurvesFit() const;

    // The chart's widget (for the view that owns it), built from the properties applied.
    QWidget* GetSafeHwnd() const;

    struct Impl;
    struct Internals;

private:
    std::unique_ptr<Impl> m_impl;
};

}  // namespace chart
