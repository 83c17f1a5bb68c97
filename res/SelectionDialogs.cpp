// The templates of the test-selection, data-selection and filter-class dialogs.
#include "res/SelectionDialogs.h"

#include "res/Resource.h"

namespace res {
namespace {

using K = ControlKind;

// DropDownList lets the user pick an item but not type one, so the choice is either a listed item
// or nothing.
constexpr unsigned kList = cs::DropDownList | cs::VScroll | cs::TabStop;
// Sort places items by their text, so an item's position in the box need not match the order in
// which it was added. Code that maps a choice back to its record must not rely on that order.
constexpr unsigned kSortedList = kList | cs::Sort;
// For fields that the program fills in: ReadOnly stops typing, and AutoHScroll lets text longer
// than the box scroll sideways. TabStop is left out, unlike in the two list styles.
constexpr unsigned kShown = cs::Border | cs::ReadOnly | cs::AutoHScroll;

// Labels are right-aligned and end 3 units before their box: 7 + 48 = 55, with the box at 58. A
// combo box's height includes its opened list, which is why the make box at y 25 with height 135
// reaches 160, across the rows below it. Ids 1 and 2 are the standard Windows OK and Cancel ids.
// The fields inside the Description frame are read-only and start empty.
constexpr ControlTemplate kVehControls[] = {
    {IDC_VEH_TYPE_LABEL, K::Static, 7, 9, 48, 8, "Test Type", cs::Right},
    {IDC_VEH_TYPE, K::ComboBox, 58, 7, 175, 51, "", kList},
    {IDC_VEH_MAKE_LABEL, K::Static, 7, 27, 48, 8, "Vehicle Make", cs::Right},
    {IDC_VEH_MAKE, K::ComboBox, 58, 25, 175, 135, "", kSortedList},
    {IDC_VEH_MODEL_LABEL, K::Static, 7, 46, 48, 8, "Vehicle Model", cs::Right},
    {IDC_VEH_MODEL, K::ComboBox, 58, 44, 175, 87, "", kSortedList},
    {IDC_VEH_YEAR_LABEL, K::Static, 7, 64, 48, 8, "Year", cs::Right},
    {IDC_VEH_YEAR, K::ComboBox, 58, 62, 175, 118, "", kSortedList},
    {IDC_VEH_TESTNO_LABEL, K::Static, 50, 82, 48, 8, "Test Number", cs::Right},
    {IDC_VEH_TESTNO, K::ComboBox, 101, 80, 83, 113, "", kSortedList},
    {1, K::PushButton, 239, 6, 50, 14, "OK", cs::Default},
    {2, K::PushButton, 239, 23, 50, 14, "Cancel"},
    {IDC_VEH_DESCRIPTION, K::GroupBox, 7, 95, 284, 74, "Description"},
    {IDC_VEH_IMPANG_LABEL, K::Static, 12, 109, 52, 8, "Impact Angle", cs::Right},
    {IDC_VEH_IMPANG, K::Edit, 67, 107, 70, 13, "", kShown},
    {IDC_VEH_CLSSPD_LABEL, K::Static, 12, 124, 52, 8, "Closing Speed", cs::Right},
    {IDC_VEH_CLSSPD, K::Edit, 67, 122, 70, 13, "", kShown},
    {IDC_VEH_BODY_LABEL, K::Static, 12, 139, 52, 8, "Body Type", cs::Right},
    {IDC_VEH_BODY, K::Edit, 67, 137, 70, 13, "", kShown},
    {IDC_VEH_VEHLEN_LABEL, K::Static, 145, 109, 58, 8, "Vehicle Length", cs::Right},
    {IDC_VEH_VEHLEN, K::Edit, 206, 107, 80, 13, "", kShown},
    {IDC_VEH_VEHWID_LABEL, K::Static, 145, 124, 58, 8, "Vehicle Width", cs::Right},
    {IDC_VEH_VEHWID, K::Edit, 206, 122, 80, 13, "", kShown},
    {IDC_VEH_VEHTWT_LABEL, K::Static, 145, 139, 58, 8, "Vehicle Weight", cs::Right},
    {IDC_VEH_VEHTWT, K::Edit, 206, 137, 80, 13, "", kShown},
    {IDC_VEH_VIN_LABEL, K::Static, 12, 154, 52, 8, "VIN", cs::Right},
    {IDC_VEH_VIN, K::Edit, 67, 152, 219, 13, "", kShown},
};

// Only the test type keeps the order in which its items are added; the other three boxes sort
// theirs. The boxes end at 62 + 236 = 298, just short of the buttons at 302, so widening them
// means moving the buttons and widening the dialog.
constexpr ControlTemplate kComControls[] = {
    {IDC_COM_TYPE_LABEL, K::Static, 8, 9, 52, 8, "Test Type"},
    {IDC_COM_TYPE, K::ComboBox, 62, 7, 236, 51, "", kList},
    {IDC_COM_PERFORMER_LABEL, K::Static, 8, 25, 52, 8, "Test Performer"},
    {IDC_COM_PERFORMER, K::ComboBox, 62, 22, 236, 87, "", kSortedList},
    {IDC_COM_REFERENCE_LABEL, K::Static, 8, 41, 52, 8, "Test Reference"},
    {IDC_COM_REFERENCE, K::ComboBox, 62, 38, 236, 135, "", kSortedList},
    {IDC_COM_TESTNO_LABEL, K::Static, 98, 56, 44, 8, "Test Number"},
    {IDC_COM_TESTNO, K::ComboBox, 143, 54, 73, 113, "", kSortedList},
    {1, K::PushButton, 302, 7, 50, 14, "OK", cs::Default},
    {2, K::PushButton, 302, 24, 50, 14, "Cancel"},
};

// Unlike the vehicle and component dialogs, no box here sorts, so test numbers and references
// appear in the order the filling code adds them. That code has to add them in the order the user
// should see.
constexpr ControlTemplate kBioControls[] = {
    {IDC_BIO_OCCTYPE_LABEL, K::Static, 5, 6, 70, 8, "Occupant Type", cs::Right},
    {IDC_BIO_OCCTYPE, K::ComboBox, 77, 4, 242, 51, "", kList},
    {IDC_BIO_CONFIG_LABEL, K::Static, 5, 23, 70, 8, "Test Configuration", cs::Right},
    {IDC_BIO_CONFIG, K::ComboBox, 77, 21, 242, 51, "", kList},
    {IDC_BIO_PERFORMER_LABEL, K::Static, 5, 40, 70, 8, "Test Performer", cs::Right},
    {IDC_BIO_PERFORMER, K::ComboBox, 77, 38, 242, 51, "", kList},
    {IDC_BIO_REFERENCE_LABEL, K::Static, 5, 58, 70, 8, "Test Reference", cs::Right},
    {IDC_BIO_REFERENCE, K::ComboBox, 77, 56, 242, 51, "", kList},
    {IDC_BIO_TESTNO_LABEL, K::Static, 75, 75, 70, 8, "Test Number", cs::Right},
    {IDC_BIO_TESTNO, K::ComboBox, 147, 73, 99, 51, "", kList},
    {1, K::PushButton, 326, 5, 50, 14, "OK", cs::Default},
    {2, K::PushButton, 326, 24, 50, 14, "Cancel"},
    {IDC_BIO_DESCRIPTION, K::GroupBox, 7, 86, 369, 60, "Description"},
    {IDC_BIO_SEX_LABEL, K::Static, 12, 100, 30, 8, "Sex", cs::Right},
    {IDC_BIO_SEX, K::Edit, 45, 98, 93, 13, "", kShown},
    {IDC_BIO_AGE_LABEL, K::Static, 12, 115, 30, 8, "Age", cs::Right},
    {IDC_BIO_AGE, K::Edit, 45, 113, 59, 13, "", kShown},
    {IDC_BIO_WEIGHT_LABEL, K::Static, 12, 129, 30, 8, "Weight", cs::Right},
    {IDC_BIO_WEIGHT, K::Edit, 45, 127, 77, 13, "", kShown},
    {IDC_BIO_CLSSPD_LABEL, K::Static, 145, 100, 52, 8, "Closing Speed", cs::Right},
    {IDC_BIO_CLSSPD, K::Edit, 200, 98, 80, 13, "", kShown},
    {IDC_BIO_IMPANG_LABEL, K::Static, 145, 115, 52, 8, "Impact Angle", cs::Right},
    {IDC_BIO_IMPANG, K::Edit, 200, 113, 80, 13, "", kShown},
};

// The database must be picked from the list, but the test number uses DropDown, which also accepts
// typed text. A typed number need not match a listed item, so read the box's text and do not count
// on a selected index. The pick button and the Reload box lie inside the group frame, which spans
// x 159 to 309.
constexpr ControlTemplate kDataSelectionControls[] = {
    {IDC_DS_DATABASE_LABEL, K::Static, 10, 3, 47, 11, "Database:", cs::Right},
    {IDC_DS_DATABASE, K::ComboBox, 61, 3, 95, 62, "", kList},
    {IDC_DS_TESTNO_LABEL, K::Static, 10, 19, 47, 11, "Test Number:", cs::Right},
    {IDC_DS_TESTNO, K::ComboBox, 61, 19, 95, 62, "", cs::DropDown | cs::VScroll | cs::TabStop},
    {IDC_DS_GROUP, K::GroupBox, 159, 1, 150, 30, "Select Test Number:"},
    {IDC_DS_PICK, K::PushButton, 164, 12, 95, 14, "Make/Model/Year"},
    {IDC_DS_RELOAD, K::CheckBox, 264, 14, 38, 10, "Reload"},
    {IDC_DS_CHANGE_SOURCE, K::PushButton, 10, 36, 86, 14, "Change Source Selection"},
    {1, K::PushButton, 195, 36, 50, 14, "OK", cs::Default},
    {2, K::PushButton, 251, 36, 50, 14, "Cancel"},
};

// Group on the first radio button starts one set that takes in the following ones, so the four
// numbered classes, "CFC Unknown" and the cutoff choice exclude each other. The cutoff edit starts
// disabled and the "Filtered At" texts start hidden, so code must enable or show them when they
// apply. Each text sits one unit below the top of its button, as with 17 and 18 for CFC 60. The
// one for "CFC Unknown" starts at 75, not 60, because that button is wider and ends at 7 + 62 =
// 69. NoPrefix makes an & in the file name show as itself and not underline the next letter.
constexpr ControlTemplate kFilterClassControls[] = {
    {IDC_FC_FILENAME, K::Static, 5, 3, 101, 8, "", cs::NoPrefix},
    {IDC_FC_CFC60, K::RadioButton, 7, 17, 45, 10, "CFC 60", cs::Group | cs::TabStop},
    {IDC_FC_CFC180, K::RadioButton, 7, 29, 45, 10, "CFC 180"},
    {IDC_FC_CFC600, K::RadioButton, 7, 41, 45, 10, "CFC 600"},
    {IDC_FC_CFC1000, K::RadioButton, 7, 53, 45, 10, "CFC 1000"},
    {IDC_FC_UNKNOWN, K::RadioButton, 7, 65, 62, 10, "CFC Unknown"},
    {IDC_FC_CUTOFF, K::RadioButton, 7, 79, 92, 10, "Select Cutoff Frequency"},
    {IDC_FC_CUTOFF_EDIT, K::Edit, 20, 90, 81, 14, "", cs::Border | cs::AutoHScroll | cs::Disabled},
    {IDC_FC_AT60, K::Static, 60, 18, 50, 8, "Filtered At", cs::Hidden},
    {IDC_FC_AT180, K::Static, 60, 30, 50, 8, "Filtered At", cs::Hidden},
    {IDC_FC_AT600, K::Static, 60, 42, 50, 8, "Filtered At", cs::Hidden},
    {IDC_FC_AT1000, K::Static, 60, 54, 50, 8, "Filtered At", cs::Hidden},
    {IDC_FC_ATUNKNOWN, K::Static, 75, 66, 86, 8, "Filtered At", cs::Hidden},
    {1, K::PushButton, 122, 7, 50, 14, "OK", cs::Default},
    {2, K::PushButton, 122, 24, 50, 14, "Cancel"},
};

// Shared by the five dialogs below, so a change here alters the frame of them all.
constexpr unsigned kFrame = ds::ModalFrame | ds::Caption | ds::SysMenu;

}  // namespace

// The two numbers after the title are width and height, and the controls must fit inside them: the
// Description frame ends at 7 + 284 = 291 and 95 + 74 = 169, within 294 by 171. A namespace-level
// const is private to its source file unless an extern declaration comes first, so the header has
// to be included above.
const DialogTemplate kVehTestSelectDialog{IDD_VEH_TEST_SELECT, "Vehicle: Select Test", 294, 171, kFrame,
                                          "MS Shell Dlg", 8, kVehControls};
const DialogTemplate kComTestSelectDialog{IDD_COM_TEST_SELECT, "Component: Select Test", 358, 70, kFrame,
                                          "MS Shell Dlg", 8, kComControls};
// The only one of the five that adds SystemModal, which on Windows keeps the dialog above other
// windows.
const DialogTemplate kBioTestSelectDialog{IDD_BIO_TEST_SELECT, "Biomechanics: Select Test", 381, 150,
                                          kFrame | ds::SystemModal, "MS Shell Dlg", 8, kBioControls};
const DialogTemplate kDataSelectionDialog{IDD_DATA_SELECTION, "Data Selection - Choose Test & Database", 315,
                                          58, kFrame, "MS Shell Dlg", 8, kDataSelectionControls};
// Uses another font than the other four. Windows scales dialog units by the font, so changing it
// also changes the size of the dialog and its controls on screen.
const DialogTemplate kFilterClassDialog{IDD_FILTER_CLASS, "Select Filter Class", 176, 108, kFrame,
                                        "MS Sans Serif", 8, kFilterClassControls};

}  // namespace res
