// The templates the class library's tests run: resource numbers and control ids.
#pragma once

namespace kowabi::testing {

// A form with every kind of control, a default button and a menu.
constexpr int kFormDialog = 901;
// Only OK and Cancel, neither of them the default button; no menu.
constexpr int kPlainDialog = 902;
// Drawn when shown, as the main window is.
constexpr int kVisibleDialog = 903;
// A document edit of code page 932 and a read-only one beside it, as the program's windows
// have them; visible, with the form's menu.
constexpr int kDocumentDialog = 904;
constexpr int kFormMenu = 950;

// Controls of the form, in tab order.
constexpr int kLabel = 1000;  // static, takes no focus
constexpr int kNotes = 1001;  // multi-line edit that wants Enter
constexpr int kMemo = 1002;   // multi-line edit that leaves Enter to the dialog
constexpr int kName = 1003;   // single-line edit
constexpr int kApply = 1010;  // the default push button

// Controls of the document dialog (with IDOK and IDCANCEL).
constexpr int kDocument = 1020;  // multi-line, wants Enter, bytes of code page 932
constexpr int kViewer = 1021;    // the same, read-only

// Menu commands of the form.
constexpr int kMenuReadOnly = 32771;
constexpr int kMenuOpen = 32772;
// Radio items of the Window menu's submenu "&Choice"; the dialog traces kChoiceTwo.
constexpr int kChoiceOne = 2500;
constexpr int kChoiceTwo = 2501;
// ... and of its Test menu, which the visible dialog has too.
constexpr int kQuit = 2000;  // ends a TraceDialog with kQuitCode
constexpr int kAppCommand = 2100;
constexpr int kDerivedCommand = 2200;
constexpr int kOpenInner = 2300;
constexpr int kAcceptDrops = 2400;
constexpr int kUnknownCommand = 2999;

}  // namespace kowabi::testing
