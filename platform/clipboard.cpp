/*
 * Keeps one clipboard session in a single shared state. Between OpenClipboard and CloseClipboard
 * the text, its code page and its unheld characters are only recorded; closing hands them to the
 * backend in one call. The setters do nothing unless the clipboard is open, so opening has to come
 * first.
 */
#include "platform/clipboard.h"

#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace kowabi {

struct GlobalBlock {
    std::vector<char> bytes;
    int locks = 0;
};

namespace {

struct ClipboardState {
    bool open = false;
    bool changed = false;                   // emptied or set since it was opened
    std::unique_ptr<GlobalBlock> text;      // CF_TEXT, owned by the clipboard
    int codePage = kClipboardTextCodePage;  // of `text`
    kowabi::UnheldCharacters unheld;        // what `text` holds as "?"
    bool references = false;                // its references go as characters
};

ClipboardState& State() {
    static ClipboardState state;
    return state;
}

// The text of a CF_TEXT block: its bytes up to the first NUL.
std::string TextOf(const GlobalBlock& block) {
    // Without a NUL, find gives the end and the whole block is the text.
    const auto end = std::find(block.bytes.begin(), block.bytes.end(), '\0');
    return std::string(block.bytes.begin(), end);
}

}  // namespace
}  // namespace kowabi

using kowabi::GlobalBlock;

HGLOBAL GlobalAlloc(UINT, std::size_t bytes) {
    auto* block = new (std::nothrow) GlobalBlock;
    if (block == nullptr) return nullptr;
    try {
        // The nothrow new covers only the block itself; filling its bytes can still throw
        // bad_alloc, which becomes a null return.
        block->bytes.assign(bytes, '\0');
    } catch (const std::bad_alloc&) {
        delete block;
        return nullptr;
    }
    return block;
}

LPVOID GlobalLock(HGLOBAL block) {
    if (block == nullptr) return nullptr;
    ++block->locks;
    return block->bytes.data();
}

// TRUE means locks remain: after two GlobalLock calls the first unlock gives TRUE and the second
// FALSE. A further one also gives FALSE and leaves the count at 0.
BOOL GlobalUnlock(HGLOBAL block) {
    if (block == nullptr || block->locks == 0) return FALSE;
    --block->locks;
    return block->locks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL block) {
    delete block;
    return nullptr;
}

BOOL OpenClipboard(HWND) {
    kowabi::ClipboardState& state = kowabi::State();
    // The own flag is tested first, so a second open never reaches the backend.
    if (state.open || !kowabi::CurrentBackend().OpenClipboard()) return FALSE;
    state.open = true;
    state.changed = false;
    return TRUE;
}

BOOL EmptyClipboard() {
    kowabi::ClipboardState& state = kowabi::State();
    if (!state.open) return FALSE;
    state.text.reset();
    state.changed = true;
    return TRUE;
}

void SetClipboardTextCodePage(int codePage, BOOL references) {
    if (!kowabi::State().open) return;
    kowabi::State().codePage = codePage;
    kowabi::State().references = references != FALSE;
}

void SetClipboardTextUnheld(const kowabi::UnheldCharacters& unheld) {
    if (!kowabi::State().open) return;
    kowabi::State().unheld = unheld;
}

HANDLE SetClipboardData(UINT format, HANDLE block) {
    kowabi::ClipboardState& state = kowabi::State();
    if (!state.open || format != CF_TEXT || block == nullptr) return nullptr;
    // Frees the block held before, so pointers locked from that one go stale.
    state.text.reset(block);
    state.changed = true;
    return block;
}

BOOL CloseClipboard() {
    kowabi::ClipboardState& state = kowabi::State();
    if (!state.open) return FALSE;
    // Nothing set and nothing emptied: the desktop keeps what it had.
    if (state.changed) {
        // Stays without a value when the clipboard was emptied and no block followed, which tells
        // the backend to empty the desktop's.
        std::optional<std::string> text;
        if (state.text) text = kowabi::TextOf(*state.text);
        kowabi::CurrentBackend().SetClipboardText(text, state.codePage, state.unheld,
                                                  state.references);
    }
    // The next session starts from the defaults, whether or not this one changed anything. The
    // text block stays until it is emptied or replaced.
    state.codePage = kClipboardTextCodePage;
    state.unheld.clear();
    state.references = false;
    state.open = false;
    state.changed = false;
    kowabi::CurrentBackend().CloseClipboard();
    return TRUE;
}
