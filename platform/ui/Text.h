// Texts at the boundary between the data layer and the user interface: the data layer's bytes are
// Windows-1252, the user interface's texts UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace ui {

std::string FromData(std::string_view windows1252);
std::string ToData(std::string_view utf8);

}  // namespace ui
