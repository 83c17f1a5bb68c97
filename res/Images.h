// The pictures of the program, compiled in with the Qt resource system.
#pragma once

#include <string>

namespace res {

// Makes the compiled-in pictures available; cheap to call again.
void InitImages();

// The resource path of picture `id` (":/res/<id>.png"), or "" when there is none.
std::string ImagePath(int id);

// The resource paths of the pictures that templates show (call InitImages before they are loaded).
inline constexpr char kAboutBannerImage[] = ":/res/3056.png";  // IDB_ABOUT_BANNER
inline constexpr char kAboutLogoImage[] = ":/res/3057.png";    // IDB_ABOUT_LOGO
inline constexpr char kAboutCurvesImage[] = ":/res/3069.png";  // IDB_ABOUT_CURVES
inline constexpr char kSourceSelectionImage[] = ":/res/3061.png";  // IDB_SOURCE_SELECTION

}  // namespace res
