// The dialog templates of the program.
#include "res/DialogTemplate.h"
#include "res/Images.h"
#include "res/Resource.h"

#include <stdexcept>
#include <string>

namespace res {
namespace {

using K = ControlKind;

constexpr ControlTemplate kErrorDialogControls[] = {
    {IDC_ERROR_TEXT, K::Edit, 0, 3, 356, 195, "",
     cs::Multiline | cs::ReadOnly | cs::VScroll | cs::Border | cs::AutoVScroll | cs::AutoHScroll |
         cs::WantReturn},
    {1, K::PushButton, 136, 203, 50, 14, "OK", cs::Default},
};

constexpr DialogTemplate kErrorDialog{
    IDD_ERROR_DIALOG, "Error and Warning Messages", 357, 222,
    ds::ModalFrame | ds::Caption | ds::SysMenu, "MS Shell Dlg", 8, kErrorDialogControls};

constexpr ControlTemplate kAboutControls[] = {
    {IDC_ABOUT_TITLE, K::Static, 73, 6, 251, 8, "Application Title"},
    {IDC_ABOUT_RIGHTS, K::Static, 17, 65, 226, 8,
     "Copyright \u00a9 2011 The Torvel Developers. All rights reserved."},
    {1, K::PushButton, 145, 100, 50, 14, "OK", cs::Default},
    {IDC_ABOUT_DESCRIPTION, K::Static, 72, 16, 261, 44, "", cs::Sunken},
    {IDC_ABOUT_VERSION, K::Static, 17, 89, 126, 8, "Version Text Box"},
    {IDC_ABOUT_MAIL, K::Static, 17, 106, 111, 8, "Email Address Text Box", cs::Hidden},
    {IDC_ABOUT_DIVISION, K::Static, 17, 77, 108, 8, "Crash Safety Research Group:"},
    {IDC_ABOUT_WEB, K::Static, 130, 77, 99, 8, "Web Site Text Box"},
    {IDC_ABOUT_GRIDFRAME, K::GroupBox, 3, 0, 52, 44, "", cs::Hidden},
    {IDC_ABOUT_LOGO, K::Picture, 5, 2, 62, 58, "", 0, kAboutLogoImage},
    {IDC_ABOUT_SUPPORT_HIDDEN, K::Static, 280, 144, 58, 9, "Software Support:", cs::Hidden},
    {IDC_ABOUT_BANNER, K::Picture, 33, 114, 269, 39, "", 0, kAboutBannerImage},
    {IDC_ABOUT_CURVES, K::Picture, 237, 77, 89, 36, "", 0, kAboutCurvesImage},
    {IDC_ABOUT_SUPPORT, K::Static, 244, 113, 72, 9, "Static"},
    {-1, K::Static, 253, 73, 58, 8, "Software Support:"},
};

constexpr DialogTemplate kAboutBox{IDD_ABOUTBOX, nullptr, 338, 155,
                                   ds::ModalFrame | ds::Caption | ds::SysMenu, "MS Sans Serif", 8,
                                   kAboutControls};

constexpr unsigned kField = cs::Border | cs::AutoHScroll;
constexpr ControlTemplate kParameterControls[] = {
    {IDC_MHD_REMOVE, K::PushButton, 7, 18, 30, 14, "Remove"},
    {IDC_MHD_MODEL_LABEL, K::Static, 59, 7, 27, 8, "Model"},
    {IDC_MHD_MODEL, K::Edit, 40, 18, 74, 14, "", kField},
    {IDC_MHD_SN_LABEL, K::Static, 143, 7, 27, 8, "MHD-SN"},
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

constexpr DialogTemplate kParameterDialog{
    IDD_PARAMETER_DIALOG, "Torvel Parameters", 450, 202,
    ds::Caption | ds::SysMenu | ds::Resizable, "MS Shell Dlg", 8, kParameterControls};

constexpr const DialogTemplate* kDialogs[] = {&kAboutBox, &kErrorDialog, &kParameterDialog};

}  // namespace

const DialogTemplate* FindDialog(unsigned id) {
    for (const DialogTemplate* d : kDialogs)
        if (d->id == id) return d;
    return nullptr;
}

const DialogTemplate& Dialog(unsigned id) {
    const DialogTemplate* found = FindDialog(id);
    if (!found) throw std::logic_error("There is no dialog template " + std::to_string(id) + ".");
    InitImages();
    return *found;
}

}  // namespace res
