// Memory held back for the moment an allocation cannot be had. While a MemoryReserve lives, the
// process's new-handler gives the reserve back when operator new is refused (operator new then
// tries again, as the standard has it), so that what follows — the message that tells the user,
// the repaint, the toolkit's own small allocations — still finds memory. The user is told once
// that memory ran short, at the event loop's next idle moment; at a later idle moment, once the
// message has been shown, the reserve is taken again if memory allows, and the next shortage is
// met and told in the same way.
//
// Only what goes through operator new is met by it: the C library's and Qt's own malloc calls (Qt's
// string and array data among them) fail as the heap answers.
#pragma once

#include <cstddef>

namespace ui {

class MemoryReserve {
public:
    // Room for the message box and the repaint that follows a refusal.
    static constexpr std::size_t kDefaultBytes = 4u << 20;
    // Takes the reserve and installs the new-handler; the idle check starts once a Qt application
    // exists. One a process.
    explicit MemoryReserve(std::size_t bytes = kDefaultBytes);
    // Gives the reserve back and puts the earlier new-handler back in place.
    ~MemoryReserve();
    MemoryReserve(const MemoryReserve&) = delete;
    MemoryReserve& operator=(const MemoryReserve&) = delete;

    // What the user is told when memory ran short.
    static const char* const kShortText;

private:
    bool m_holds = false;  // this one installed the handler (not a second one of the process)
};

// Whether memory ran short: the reserve was given back and is not yet taken again. False while no
// reserve is held at all (no MemoryReserve lives).
bool MemoryRanShort() noexcept;

// Called on the user interface thread each time the reserve is taken again (the profile's writes
// put off while memory was short are written then). One function; nullptr for none.
void OnMemoryBack(void (*back)());

}  // namespace ui
