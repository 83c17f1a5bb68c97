// The string table.
#pragma once

#include <string>

namespace res {

// The text of string `id`, or nullptr when the table has none.
const char* FindString(unsigned id);

// Puts the text of string `id` into `text`; false (and `text` unchanged) when there is none.
bool LoadString(unsigned id, std::string& text);

}  // namespace res
