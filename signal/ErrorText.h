// The text of a failure as the user reads it.
#pragma once

#include <exception>
#include <new>

namespace tq {

// A refused allocation in the program's words ("Not enough memory."), any other failure by its own
// message. It allocates nothing, so it serves where memory has run out.
inline const char* ErrorText(const std::exception& e) noexcept {
    return dynamic_cast<const std::bad_alloc*>(&e) ? "Not enough memory." : e.what();
}

}  // namespace tq
