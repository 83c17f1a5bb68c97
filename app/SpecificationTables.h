// The tables of the Test Specification dialog: for each table of a test kind, its row list
// (description, column code, value kind, how the value is read from the record) and its layout
// (single record, one column per listed record, or one column per media item), laid out into the
// specification grid by one common walk.
//
// Descriptions, codes and record texts are the data layer's Windows-1252 bytes; the grid gets them
// as UTF-8. Numbers and dates are formatted in the classic locale whatever the process locale.
#pragma once

#include "app/SpecificationGrid.h"

namespace tqres {

// The tables, in the order of each kind's table buttons.
enum class SpecificationTable {
    BioTrack, BioTest, BioAnthropometric, BioBiologicalOccupant, BioDummyOccupant, BioGauge, BioChestBand,
    BioInstrumentation, BioInjury, BioRestraint, BioRib, BioPhotos, BioReports, BioVideos,
    ComTrack, ComTest, ComComponent, ComConfiguration, ComInstrumentation, ComVehicle, ComPhotos, ComReports,
    ComVideos,
    VehTrack, VehTest, VehBarrier, VehInstrumentation, VehIntrusion, VehVehicle, VehOccupant, VehRestraints,
    VehPhotos, VehReports, VehVideos,
};
constexpr int kSpecificationTableCount = 34;

// The kind of test a table belongs to (4, 16 or 256).
int TableKind(SpecificationTable table);
// True for the tables laid out under the three-column set-up (media tables and "Intrusion").
bool UsesItemColumns(SpecificationTable table);

// The column set-ups the dialog applies before a filler: four columns "Titles Definitions",
// "Titles", "Values", "Values Definitions" of widths 0, 25, 125, 0, or the first three of them.
void SetupFieldColumns(grid::CUGCtrl& grid);
void SetupItemColumns(grid::CUGCtrl& grid);

// Writes `table` of the grid's test of the table's kind into the grid, from row 0 on. The grid
// holds the column set-up already; a test without the record or list leaves it without rows. A
// grid without a test of that kind is left as it is.
void FillTable(CSpecificationGrid& grid, SpecificationTable table);

// Empties the grid (every row, every column) with painting off, applies the table's column
// set-up, fills the table and paints again.
void ShowTable(CSpecificationGrid& grid, SpecificationTable table);

}  // namespace tqres
