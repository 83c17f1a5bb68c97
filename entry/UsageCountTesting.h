// What the tests of the usage count use of it and the program does not (entry/UsageCount.h).
#pragma once

#include <functional>

namespace tqres {

// Every count thread started from now on runs `beforeLogon` first and `afterEnd` once it has
// counted itself done and told its counter (both empty in the program).
struct UsageThreadHooks {
    std::function<void()> beforeLogon;
    std::function<void()> afterEnd;
};
void SetUsageThreadHooks(UsageThreadHooks hooks);

// True while the thread of any counter of the process still runs its logon or its call.
bool AnyUsageCountRunning();

}  // namespace tqres
