/*
 * Looks up user-interface texts by number in a table fixed at compile time. The lookup is a binary
 * search, so it depends on the order of the rows, which the compiler checks. One function does the
 * search and hands out a pointer into the table; the other builds on it and copies the text into
 * the caller's string.
 */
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
    {IDR_MAINFRAME, "Torvel\n\nTorvel\n\n\nTorvel.Document\nTorvel.Document"},
    {ID_SAVE_NEW_UDS_FILES, "Save new UDS files."},
    {ID_SAVE_NEW_ASCII_XY_FILES, "Save new ASCII X-Y files"},
    {ID_SAVE_NEW_EV5_FILE, "Save new EV5 file."},
    {ID_VIEW_UDS_SPECIFICATION, "View UDS Specification\nUDS Specification Dialog"},
    {ID_VIEW_TEST_SPECIFICATION, "View Test Specification\nTest Specification Dialog"},
    {ID_TOOL_UDS_SPECIFICATION, "View UDS Specification\nUDS Specification Dialog"},
    {ID_TOOL_TEST_SPECIFICATION, "View Test Specification\nTest Specification Dialog"},
    {ID_EDIT_LOAD_PARAMETERS, "Load Torvel Parameters\nTorvel Parameters"},
    {IDS_APP_TITLE, "Torvel"},
    // The framework's standard texts: the idle message, the prompts of its commands, the panes.
    {57345, "Ready"},
    {57601, "Open an existing document\nOpen"},
    {57606, "Change the printer and printing options\nPrint Setup"},
    {57607, "Print the active document\nPrint"},
    {57608, "Print the active document using current options\nQuick Print"},
    {57609, "Display full pages\nPrint Preview"},
    {57634, "Copy the selection and put it on the Clipboard\nCopy"},
    {57653, "Split the active window into panes\nSplit"},
    {57664, "Display program information, version number and copyright\nAbout"},
    {57665, "Quit the application; prompts to save documents\nExit"},
    {57667, "List Help topics\nHelp Topics"},
    {57669, "Display help for clicked on buttons, menus and windows\nHelp"},
    {57670, "Display help for current task or command\nHelp"},
    {57680, "Switch to the next window pane\nNext Pane"},
    {57681, "Switch back to the previous window pane\nPrevious Pane"},
    {59137, "CAP"},
    {59138, "NUM"},
    {59139, "SCRL"},
    {59392, "Show or hide the toolbar\nToggle ToolBar"},
    {59393, "Show or hide the status bar\nToggle StatusBar"},
};

// A row added out of order stops the build here instead of making the search miss entries. Equal
// neighbours pass this check, and the search would then return the first of them.
static_assert(std::is_sorted(std::begin(kStrings), std::end(kStrings),
                             [](const Entry& a, const Entry& b) { return a.id < b.id; }));

}  // namespace

// The pointer refers to a string literal, so it stays valid for the whole run and must not be
// freed. A text with line breaks comes back whole; splitting it into its parts is left to the
// caller.
const char* FindString(unsigned id) {
    const auto it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                                     [](const Entry& e, unsigned key) { return e.id < key; });
    // The search stops at the first id that is not smaller, which need not be the one asked for:
    // 57610 stops at 57634 and gives nullptr. The end test must come first, because an id above
    // 59393 leaves nothing to dereference.
    return it != std::end(kStrings) && it->id == id ? it->text : nullptr;
}

bool LoadString(unsigned id, std::string& text) {
    const char* found = FindString(id);
    if (!found) return false;
    text = found;
    return true;
}

}  // namespace res
