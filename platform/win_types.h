// The handful of Win32 types and constants the application code is written with.
#pragma once

#include <cstdint>

using BOOL = int;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LPCTSTR = const char*;
using LPTSTR = char*;

namespace kowabi {
struct IconResource;
struct WindowHandle;
struct DropList;
}  // namespace kowabi

// Handles are pointers to the class library's own objects.
using HICON = const kowabi::IconResource*;
using HCURSOR = HICON;
using HWND = kowabi::WindowHandle*;
using HDROP = kowabi::DropList*;
using HDC = void*;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

struct RECT {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

constexpr UINT LOWORD(UINT_PTR v) {
    return static_cast<UINT>(v & 0xFFFF);
}
constexpr UINT HIWORD(UINT_PTR v) {
    return static_cast<UINT>((v >> 16) & 0xFFFF);
}
constexpr WPARAM MAKEWPARAM(UINT lo, UINT hi) {
    return static_cast<WPARAM>((lo & 0xFFFF) | ((hi & 0xFFFF) << 16));
}
constexpr LPARAM MAKELPARAM(UINT lo, UINT hi) {
    return static_cast<LPARAM>((lo & 0xFFFF) | ((hi & 0xFFFF) << 16));
}

// Dialog results and message box styles and answers.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_YESNOCANCEL = 0x3;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_TYPEMASK = 0xF;
constexpr UINT MB_DEFBUTTON2 = 0x100;  // the second button (No) is the default
constexpr UINT MB_DEFMASK = 0xF00;
constexpr UINT MB_ICONHAND = 0x10;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONEXCLAMATION = 0x30;
constexpr UINT MB_ICONASTERISK = 0x40;
constexpr UINT MB_ICONMASK = 0xF0;

// Window messages.
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUERYDRAGICON = 0x0037;
constexpr UINT WM_ICONERASEBKGND = 0x0027;
constexpr UINT WM_SETICON = 0x0080;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_DROPFILES = 0x0233;

// Edit control messages.
constexpr UINT EM_GETSEL = 0x00B0;  // wParam, lParam: DWORD* for the start and the end
constexpr UINT EM_SETSEL = 0x00B1;
constexpr UINT EM_SCROLLCARET = 0x00B7;
constexpr UINT EM_GETMODIFY = 0x00B8;
constexpr UINT EM_SETMODIFY = 0x00B9;
constexpr UINT EM_SETREADONLY = 0x00CF;
// This class library's own: an edit of document bytes shows them in code page wParam.
// wParam: the code page; lParam: nonzero to show character references as characters.
constexpr UINT EM_SETCODEPAGE = 0x0400 + 0x0100;
// ... and byte ranges of its text become spaces, as one undo step: lParam points to a
// std::vector<kowabi::ByteRange>.
constexpr UINT EM_BLANKBYTES = 0x0400 + 0x0101;
// ... and its reading aids set (lParam points to a kowabi::ReadingAids) or read back into one.
constexpr UINT EM_SETREADINGAIDS = 0x0400 + 0x0102;
constexpr UINT EM_GETREADINGAIDS = 0x0400 + 0x0103;
// Edit notifications (the high word of WM_COMMAND's wParam). This class library's own: the
// edit's modified flag went on or off.
constexpr UINT EN_MODIFYCHANGE = 0x0400;

// System commands and sizing kinds.
constexpr UINT SC_CLOSE = 0xF060;
constexpr UINT SC_MINIMIZE = 0xF020;
constexpr UINT SIZE_RESTORED = 0;
constexpr UINT SIZE_MINIMIZED = 1;
constexpr UINT SIZE_MAXIMIZED = 2;

// Icons.
constexpr WPARAM ICON_SMALL = 0;
constexpr WPARAM ICON_BIG = 1;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
// The rectangle that holds every screen.
constexpr int SM_XVIRTUALSCREEN = 76;
constexpr int SM_YVIRTUALSCREEN = 77;
constexpr int SM_CXVIRTUALSCREEN = 78;
constexpr int SM_CYVIRTUALSCREEN = 79;

// Menus.
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_BYPOSITION = 0x0400;

// Virtual keys.
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_ESCAPE = 0x1B;
// The editing keys of an edit control.
constexpr int VK_BACK = 0x08;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DELETE = 0x2E;

// The standard help command.
constexpr UINT ID_HELP = 0xE146;
