/*
 * Holds, as constant data, the layout of a dialog built around one large grid, with option buttons
 * above and below it that name kinds of specification. Each control row gives an identifier, a
 * kind, a position and size, a caption and, where needed, style flags; the dialog constant at the
 * end ties the rows to a title, a size and a font. The frames only mark out the vehicle,
 * component, biomechanics and media choices for the eye, since a style flag and not a box decides
 * which option buttons belong together.
 */
#include "res/SpecificationDialog.h"

#include "res/Resource.h"

namespace res {
namespace {

using K = ControlKind;

// No control has the Group style: every option button of the dialog is in one group.
constexpr ControlTemplate kSpecificationControls[] = {
    {1, K::PushButton, 231, 269, 50, 14, "OK", cs::Default},
    {IDC_SPEC_GRID, K::Custom, 3, 58, 500, 206, "", cs::Border | cs::Sunken},
    {IDC_SPEC_SAVE_EV5, K::PushButton, 399, 269, 50, 14, "Save EV5 File"},
    {IDC_SPEC_VEH_GROUP, K::GroupBox, 5, 2, 380, 27, "Vehicle Specification"},
    {IDC_SPEC_VEH_TRACK, K::RadioButton, 10, 13, 30, 10, "Track"},
    {IDC_SPEC_VEH_TEST, K::RadioButton, 45, 13, 27, 10, "Test"},
    {IDC_SPEC_VEH_BARRIER, K::RadioButton, 78, 13, 33, 10, "Barrier"},
    {IDC_SPEC_VEH_INSTRUMENTATION, K::RadioButton, 118, 13, 63, 10, "Instrumentation"},
    {IDC_SPEC_VEH_OCCUPANT, K::RadioButton, 188, 13, 44, 10, "Occupant"},
    {IDC_SPEC_VEH_RESTRAINTS, K::RadioButton, 238, 13, 46, 10, "Restraints"},
    {IDC_SPEC_VEH_VEHICLE, K::RadioButton, 290, 13, 35, 10, "Vehicle"},
    {IDC_SPEC_VEH_INTRUSION, K::RadioButton, 332, 13, 44, 10, "Intrusion"},
    {IDC_SPEC_COM_GROUP, K::GroupBox, 5, 285, 300, 27, "Component Specification"},
    {IDC_SPEC_COM_TRACK, K::RadioButton, 10, 295, 30, 10, "Track"},
    {IDC_SPEC_COM_TEST, K::RadioButton, 45, 295, 27, 10, "Test"},
    {IDC_SPEC_COM_COMPONENT, K::RadioButton, 78, 295, 53, 10, "Component"},
    {IDC_SPEC_COM_CONFIGURATION, K::RadioButton, 131, 295, 59, 10, "Configuration"},
    {IDC_SPEC_COM_INSTRUMENTATION, K::RadioButton, 192, 295, 63, 10, "Instrumentation"},
    {IDC_SPEC_COM_VEHICLE, K::RadioButton, 260, 295, 35, 10, "Vehicle"},
    {IDC_SPEC_BIO_GROUP, K::GroupBox, 4, 314, 500, 28, "Biomechanics Specification"},
    {IDC_SPEC_BIO_TRACK, K::RadioButton, 10, 326, 30, 10, "Track"},
    {IDC_SPEC_BIO_TEST, K::RadioButton, 44, 326, 27, 10, "Test"},
    {IDC_SPEC_BIO_ANTHROPOMETRIC, K::RadioButton, 75, 326, 62, 10, "Anthropometric"},
    {IDC_SPEC_BIO_BIOLOGICAL_OCCUPANT, K::RadioButton, 141, 326, 40, 10, "B. Occ."},
    {IDC_SPEC_BIO_GAUGE, K::RadioButton, 185, 326, 37, 10, "Gauge"},
    {IDC_SPEC_BIO_CHEST_BAND, K::RadioButton, 226, 326, 51, 10, "Chest Band"},
    {IDC_SPEC_BIO_DUMMY_OCCUPANT, K::RadioButton, 281, 326, 40, 10, "D. Occ."},
    {IDC_SPEC_BIO_INSTRUMENTATION, K::RadioButton, 325, 326, 63, 10, "Instrumentation"},
    {IDC_SPEC_BIO_INJURY, K::RadioButton, 392, 326, 31, 10, "Injury"},
    {IDC_SPEC_BIO_RESTRAINT, K::RadioButton, 427, 326, 41, 10, "Restraint"},
    {IDC_SPEC_BIO_RIB, K::RadioButton, 472, 326, 26, 10, "Rib"},
    {IDC_SPEC_MEDIA_GROUP, K::GroupBox, 5, 28, 145, 27, "Media Specification"},
    {IDC_SPEC_REPORTS, K::RadioButton, 10, 40, 43, 10, "Reports"},
    {IDC_SPEC_PHOTOS, K::RadioButton, 57, 40, 43, 10, "Photos"},
    {IDC_SPEC_VIDEOS, K::RadioButton, 101, 40, 43, 10, "Videos"},
    {IDC_SPEC_SPIN, K::UpDown, 34, 268, 28, 14, "", cs::Horizontal | cs::ArrowKeys},
    {IDC_SPEC_CURRENT, K::Edit, 13, 268, 18, 14, "", cs::ReadOnly | cs::Center | cs::Border | cs::NoTabStop},
    {IDC_SPEC_COUNT, K::Edit, 65, 268, 18, 14, "", cs::ReadOnly | cs::Center | cs::Border | cs::TabStop},
};

}  // namespace

// The size has to enclose the control rows above: the biomechanics frame reaches furthest, to 4 +
// 500 = 504 across and 314 + 28 = 342 down, which leaves 10 and 5 units inside 514 by 347. A row
// moved or added beyond that needs a larger size here. The extern declaration in the header gives
// this constant external linkage; without that include, a const at namespace scope would be
// visible in this source file alone.
const DialogTemplate kSpecificationDialog{IDD_SPECIFICATION, "Test Specification", 514, 347,
                                          ds::Caption | ds::Resizable, "MS Shell Dlg", 8,
                                          kSpecificationControls};

}  // namespace res
