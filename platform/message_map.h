// Message maps: one static table per class, chained to its base class's table.
//
// Each entry holds a thunk made for one handler. The thunk checks the handler's signature
// at compile time, so a handler of the wrong shape does not compile.
#pragma once

#include <type_traits>

#include "platform/win_types.h"

class CCmdTarget;

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    UINT nID;  // the command id for WM_COMMAND entries, else 0
    // The thunk downcasts target without a runtime check, so an entry may run only on an object of
    // the class whose map holds it, or of one derived from it.
    LRESULT (*pfnThunk)(CCmdTarget* target, WPARAM wParam, LPARAM lParam);
};

struct AFX_MSGMAP {
    // Held as a function, so linking a class to its base does not depend on the order in which
    // source files initialise their statics.
    const AFX_MSGMAP* (*pfnGetBaseMap)();  // null at the root
    const AFX_MSGMAP_ENTRY* lpEntries;     // ends with an entry whose thunk is null
};

namespace kowabi::msgmap {

template <class T>
struct MemberOf;
template <class C, class R, class... A>
struct MemberOf<R (C::*)(A...)> {
    using Class = C;
};
// Recovers the class from the handler pointer's type: void (C::*)() yields C. A const handler
// matches no specialisation and does not compile.
template <auto F>
using ClassOf = typename MemberOf<decltype(F)>::Class;

template <auto F, class Signature>
constexpr void CheckSignature() {
    using C = ClassOf<F>;
    // Applied to a function type, C::* forms a member function pointer: void() becomes void
    // (C::*)(). The match is exact, so a differing return type is rejected too.
    static_assert(std::is_same_v<decltype(F), Signature C::*>,
                  "message handler has the wrong signature");
}

template <auto F>
LRESULT Thunk_v_v(CCmdTarget* t, WPARAM, LPARAM) {
    CheckSignature<F, void()>();
    (static_cast<ClassOf<F>*>(t)->*F)();
    return 0;
}

template <auto F>
LRESULT Thunk_SysCommand(CCmdTarget* t, WPARAM w, LPARAM l) {
    CheckSignature<F, void(UINT, LPARAM)>();
    (static_cast<ClassOf<F>*>(t)->*F)(static_cast<UINT>(w), l);
    return 0;
}

template <auto F>
LRESULT Thunk_Size(CCmdTarget* t, WPARAM w, LPARAM l) {
    CheckSignature<F, void(UINT, int, int)>();
    // The cast through short keeps the sign: a low word of 0xFFFF arrives as -1, not 65535.
    const auto cx = static_cast<int>(static_cast<short>(LOWORD(static_cast<UINT_PTR>(l))));
    const auto cy = static_cast<int>(static_cast<short>(HIWORD(static_cast<UINT_PTR>(l))));
    (static_cast<ClassOf<F>*>(t)->*F)(static_cast<UINT>(w), cx, cy);
    return 0;
}

template <auto F>
LRESULT Thunk_Cursor(CCmdTarget* t, WPARAM, LPARAM) {
    CheckSignature<F, HCURSOR()>();
    // The handler's return value is the message result here; the other thunks discard nothing and
    // answer 0.
    return reinterpret_cast<LRESULT>((static_cast<ClassOf<F>*>(t)->*F)());
}

template <auto F>
LRESULT Thunk_Drop(CCmdTarget* t, WPARAM w, LPARAM) {
    CheckSignature<F, void(HDROP)>();
    (static_cast<ClassOf<F>*>(t)->*F)(reinterpret_cast<HDROP>(w));
    return 0;
}

}  // namespace kowabi::msgmap

// Leaves the class in a private section, so members declared after it need their own access
// specifier. The override needs a base with a virtual GetMessageMap.
#define DECLARE_MESSAGE_MAP()                         \
  protected:                                          \
    static const AFX_MSGMAP* GetThisMessageMap();     \
    const AFX_MSGMAP* GetMessageMap() const override; \
                                                      \
  private:

// Opens a function body and an array that END_MESSAGE_MAP must close, with only entries between
// them. The virtual GetMessageMap reaches the most derived table, while the static
// GetThisMessageMap names one class's own table for chaining.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)          \
    const AFX_MSGMAP* theClass::GetMessageMap() const { \
        return GetThisMessageMap();                     \
    }                                                   \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {   \
        using ThisClass [[maybe_unused]] = theClass;    \
        using TheBaseClass = baseClass;                 \
        static const AFX_MSGMAP_ENTRY entries[] = {
// The terminator keeps the array valid even for a map without entries. Both tables are static
// locals, so the returned pointer outlives the call.
#define END_MESSAGE_MAP()                                                      \
    { 0, 0, nullptr }                                                          \
    }                                                                          \
    ;                                                                          \
    static const AFX_MSGMAP map = {&TheBaseClass::GetThisMessageMap, entries}; \
    return &map;                                                               \
    }

// Needs the ThisClass alias from BEGIN_MESSAGE_MAP. Expanding inside a member function lets it
// name private handlers.
#define AFX_ENTRY(msg, id, thunk, fn) {(msg), (id), &::kowabi::msgmap::thunk<&ThisClass::fn>},

#define ON_COMMAND(id, fn) AFX_ENTRY(WM_COMMAND, id, Thunk_v_v, fn)
// A notification `code` of control `id` (WM_COMMAND with the code in wParam's high word).
#define ON_CONTROL(code, id, fn) \
    AFX_ENTRY(WM_COMMAND, static_cast<UINT>(id) | (static_cast<UINT>(code) << 16), Thunk_v_v, fn)
// The code sits above the id: id 5 with code 2 gives nID 0x00020005, so an id must fit in 16 bits.
#define ON_EN_MODIFYCHANGE(id, fn) ON_CONTROL(EN_MODIFYCHANGE, id, fn)
#define ON_WM_SYSCOMMAND() AFX_ENTRY(WM_SYSCOMMAND, 0, Thunk_SysCommand, OnSysCommand)
#define ON_WM_PAINT() AFX_ENTRY(WM_PAINT, 0, Thunk_v_v, OnPaint)
#define ON_WM_CLOSE() AFX_ENTRY(WM_CLOSE, 0, Thunk_v_v, OnClose)
#define ON_WM_SIZE() AFX_ENTRY(WM_SIZE, 0, Thunk_Size, OnSize)
#define ON_WM_QUERYDRAGICON() AFX_ENTRY(WM_QUERYDRAGICON, 0, Thunk_Cursor, OnQueryDragIcon)
#define ON_WM_DROPFILES() AFX_ENTRY(WM_DROPFILES, 0, Thunk_Drop, OnDropFiles)
