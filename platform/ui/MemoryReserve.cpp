#include "platform/ui/MemoryReserve.h"

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QCoreApplication>
#include <QtCore/QObject>
#include <QtCore/QTimer>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/ui/Services.h"

namespace ui {

const char* const MemoryReserve::kShortText =
    "Memory ran short: Torvel has given back the memory it kept in reserve. Save your work and close what you do "
    "not need (other programs, charts, dialogs) before you go on.";

namespace {

// The reserve's block and its size. The block is taken with malloc, never with operator new, so
// that taking it again cannot call the new-handler it serves.
std::atomic<void*> g_block{nullptr};
std::size_t g_bytes = 0;
bool g_installed = false;
std::new_handler g_previous = nullptr;
// Set by the new-handler when it gave the reserve back; cleared when the reserve is taken again.
std::atomic<bool> g_short{false};
// The user interface thread's part, touched only there.
bool g_told = false;     // the user was told of this shortage
bool g_telling = false;  // the message is on the screen
QMetaObject::Connection g_idle;
void (*g_back)() = nullptr;

void* TakeBlock(std::size_t bytes) noexcept {
    void* block = std::malloc(bytes);
    // Touched, so that the pages are really the process's and giving them back frees memory.
    if (block) std::memset(block, 0, bytes);
    return block;
}

// The new-handler: gives the reserve back, once; with nothing left to give, the allocation fails
// as it would without a handler. It allocates nothing and may run on any thread.
void GiveBack() {
    if (void* block = g_block.exchange(nullptr)) {
        std::free(block);
        g_short.store(true);
        return;
    }
    throw std::bad_alloc();
}

void Tell() noexcept {
    g_telling = true;
    try {
        AfxMessageBox(MemoryReserve::kShortText, MB_OK | MB_ICONEXCLAMATION);
    } catch (...) {
        // Not even the message could be shown: it is tried again at the next idle moment.
        g_telling = false;
        return;
    }
    g_telling = false;
    g_told = true;
}

// The event loop is about to wait: the shortage is told, once; after that the reserve is taken
// again when memory allows. Called from inside Qt's dispatcher: nothing may leave it.
void AtIdle() noexcept {
    if (!g_short.load() || g_telling) return;
    if (!g_told) {
        // Shown from an event of its own rather than from inside the dispatcher's wait.
        g_telling = true;
        try {
            QTimer::singleShot(0, QCoreApplication::instance(), [] {
                g_telling = false;
                if (!g_told) Tell();
            });
        } catch (...) {
            g_telling = false;
        }
        return;
    }
    void* block = TakeBlock(g_bytes);
    if (!block) return;
    g_block.store(block);
    g_told = false;
    g_short.store(false);
    // A write that fails again waits for the next one, which tells its own failure.
    try {
        if (g_back) g_back();
    } catch (...) {
    }
}

void WatchIdle() {
    if (g_idle || !QCoreApplication::instance()) return;
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        g_idle = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, AtIdle);
}

}  // namespace

MemoryReserve::MemoryReserve(std::size_t bytes) {
    if (g_installed) return;
    g_installed = m_holds = true;
    g_bytes = bytes;
    g_block.store(TakeBlock(bytes));
    g_short.store(false);
    g_told = false;
    g_previous = std::set_new_handler(GiveBack);
    WatchIdle();
}

MemoryReserve::~MemoryReserve() {
    if (!m_holds) return;
    std::set_new_handler(g_previous);
    QObject::disconnect(g_idle);
    g_idle = {};
    std::free(g_block.exchange(nullptr));
    g_short.store(false);
    g_installed = false;
}

bool MemoryRanShort() noexcept { return g_short.load(); }

void OnMemoryBack(void (*back)()) { g_back = back; }

}  // namespace ui
