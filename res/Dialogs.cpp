// The dialog templates of the program.
#include "res/DialogTemplate.h"
#include "res/Images.h"
#include "res/Resource.h"
#include "res/SelectionDialogs.h"
#include "res/SpecificationDialog.h"

#include <stdexcept>
#include <string>

namespace res {
namespace {

using K = ControlKind;

// In a control entry the first two numbers are the left and top edge, the next two the width and
// height, in the units of the dialog's own size. The edit box ends at 198 and the button takes 203
// to 217 of the dialog's 222. The text is empty here, so code has to set the messages. The plain
// ids 1 and 2 serve as the accept and cancel buttons in this table and in those below that use
// them.
constexpr ControlTemplate kErrorDialogControls[] = {
    {IDC_ERROR_TEXT, K::Edit, 0, 3, 356, 195, "",
     cs::Multiline | cs::ReadOnly | cs::VScroll | cs::Border | cs::AutoVScroll | cs::AutoHScroll |
         cs::WantReturn},
    {1, K::PushButton, 136, 203, 50, 14, "OK", cs::Default},
};

// The last member names the control table. Tables of different lengths fit the one template type
// because it refers to them, so a table must be defined above its template and live as long as the
// program.
constexpr DialogTemplate kErrorDialog{
    IDD_ERROR_DIALOG, "Error and Warning Messages", 357, 222,
    ds::ModalFrame | ds::Caption | ds::SysMenu, "MS Shell Dlg", 8, kErrorDialogControls};

// Texts such as "Version Text Box" are what shows until code sets others through the ids. The mail
// line, the grid frame and one of the two "Software Support:" labels start hidden; the label with
// id -1 is the visible one, and code has no id of its own to reach it by. Picture entries end with
// the image they show, which is why Dialog calls InitImages before it hands a template out. The
// logo ends at 67, and the title and description start at 73 and 72 to stay clear of it.
constexpr ControlTemplate kAboutControls[] = {
    {IDC_ABOUT_TITLE, K::Static, 73, 6, 251, 8, "Application Title", cs::NoPrefix},
    {IDC_ABOUT_RIGHTS, K::Static, 17, 65, 226, 8,
     "Copyright \u00a9 2011 The Torvel Developers. All rights reserved."},
    {1, K::PushButton, 145, 100, 50, 14, "OK", cs::Default},
    {IDC_ABOUT_DESCRIPTION, K::Static, 72, 16, 261, 44, "", cs::Sunken | cs::NoPrefix},
    {IDC_ABOUT_VERSION, K::Static, 17, 89, 126, 8, "Version Text Box", cs::NoPrefix},
    {IDC_ABOUT_MAIL, K::Static, 17, 106, 111, 8, "Email Address Text Box", cs::Hidden | cs::NoPrefix},
    {IDC_ABOUT_DIVISION, K::Static, 17, 77, 108, 8, "Crash Safety Research Group:"},
    {IDC_ABOUT_WEB, K::Static, 130, 77, 99, 8, "Web Site Text Box", cs::NoPrefix},
    {IDC_ABOUT_GRIDFRAME, K::GroupBox, 3, 0, 52, 44, "", cs::Hidden},
    {IDC_ABOUT_LOGO, K::Picture, 5, 2, 62, 58, "", 0, kAboutLogoImage},
    {IDC_ABOUT_SUPPORT_HIDDEN, K::Static, 280, 144, 58, 9, "Software Support:", cs::Hidden},
    {IDC_ABOUT_BANNER, K::Picture, 33, 114, 269, 39, "", 0, kAboutBannerImage},
    {IDC_ABOUT_CURVES, K::Picture, 237, 77, 89, 36, "", 0, kAboutCurvesImage},
    {IDC_ABOUT_SUPPORT, K::Static, 244, 113, 72, 9, "Static", cs::NoPrefix},
    {-1, K::Static, 253, 73, 58, 8, "Software Support:"},
};

// Has a caption bar but no caption text, so the title has to come from code. The banner picture
// ends at 153 of the height of 155, which leaves no room for another row below it.
constexpr DialogTemplate kAboutBox{IDD_ABOUTBOX, nullptr, 338, 155,
                                   ds::ModalFrame | ds::Caption | ds::SysMenu, "MS Sans Serif", 8,
                                   kAboutControls};

// The plain one-line entry field: framed, and scrolling sideways when the text is longer than the
// box. It has the same flags as kBox but serves other dialogs, so a change to one does not reach
// the other's fields.
constexpr unsigned kField = cs::Border | cs::AutoHScroll;
// The entry fields form one unbroken row above the grid, each starting where the one before it
// ends: 40 + 74 = 114, 114 + 80 = 194, then steps of 46 up to 424, with the ADD button at 427.
// Widening a field therefore means shifting each label and field to its right. The grid is a
// Custom control: the template gives it a place and a border, and its columns and contents come
// from code. It ends at 179, just above the buttons at 183.
constexpr ControlTemplate kParameterControls[] = {
    {IDC_MHD_REMOVE, K::PushButton, 7, 18, 30, 14, "Remove"},
    {IDC_MHD_MODEL_LABEL, K::Static, 59, 7, 27, 8, "Model"},
    {IDC_MHD_MODEL, K::Edit, 40, 18, 74, 14, "", kField},
    {IDC_MHD_SN_LABEL, K::Static, 143, 7, 31, 8, "MHD-SN"},
    {IDC_MHD_SN, K::Edit, 114, 18, 80, 14, "", kField},
    {IDC_MHD_F1_LABEL, K::Static, 214, 7, 12, 8, "F1"},
    {IDC_MHD_F1, K::Edit, 194, 18, 46, 14, "", kField},
    {IDC_MHD_F2_LABEL, K::Static, 258, 7, 12, 8, "F2"},
    {IDC_MHD_F2, K::Edit, 240, 18, 46, 14, "", kField},
    {IDC_MHD_F3_LABEL, K::Static, 303, 7, 14, 8, "F3"},
    {IDC_MHD_F3, K::Edit, 286, 18, 46, 14, "", kField},
    {IDC_MHD_F4_LABEL, K::Static, 350, 7, 11, 8, "F4"},
    {IDC_MHD_F4, K::Edit, 332, 18, 46, 14, "", kField},
    {IDC_MHD_KW_LABEL, K::Static, 392, 7, 18, 8, "KW"},
    {IDC_MHD_KW, K::Edit, 378, 18, 46, 14, "", kField},
    {IDC_MHD_ADD, K::PushButton, 427, 18, 19, 14, "ADD"},
    {IDC_MHD_GRID, K::Custom, 5, 33, 433, 146, "", cs::Border},
    {IDC_MHD_REMOVE_ALL, K::PushButton, 7, 183, 50, 14, "Remove All"},
    {IDC_MHD_WRITE, K::PushButton, 103, 183, 50, 14, "Write"},
    {IDC_MHD_READ, K::PushButton, 156, 183, 50, 14, "Read"},
    {IDC_MHD_DATA, K::PushButton, 209, 183, 50, 14, "Data"},
    {1, K::PushButton, 321, 183, 50, 14, "OK", cs::Default},
    {2, K::PushButton, 375, 183, 50, 14, "Cancel"},
};

// The user can resize this dialog, so 450 by 202 is its opening size; the control positions above
// hold for that size and say nothing about how they move afterwards.
constexpr DialogTemplate kParameterDialog{
    IDD_PARAMETER_DIALOG, "Torvel Parameters", 450, 202,
    ds::Caption | ds::SysMenu | ds::Resizable, "MS Shell Dlg", 8, kParameterControls};

// The UDS File Specification dialog: the dialog with its bottom row, the host pages of the nested
// tabs (no controls of their own), the leaf pages of the header fields and the Print Preview page.
constexpr unsigned kBox = cs::Border | cs::AutoHScroll;
// For the outer dialog: a caption and a fixed frame, without the SysMenu flag that the message and
// login dialogs carry.
constexpr unsigned kPopup = ds::Caption | ds::ModalFrame;
// For pages that live inside another dialog: a child without a caption or frame of its own.
constexpr unsigned kPage = ds::Child;

// The whole row sits at 210, so the space above it is free for the tabs and their pages. The first
// three entries read as one phrase, such as "3 Of 12"; the two numbers are empty until code fills
// them, and only the word between them is fixed. The Cancel button has an id of its own here and
// not the plain 2, so its press has to be handled under that id.
constexpr ControlTemplate kUdsDialogControls[] = {
    {IDC_UDS_CURRENT, K::Static, 23, 210, 12, 8, "", cs::NoPrefix},
    {-1, K::Static, 38, 210, 10, 8, "Of"},
    {IDC_UDS_COUNT, K::Static, 50, 210, 28, 8, "", cs::NoPrefix},
    {IDC_UDS_SPIN, K::UpDown, 83, 210, 23, 14, "", cs::Horizontal | cs::ArrowKeys},
    {IDC_UDS_HELP, K::PushButton, 122, 210, 50, 14, "Help"},
    {IDC_UDS_CANCEL, K::PushButton, 182, 210, 50, 14, "Cancel"},
    {IDC_UDS_APPLY, K::PushButton, 242, 210, 50, 14, "APPLY"},
};

// The font matches that of the pages. Dialog sizes are measured by the font, so a different one
// here would make the outer size and the page sizes stop agreeing. The largest page is 370 by 183
// and fits in the 395 by 210 above the bottom row.
constexpr DialogTemplate kUdsDialog{IDD_UDS_DIALOG, "UDS File Specification", 395, 231, kPopup,
                                    "MS Sans Serif", 8, kUdsDialogControls};
// At 260 by 167 it has room for either vehicle page of 245 by 111, plus the tabs above it.
constexpr DialogTemplate kUdsVehicle{IDD_UDS_VEHICLE, "Vehicle", 260, 167, kPage, "MS Sans Serif", 8, {}};
// The id speaks of a curve while the title reads "Instrumentation"; look it up by the id. Its 370
// units have to stay wider than the Curve-User page, the widest leaf page at 361.
constexpr DialogTemplate kUdsInstrumentation{IDD_UDS_CURVE, "Instrumentation", 370, 183, kPage, "MS Sans Serif", 8, {}};
// Has room for the two occupant pages of 192 by 103 and the wider injury page of 215 by 93.
constexpr DialogTemplate kUdsOccupant{IDD_UDS_OCCUPANT, "Occupant", 241, 157, kPage, "MS Sans Serif", 8, {}};

// Labels and group boxes carry the id -1 because no code needs to address them; a label that must
// change at run time needs a real id. ReadOnly marks a field that shows a value but takes no
// typing: in the lower group that is each field except DIMSYS, in the upper one TSTPRF, TSTNAM,
// IMPANG and CLSSPD. The lower group starts at 104, exactly where the upper one ends, so a further
// row in the upper group pushes the lower one down.
constexpr ControlTemplate kUdsTestControls[] = {
    {-1, K::GroupBox, 2, 0, 277, 104, "Test Information"},
    {-1, K::GroupBox, 2, 104, 277, 41, "File Information"},
    {-1, K::Static, 6, 10, 31, 8, "TITLE"},
    {IDC_UDS_TITLE, K::Edit, 5, 18, 272, 12, "", kBox},
    {-1, K::Static, 6, 34, 32, 8, "TSTPRF"},
    {IDC_UDS_TSTPRF, K::Edit, 39, 32, 149, 12, "", kBox | cs::ReadOnly},
    {-1, K::Static, 6, 48, 32, 8, "TSTSRC"},
    {IDC_UDS_TSTSRC, K::Edit, 39, 46, 95, 12, "", kBox},
    {-1, K::Static, 6, 62, 31, 8, "TSTNO"},
    {IDC_UDS_TSTNO, K::Edit, 39, 60, 40, 12, "", kBox},
    {-1, K::Static, 6, 76, 32, 8, "TSTNAM"},
    {IDC_UDS_TSTNAM, K::Edit, 39, 74, 86, 12, "", kBox | cs::ReadOnly},
    {-1, K::Static, 6, 90, 32, 8, "TSTREF"},
    {IDC_UDS_TSTREF, K::Edit, 39, 89, 86, 12, "", kBox},
    {-1, K::Static, 195, 60, 37, 8, "TSTCFN"},
    {IDC_UDS_TSTCFN, K::Edit, 249, 58, 24, 12, "", kBox},
    {-1, K::Static, 197, 73, 35, 8, "IMPANG"},
    {IDC_UDS_IMPANG, K::Edit, 233, 72, 40, 12, "", kBox | cs::ReadOnly},
    {-1, K::Static, 184, 88, 33, 8, "CLSSPD"},
    {IDC_UDS_CLSSPD, K::Edit, 218, 87, 56, 12, "", kBox | cs::ReadOnly},
    {-1, K::Static, 6, 115, 38, 8, "FILEFORM"},
    {IDC_UDS_FILEFORM, K::Edit, 45, 114, 40, 12, "", kBox | cs::ReadOnly},
    {-1, K::Static, 6, 129, 31, 8, "NCHAN"},
    {IDC_UDS_NCHAN, K::Edit, 45, 128, 40, 12, "", kBox | cs::ReadOnly},
    {-1, K::Static, 94, 114, 38, 8, "NUMFORM"},
    {IDC_UDS_NUMFORM, K::Edit, 133, 112, 30, 12, "", kBox | cs::ReadOnly},
    {-1, K::Static, 94, 130, 28, 8, "DIMSYS"},
    {IDC_UDS_DIMSYS, K::Edit, 123, 128, 20, 12, "", kBox},
    {-1, K::Static, 150, 130, 29, 8, "FILEVER"},
    {IDC_UDS_FILEVER, K::Edit, 179, 127, 45, 12, "", kBox | cs::ReadOnly},
};

// The field ids are the same as on the second vehicle's page. One piece of code can therefore fill
// both, but it must look a field up on its own page, since the id alone does not tell which
// vehicle is meant. Year, make, model and VEHSPD can be typed in; the other fields are for
// display.
constexpr ControlTemplate kUdsVehicle1Controls[] = {
    {-1, K::GroupBox, 1, 0, 239, 104, "Vehicle 1"},
    {-1, K::Static, 7, 12, 57, 8, "Vehicle Number"},
    {IDC_UDS_VEH_NUMBER, K::Edit, 65, 11, 40, 12, "", kBox | cs::ReadOnly},
    {-1, K::Static, 7, 27, 49, 8, "Description"},
    {IDC_UDS_VEH_DESCRIPTION, K::Edit, 65, 26, 40, 12, "", kBox | cs::ReadOnly},
    {-1, K::Static, 7, 41, 21, 8, "Year"},
    {IDC_UDS_VEH_YEAR, K::Edit, 65, 40, 40, 12, "", kBox},
    {-1, K::Static, 7, 60, 21, 8, "Make"},
    {IDC_UDS_VEH_MAKE, K::Edit, 44, 60, 82, 12, "", kBox},
    {-1, K::Static, 7, 75, 25, 8, "Model"},
    {IDC_UDS_VEH_MODEL, K::Edit, 44, 74, 142, 12, "", kBox},
    {-1, K::Static, 7, 90, 36, 8, "Body Type"},
    {IDC_UDS_VEH_BODY, K::Edit, 44, 88, 142, 12, "", kBox | cs::ReadOnly},
    {-1, K::Static, 117, 11, 49, 8, "Vehicle Weight"},
    {IDC_UDS_VEH_WEIGHT, K::Edit, 167, 10, 62, 12, "", kBox | cs::ReadOnly},
    {-1, K::Static, 124, 25, 42, 8, "Engine Type"},
    {IDC_UDS_VEH_ENGINE, K::Edit, 167, 24, 40, 12, "", kBox | cs::ReadOnly},
    {-1, K::Static, 112, 40, 54, 8, "Component Type"},
    {IDC_UDS_VEH_COMPONENT, K::Edit, 167, 38, 40, 12, "", kBox | cs::ReadOnly},
    {-1, K::Static, 138, 54, 28, 8, "VEHSPD"},
    {IDC_UDS_VEH_SPEED, K::Edit, 167, 53, 40, 12, "", kBox},
};

// Has the ids, order and styles of the first vehicle's table; only the heading and a few positions
// and widths differ, such as 63 for the weight field against 62. A field added to one table needs
// its twin in the other if the same code is to serve both pages.
constexpr ControlTemplate kUdsVehicle2Controls[] = {
    {-1, K::GroupBox, 2, 0, 239, 104, "Vehicle 2 "},
    {-1, K::Static, 7, 12, 57, 8, "Vehicle Number"},
    {IDC_UDS_VEH_NUMBER, K::Edit, 65, 11, 40, 12, "", kBox | cs::ReadOnly},
    {-1, K::Static, 7, 25, 49, 8, "Description"},
    {IDC_UDS_VEH_DESCRIPTION, K::Edit, 65, 26, 40, 12, "", kBox | cs::ReadOnly},
    {-1, K::Static, 7, 41, 21, 8, "Year"},
    {IDC_UDS_VEH_YEAR, K::Edit, 65, 40, 40, 12, "", kBox},
    {-1, K::Static, 7, 60, 21, 8, "Make"},
    {IDC_UDS_VEH_MAKE, K::Edit, 44, 60, 82, 12, "", kBox},
    {-1, K::Static, 7, 75, 25, 8, "Model"},
    {IDC_UDS_VEH_MODEL, K::Edit, 44, 74, 142, 12, "", kBox},
    {-1, K::Static, 7, 90, 36, 8, "Body Type"},
    {IDC_UDS_VEH_BODY, K::Edit, 44, 88, 141, 12, "", kBox | cs::ReadOnly},
    {-1, K::Static, 117, 11, 49, 8, "Vehicle Weight"},
    {IDC_UDS_VEH_WEIGHT, K::Edit, 167, 10, 63, 12, "", kBox | cs::ReadOnly},
    {-1, K::Static, 124, 25, 42, 8, "Engine Type"},
    {IDC_UDS_VEH_ENGINE, K::Edit, 167, 24, 40, 12, "", kBox | cs::ReadOnly},
    {-1, K::Static, 112, 40, 54, 8, "Component Type"},
    {IDC_UDS_VEH_COMPONENT, K::Edit, 167, 39, 40, 12, "", kBox | cs::ReadOnly},
    {-1, K::Static, 138, 54, 28, 8, "VEHSPD"},
    {IDC_UDS_VEH_SPEED, K::Edit, 167, 53, 40, 12, "", kBox},
};

// Shares its field ids with the second occupant's page, so fields are to be looked up within the
// page, as for the vehicles. The two restraint fields are for display; weight, size, type, age and
// sex can be typed in.
constexpr ControlTemplate kUdsOccupant1Controls[] = {
    {-1, K::GroupBox, 2, 0, 187, 99, "Occupant 1 Information"},
    {-1, K::Static, 10, 13, 27, 8, "Weight"},
    {IDC_UDS_OCC_WEIGHT, K::Edit, 38, 13, 55, 12, "", kBox},
    {-1, K::Static, 10, 29, 21, 8, "Size"},
    {IDC_UDS_OCC_SIZE, K::Edit, 38, 29, 45, 12, "", kBox},
    {-1, K::Static, 112, 13, 21, 8, "Type"},
    {IDC_UDS_OCC_TYPE, K::Edit, 141, 10, 39, 12, "", kBox},
    {-1, K::Static, 112, 29, 17, 8, "Age"},
    {IDC_UDS_OCC_AGE, K::Edit, 151, 26, 29, 12, "", kBox},
    {-1, K::Static, 112, 44, 17, 8, "Sex"},
    {IDC_UDS_OCC_SEX, K::Edit, 152, 42, 29, 12, "", kBox},
    {-1, K::Static, 10, 66, 57, 8, "1st Restraint"},
    {IDC_UDS_OCC_RESTRAINT1, K::Edit, 69, 63, 110, 12, "", kBox | cs::ReadOnly},
    {-1, K::Static, 10, 80, 57, 8, "2nd Restraint"},
    {IDC_UDS_OCC_RESTRAINT2, K::Edit, 69, 78, 110, 12, "", kBox | cs::ReadOnly},
};

// Differs from the first occupant's table in the group box alone, by its heading and a height of
// 96 against 99. The two are kept as separate tables, so a moved or added field has to be entered
// twice.
constexpr ControlTemplate kUdsOccupant2Controls[] = {
    {-1, K::GroupBox, 2, 0, 187, 96, "Occupant 2 Information"},
    {-1, K::Static, 10, 13, 27, 8, "Weight"},
    {IDC_UDS_OCC_WEIGHT, K::Edit, 38, 13, 55, 12, "", kBox},
    {-1, K::Static, 10, 29, 21, 8, "Size"},
    {IDC_UDS_OCC_SIZE, K::Edit, 38, 29, 45, 12, "", kBox},
    {-1, K::Static, 112, 13, 21, 8, "Type"},
    {IDC_UDS_OCC_TYPE, K::Edit, 141, 10, 39, 12, "", kBox},
    {-1, K::Static, 112, 29, 17, 8, "Age"},
    {IDC_UDS_OCC_AGE, K::Edit, 151, 26, 29, 12, "", kBox},
    {-1, K::Static, 112, 44, 17, 8, "Sex"},
    {IDC_UDS_OCC_SEX, K::Edit, 152, 42, 29, 12, "", kBox},
    {-1, K::Static, 10, 66, 57, 8, "1st Restraint"},
    {IDC_UDS_OCC_RESTRAINT1, K::Edit, 69, 63, 110, 12, "", kBox | cs::ReadOnly},
    {-1, K::Static, 10, 80, 57, 8, "2nd Restraint"},
    {IDC_UDS_OCC_RESTRAINT2, K::Edit, 69, 78, 110, 12, "", kBox | cs::ReadOnly},
};

// AIS is the one field here that takes typing; the others are read-only. The fields stand in two
// columns: three rows on the right, and four on the left, where the last ends at 71 of the group's
// 91.
constexpr ControlTemplate kUdsInjuryControls[] = {
    {-1, K::GroupBox, 0, 0, 206, 91, "Injury Imformation"},
    {-1, K::Static, 7, 16, 20, 8, "HIC"},
    {IDC_UDS_HIC, K::Edit, 35, 14, 58, 12, "", kBox | cs::ReadOnly},
    {-1, K::Static, 7, 30, 13, 8, "T1"},
    {IDC_UDS_T1, K::Edit, 35, 29, 58, 12, "", kBox | cs::ReadOnly},
    {-1, K::Static, 7, 46, 13, 8, "T2"},
    {IDC_UDS_T2, K::Edit, 35, 44, 58, 12, "", kBox | cs::ReadOnly},
    {-1, K::Static, 7, 61, 27, 8, "CLIP3M "},
    {IDC_UDS_CLIP3M, K::Edit, 35, 59, 58, 12, "", kBox | cs::ReadOnly},
    {-1, K::Static, 108, 15, 31, 8, "HICDTUP "},
    {IDC_UDS_HICDTUP, K::Edit, 140, 13, 58, 12, "", kBox | cs::ReadOnly},
    {-1, K::Static, 108, 30, 20, 8, "CSI"},
    {IDC_UDS_CSI, K::Edit, 139, 28, 50, 12, "", kBox | cs::ReadOnly},
    {-1, K::Static, 108, 45, 20, 8, "AIS"},
    {IDC_UDS_AIS, K::Edit, 140, 43, 40, 12, "", kBox},
};

// INIVEL, NLP, NFP and DEL are read-only, the rest can be typed in. The report works out its time
// range and number of points from the channel values of the names NLP, NFP and DEL, so this page
// shows those without offering a way to type over them. The left column of type and unit fields
// ends at 148 and the right column's labels start at 161, which limits how far the left fields can
// grow.
constexpr ControlTemplate kUdsCurveDataControls[] = {
    {-1, K::GroupBox, 1, 0, 250, 135, "Curve Data"},
    {-1, K::Static, 7, 14, 27, 8, "SCLFAC"},
    {IDC_UDS_SCLFAC, K::Edit, 35, 12, 40, 12, "", kBox},
    {-1, K::Static, 7, 27, 27, 8, "ICHAN"},
    {IDC_UDS_ICHAN, K::Edit, 35, 27, 39, 12, "", kBox},
    {-1, K::Static, 7, 43, 26, 8, "FCOR"},
    {IDC_UDS_FCOR, K::Edit, 35, 41, 76, 12, "", kBox},
    {-1, K::Static, 7, 57, 26, 8, "FSTP"},
    {IDC_UDS_FSTP, K::Edit, 35, 56, 76, 12, "", kBox},
    {-1, K::Static, 7, 71, 27, 8, "YTYPE"},
    {IDC_UDS_YTYPE, K::Edit, 35, 71, 113, 12, "", kBox},
    {-1, K::Static, 7, 86, 27, 8, "XTYPE"},
    {IDC_UDS_XTYPE, K::Edit, 35, 86, 113, 12, "", kBox},
    {-1, K::Static, 7, 102, 27, 8, "YUNITS"},
    {IDC_UDS_YUNITS, K::Edit, 35, 100, 113, 12, "", kBox},
    {-1, K::Static, 8, 116, 26, 8, "XUNITS"},
    {IDC_UDS_XUNITS, K::Edit, 35, 115, 113, 12, "", kBox},
    {-1, K::Static, 161, 13, 24, 8, "INIVEL"},
    {IDC_UDS_INIVEL, K::Edit, 186, 11, 60, 12, "", kBox | cs::ReadOnly},
    {-1, K::Static, 161, 29, 24, 8, "FCUT"},
    {IDC_UDS_FCUT, K::Edit, 186, 27, 60, 12, "", kBox},
    {-1, K::Static, 161, 45, 13, 8, "T0"},
    {IDC_UDS_T0, K::Edit, 193, 43, 52, 14, "", kBox},
    {-1, K::Static, 162, 63, 48, 8, "CHANFORM"},
    {IDC_UDS_CHANFORM, K::Edit, 220, 61, 25, 12, "", kBox},
    {-1, K::Static, 183, 80, 20, 8, "NLP"},
    {IDC_UDS_NLP, K::Edit, 210, 78, 35, 12, "", kBox | cs::ReadOnly},
    {-1, K::Static, 182, 96, 20, 8, "NFP"},
    {IDC_UDS_NFP, K::Edit, 210, 95, 35, 12, "", kBox | cs::ReadOnly},
    {-1, K::Static, 182, 112, 18, 8, "DEL"},
    {IDC_UDS_DEL, K::Edit, 201, 111, 45, 12, "", kBox | cs::ReadOnly},
};

// DESC, SENNUM, CURNAM, BANDNO and GAGNO are read-only, the rest can be typed in. DESC stands
// below its label and not beside it, which gives it 267 of the group's 278 units for a long text.
// It ends at 119 of 121, so a further row needs a taller group and a taller page.
constexpr ControlTemplate kUdsSensorInfoControls[] = {
    {-1, K::GroupBox, 0, 0, 278, 121, "Sensor"},
    {-1, K::Static, 5, 13, 31, 8, "CURNO"},
    {IDC_UDS_CURNO, K::Edit, 40, 10, 21, 12, "", kBox},
    {-1, K::Static, 79, 10, 34, 8, "STATUS"},
    {IDC_UDS_STATUS, K::Edit, 114, 8, 130, 12, "", kBox},
    {-1, K::Static, 5, 27, 26, 8, "AXIS"},
    {IDC_UDS_AXIS, K::Edit, 39, 24, 22, 12, "", kBox},
    {-1, K::Static, 5, 42, 33, 8, "PREFIL"},
    {IDC_UDS_PREFIL, K::Edit, 39, 39, 50, 12, "", kBox},
    {-1, K::Static, 5, 55, 33, 8, "SENLOC"},
    {IDC_UDS_SENLOC, K::Edit, 39, 53, 20, 12, "", kBox},
    {-1, K::Static, 4, 69, 34, 8, "CURTYP"},
    {IDC_UDS_CURTYP, K::Edit, 39, 67, 102, 12, "", kBox},
    {-1, K::Static, 4, 84, 34, 8, "SENATT"},
    {IDC_UDS_SENATT, K::Edit, 39, 82, 176, 12, "", kBox},
    {-1, K::Static, 4, 98, 26, 8, "DESC"},
    {IDC_UDS_DESC, K::Edit, 3, 106, 267, 13, "", kBox | cs::ReadOnly},
    {-1, K::Static, 220, 21, 30, 8, "SENNUM"},
    {IDC_UDS_SENNUM, K::Edit, 251, 19, 22, 12, "", kBox | cs::ReadOnly},
    {-1, K::Static, 220, 36, 30, 8, "CURNAM"},
    {IDC_UDS_CURNAM, K::Edit, 251, 34, 22, 12, "", kBox | cs::ReadOnly},
    {-1, K::Static, 220, 50, 30, 8, "BANDNO "},
    {IDC_UDS_BANDNO, K::Edit, 251, 48, 22, 12, "", kBox | cs::ReadOnly},
    {-1, K::Static, 220, 65, 30, 8, "GAGNO "},
    {IDC_UDS_GAGNO, K::Edit, 251, 63, 22, 12, "", kBox | cs::ReadOnly},
};

// Everything on this page is read-only. CD2 is the one field of several lines: it wraps and
// scrolls up and down within a height of 16, under its label and across nearly the full width,
// where CD1 has 81 units on one line.
constexpr ControlTemplate kUdsCurveUserControls[] = {
    {-1, K::GroupBox, 0, 0, 358, 121, "User"},
    {-1, K::Static, 8, 13, 19, 8, "RD1"},
    {IDC_UDS_RD1, K::Edit, 30, 11, 81, 12, "", kBox | cs::ReadOnly},
    {-1, K::Static, 8, 26, 19, 8, "RD2"},
    {IDC_UDS_RD2, K::Edit, 30, 24, 81, 12, "", kBox | cs::ReadOnly},
    {-1, K::Static, 8, 39, 19, 8, "RD3"},
    {IDC_UDS_RD3, K::Edit, 30, 37, 81, 12, "", kBox | cs::ReadOnly},
    {-1, K::Static, 8, 52, 19, 8, "RD4"},
    {IDC_UDS_RD4, K::Edit, 30, 50, 81, 12, "", kBox | cs::ReadOnly},
    {-1, K::Static, 8, 64, 19, 8, "RD5"},
    {IDC_UDS_RD5, K::Edit, 30, 63, 81, 12, "", kBox | cs::ReadOnly},
    {-1, K::Static, 136, 12, 17, 8, "ID1"},
    {IDC_UDS_ID1, K::Edit, 154, 11, 32, 12, "", kBox | cs::ReadOnly},
    {-1, K::Static, 136, 25, 17, 8, "ID2"},
    {IDC_UDS_ID2, K::Edit, 154, 24, 32, 12, "", kBox | cs::ReadOnly},
    {-1, K::Static, 136, 38, 17, 8, "ID3"},
    {IDC_UDS_ID3, K::Edit, 154, 37, 32, 12, "", kBox | cs::ReadOnly},
    {-1, K::Static, 136, 51, 17, 8, "ID4"},
    {IDC_UDS_ID4, K::Edit, 154, 49, 32, 12, "", kBox | cs::ReadOnly},
    {-1, K::Static, 136, 64, 17, 8, "ID5"},
    {IDC_UDS_ID5, K::Edit, 154, 63, 32, 12, "", kBox | cs::ReadOnly},
    {-1, K::Static, 8, 78, 19, 8, "CD1"},
    {IDC_UDS_CD1, K::Edit, 30, 76, 81, 12, "", kBox | cs::ReadOnly},
    {-1, K::Static, 4, 93, 19, 8, "CD2"},
    {IDC_UDS_CD2, K::Edit, 1, 102, 353, 16, "", kBox | cs::ReadOnly | cs::Multiline | cs::AutoVScroll},
};


// The two groups end at 279 and 145, which leaves 6 units free at the right and at the bottom.
constexpr DialogTemplate kUdsTest{IDD_UDS_TEST, "Test", 285, 151, kPage, "MS Sans Serif", 8, kUdsTestControls};
// Each vehicle page has a dialog id of its own although their field ids are the same, so the page
// has to be chosen first and the field second.
constexpr DialogTemplate kUdsVehicle1{IDD_UDS_VEHICLE1, "Vehicle1", 245, 111, kPage, "MS Sans Serif", 8,
                                      kUdsVehicle1Controls};
// Has the size of the first vehicle's page, so both fit the same place in a tab.
constexpr DialogTemplate kUdsVehicle2{IDD_UDS_VEHICLE2, "Vehicle2", 245, 111, kPage, "MS Sans Serif", 8,
                                      kUdsVehicle2Controls};
// The group box ends at 99 of the 103 units of height; a taller group needs a taller page as well.
constexpr DialogTemplate kUdsOccupant1{IDD_UDS_OCCUPANT1, "Occupant 1", 192, 103, kPage, "MS Sans Serif", 8,
                                       kUdsOccupant1Controls};
// Keeps the first occupant's page size although its group box is 3 units lower.
constexpr DialogTemplate kUdsOccupant2{IDD_UDS_OCCUPANT2, "Occupant 2", 192, 103, kPage, "MS Sans Serif", 8,
                                       kUdsOccupant2Controls};
// Wider than the two occupant pages, so it is this page that decides how wide their common tab has
// to be.
constexpr DialogTemplate kUdsInjury{IDD_UDS_OCCUPANT_INJURY, "Occupant Injury", 215, 93, kPage, "MS Sans Serif", 8,
                                    kUdsInjuryControls};
// Titled "Curve"; it is the tallest of the three curve pages at 138, against 125 and 127.
constexpr DialogTemplate kUdsCurveData{IDD_UDS_CURVE_DATA, "Curve", 268, 138, kPage, "MS Sans Serif", 8,
                                       kUdsCurveDataControls};
// The group box fills the page but for 2 units in width and 4 in height.
constexpr DialogTemplate kUdsSensorInfo{IDD_UDS_SENSOR_INFO, "Sensor Info", 280, 125, kPage, "MS Sans Serif", 8,
                                        kUdsSensorInfoControls};
// A wider CD2 field would need this page and the Instrumentation page around it widened together.
constexpr DialogTemplate kUdsCurveUser{IDD_UDS_CURVE_USER, "Curve-User", 361, 127, kPage, "MS Sans Serif", 8,
                                       kUdsCurveUserControls};

// The Reports group offers the two modes UdsReport knows, Specification and Full; the Save group
// has a separate choice of what is written. The template marks none of the radio buttons as
// chosen, so code has to set the first choice when the page opens.
constexpr ControlTemplate kPrintPreviewerControls[] = {
    {IDC_PP_PREVIEW, K::PushButton, 13, 18, 50, 14, "Preview"},
    {IDC_PP_PRINT, K::PushButton, 13, 37, 50, 14, "Print"},
    {IDC_PP_REPORTS, K::GroupBox, 108, 10, 70, 48, "Reports"},
    {IDC_PP_SPEC, K::RadioButton, 112, 23, 40, 10, "Spec", cs::Group | cs::TabStop},
    {IDC_PP_FULL, K::RadioButton, 112, 38, 40, 10, "Full", cs::Group | cs::TabStop},
    {IDC_PP_SAVE_GROUP, K::GroupBox, 12, 70, 134, 47, "Save"},
    {IDC_PP_SAVE, K::PushButton, 18, 84, 50, 14, "Save XY/Y"},
    {IDC_PP_XYDATA, K::RadioButton, 93, 84, 41, 10, "XY Data", cs::Group | cs::TabStop},
    {IDC_PP_YDATA, K::RadioButton, 93, 97, 37, 10, "Y Data", cs::Group | cs::TabStop},
};

// The width of 195 is set by the Reports group, which ends at 178, and the height of 127 by the
// Save group, which ends at 117.
constexpr DialogTemplate kPrintPreviewer{IDD_PRINT_PREVIEWER, "Print Preview", 195, 127, kPage, "MS Sans Serif", 8,
                                         kPrintPreviewerControls};

// The plain entry field with its characters masked. The login password uses it, and so do the old,
// new and confirmed passwords in the change dialog.
constexpr unsigned kPasswordField = cs::Border | cs::AutoHScroll | cs::Password;
// The three source buttons form one group because only the first carries Group, and the OK
// button's Group ends it. They are listed web, database, files but stand on screen as database,
// web, files, so moving by keyboard can differ from what the eye expects. A combo box's height
// includes its open list: the path box reaches 133 + 80 = 213 in a dialog 154 high. DropDownList
// boxes allow a pick only, while DropDown ones also take typed text. A doubled && shows as one
// ampersand; a single & marks the access key. The ZIP choice and the instance box start hidden.
constexpr ControlTemplate kSourceSelectionControls[] = {
    {IDC_SOURCE_WEB, K::RadioButton, 121, 13, 74, 10, "via QUARV Website", cs::Group | cs::TabStop},
    {IDC_SOURCE_DATABASE, K::RadioButton, 51, 13, 68, 10, "QUARV Database"},
    {IDC_SOURCE_FILES, K::RadioButton, 201, 13, 67, 10, "Local File System"},
    {IDC_SOURCE_GROUP, K::GroupBox, 44, 2, 228, 28, "Data Entry:"},
    {1, K::PushButton, 94, 94, 50, 14, "OK", cs::Default | cs::Group},
    {2, K::PushButton, 150, 94, 50, 14, "Cancel"},
    {IDC_SOURCE_USER_LABEL, K::Static, 29, 40, 56, 11, "&User Name:", cs::Right},
    {IDC_SOURCE_PASSWORD_LABEL, K::Static, 29, 58, 56, 11, "&Password:", cs::Right},
    {IDC_SOURCE_DRIVE_LABEL, K::Static, 29, 75, 56, 11, "UDS Drive Letter:"},
    {IDC_SOURCE_DATABASE_LABEL, K::Static, 145, 75, 40, 12, "Database:", cs::Right},
    {IDC_SOURCE_USER, K::Edit, 90, 39, 148, 13, "", kField},
    {IDC_SOURCE_PASSWORD, K::Edit, 90, 57, 148, 13, "", kPasswordField},
    {IDC_SOURCE_DRIVE, K::ComboBox, 90, 75, 41, 76, "", cs::DropDownList | cs::Sort | cs::VScroll},
    {IDC_SOURCE_DATABASE_LIST, K::ComboBox, 189, 75, 95, 62, "", cs::DropDownList | cs::VScroll},
    {IDC_SOURCE_BROWSE, K::PushButton, 233, 132, 71, 14, "Select: Directory"},
    {IDC_SOURCE_FOLDER_KIND, K::RadioButton, 13, 118, 110, 10, "IP5 && EV5 && ASCII Signal data",
     cs::Group | cs::TabStop},
    {IDC_SOURCE_ZIP_KIND, K::RadioButton, 132, 118, 88, 10, "ZIP: EV5 && Signal data", cs::Hidden},
    {IDC_SOURCE_PATH, K::ComboBox, 13, 133, 216, 80, "", cs::DropDown | cs::AutoHScroll | cs::VScroll | cs::Group},
    {IDC_SOURCE_CHANGE_PASSWORD, K::PushButton, 233, 94, 71, 14, "Change Password"},
    {IDC_SOURCE_PICTURE, K::Picture, 2, 2, 33, 28, "", 0, kSourceSelectionImage},
    {IDC_SOURCE_INSTANCE, K::ComboBox, 253, 39, 48, 38, "", cs::DropDown | cs::AutoHScroll | cs::VScroll | cs::Hidden},
};

// The height of 154 leaves room for the closed path box at 133, not for its open list. The Browse
// and Change Password buttons both end at 304 of the width of 315.
constexpr DialogTemplate kSourceSelection{
    IDD_SOURCE_SELECTION, "Entry Selection - Login Database, Via Web or Use Local File System", 315, 154,
    ds::ModalFrame | ds::Caption | ds::SysMenu, "MS Shell Dlg", 8, kSourceSelectionControls};

// The list order is not the screen order: the new and confirmed passwords come first, though the
// user name and old password stand above them at 10 and 29. Whatever walks the controls in list
// order meets the new password first. The button with id 1 reads "Change Password" here, so code
// sees it as it sees OK elsewhere.
constexpr ControlTemplate kChangePasswordControls[] = {
    {IDC_CHANGE_NEW, K::Edit, 76, 48, 144, 14, "", kPasswordField},
    {IDC_CHANGE_CONFIRM, K::Edit, 76, 67, 144, 14, "", kPasswordField},
    {1, K::PushButton, 37, 88, 71, 14, "Change Password", cs::Default},
    {2, K::PushButton, 127, 88, 71, 14, "Cancel"},
    {IDC_CHANGE_USER, K::Edit, 76, 10, 144, 14, "", kField},
    {IDC_CHANGE_PASSWORD, K::Edit, 76, 29, 144, 14, "", kPasswordField},
    {IDC_CHANGE_USER_LABEL, K::Static, 14, 12, 60, 12, "User Name:", cs::Right},
    {IDC_CHANGE_PASSWORD_LABEL, K::Static, 14, 31, 60, 12, "Password:", cs::Right},
    {IDC_CHANGE_NEW_LABEL, K::Static, 14, 50, 60, 12, "New Password:", cs::Right},
    {IDC_CHANGE_CONFIRM_LABEL, K::Static, 14, 69, 60, 12, "Confirm Password:", cs::Right},
};

// The four fields end at 220 of the 235 units, and the buttons at 102 of 118.
constexpr DialogTemplate kChangePassword{
    IDD_CHANGE_PASSWORD, "Change Your Database Password", 235, 118,
    ds::ModalFrame | ds::Caption | ds::SysMenu, "MS Shell Dlg", 8, kChangePasswordControls};

// The one list that FindDialog searches. A template that is defined but not entered here still
// compiles, yet it cannot be found by its id. Some entries are defined outside this table's own
// file and come in through the included headers. The order matters only if two entries had the
// same id: the earlier one would win.
const DialogTemplate* const kDialogs[] = {
    &kAboutBox,        &kErrorDialog,   &kParameterDialog, &kUdsDialog,    &kUdsTest,
    &kUdsVehicle,      &kUdsInstrumentation, &kUdsOccupant, &kUdsVehicle1, &kUdsVehicle2,
    &kUdsOccupant1,    &kUdsOccupant2,  &kUdsInjury,       &kUdsCurveData, &kUdsSensorInfo,
    &kUdsCurveUser,    &kPrintPreviewer,
    &kVehTestSelectDialog, &kComTestSelectDialog, &kBioTestSelectDialog, &kDataSelectionDialog,
    &kFilterClassDialog, &kSourceSelection, &kChangePassword,
    &kSpecificationDialog,
};

}  // namespace

// Looks through the list from the front, which is enough for a couple of dozen entries. The result
// points into the program's own tables, so there is nothing for the caller to free. This is the
// lookup for an id that may be unknown; it does not prepare the pictures, which Dialog does.
const DialogTemplate* FindDialog(unsigned id) {
    for (const DialogTemplate* d : kDialogs)
        if (d->id == id) return d;
    // Reached when no entry has the id; the caller has to test for it before using the result.
    return nullptr;
}

// For an id that must exist: it builds on FindDialog but never returns without a template, so
// callers can use the reference at once.
const DialogTemplate& Dialog(unsigned id) {
    const DialogTemplate* found = FindDialog(id);
    // Thrown before the pictures are touched, so a wrong id changes nothing. The text carries the
    // number: 9999 gives "There is no dialog template 9999."
    if (!found) throw std::logic_error("There is no dialog template " + std::to_string(id) + ".");
    // Runs on each successful call and for templates without pictures too, so a caller need not
    // know which dialogs show one.
    InitImages();
    return *found;
}

}  // namespace res
