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

constexpr const DialogTemplate* kDialogs[] = {&kAboutBox, &kErrorDialog};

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
