// The system clipboard as the application code knows it: open it for a window, empty it,
// hand it a moveable global block of text, close it. What the clipboard holds reaches the
// desktop when it is closed.
#pragma once

#include <cstddef>

#include "convert/unheld_characters.h"
#include "platform/win_types.h"

namespace kowabi {
struct GlobalBlock;
}

using HGLOBAL = kowabi::GlobalBlock*;
using HANDLE = HGLOBAL;
using LPVOID = void*;

constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT CF_TEXT = 1;

// Text handed over as CF_TEXT is in the system's ANSI code page: 932 on the system the
// program's texts are written for.
constexpr int kClipboardTextCodePage = 932;

// A block of `bytes` bytes, all zero; null when it cannot be had.
HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes);
LPVOID GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
// Frees a block the clipboard was not given; returns null on success.
HGLOBAL GlobalFree(HGLOBAL block);

// FALSE when the clipboard is open already, or the desktop's clipboard cannot be had.
BOOL OpenClipboard(HWND owner);
BOOL EmptyClipboard();
// Only while the clipboard is open, and only CF_TEXT; the clipboard owns the block from
// then on. Returns the block, or null when it was not taken.
HANDLE SetClipboardData(UINT format, HANDLE block);
BOOL CloseClipboard();
// This class library's own: the code page of the CF_TEXT text handed over until the
// clipboard is closed (the document's, which may be other than the system's).
// With `references`, the character references a browser made for characters that page cannot
// hold go to other programs as those characters, as the window shows them.
void SetClipboardTextCodePage(int codePage, BOOL references = FALSE);
// And the characters that page cannot hold which the text writes as "?": other programs get
// them as themselves.
void SetClipboardTextUnheld(const kowabi::UnheldCharacters& unheld);
