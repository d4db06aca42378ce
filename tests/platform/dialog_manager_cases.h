// The dialog manager's key and close-request cases, one table for the headless class
// library tests and the conformance rows of both backends.
#pragma once

#include "test_resources.h"
#include "trace_dialog.h"

namespace kowabi::testing {

struct EnterCase {
    const char* name;
    int dialog;
    int focus;
    const char* trace;
    int result;  // kQuitCode: Enter left the dialog open
    const char* notes;
};

inline constexpr EnterCase kEnterCases[] = {
    {"WantReturnEditTakesIt", kFormDialog, kNotes, "", kQuitCode, "\r\n"},
    {"MultiLineEditWithoutWantReturn", kFormDialog, kMemo, "apply;", kQuitCode, ""},
    {"SingleLineEdit", kFormDialog, kName, "apply;", kQuitCode, ""},
    {"FocusedButtonIsPressed", kFormDialog, IDCANCEL, "cancel;", IDCANCEL, ""},
    {"WindowItselfPressesTheDefaultButton", kFormDialog, 0, "apply;", kQuitCode, ""},
    {"NoDefaultButtonMeansOk", kPlainDialog, 0, "ok;", IDOK, ""},
};

struct CloseCase {
    const char* name;
    bool closeBox;  // else Escape
    bool refuse;    // OnCancel refuses
    const char* trace;
    int result;
};

inline constexpr CloseCase kCloseCases[] = {
    {"EscapeIsCancel", false, false, "cancel;", IDCANCEL},
    {"EscapeRefused", false, true, "cancel;", kQuitCode},
    {"CloseBoxIsSysCloseThenCloseThenCancel", true, false, "syscommand F060;close;cancel;",
     IDCANCEL},
    {"CloseBoxRefused", true, true, "syscommand F060;close;cancel;", kQuitCode},
};

}  // namespace kowabi::testing
