#include "res/Strings.h"

#include <algorithm>
#include <iterator>

#include "res/Resource.h"

namespace res {
namespace {

struct Entry {
    unsigned id;
    const char* text;
};

// Sorted by id.
constexpr Entry kStrings[] = {
    {IDS_APP_TITLE, "Torvel"},
};

}  // namespace

const char* FindString(unsigned id) {
    const auto it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                                     [](const Entry& e, unsigned key) { return e.id < key; });
    return it != std::end(kStrings) && it->id == id ? it->text : nullptr;
}

bool LoadString(unsigned id, std::string& text) {
    const char* found = FindString(id);
    if (!found) return false;
    text = found;
    return true;
}

}  // namespace res
