// A dialog whose handlers write the trace, then do what the base class does.
#pragma once

#include "platform/dialog.h"
#include "test_resources.h"

namespace kowabi::testing {

// kQuit ends the dialog with kQuitCode, writing nothing: the usual last step of a script.
constexpr int kQuitCode = 42;

class TraceDialog : public CDialog {
  public:
    explicit TraceDialog(UINT templateId = kFormDialog, CWnd* parent = nullptr);

    void OnOK() override;      // "ok;", then ends with IDOK
    void OnCancel() override;  // "cancel;", then ends with IDCANCEL unless refuseCancel

    bool refuseCancel = false;
    // Every shown window hears its size and paints; most tests leave both out of the trace.
    bool tracePaints = false;
    bool traceSizes = false;

  protected:
    void OnSysCommand(UINT code, LPARAM lParam);  // "syscommand F060;"
    void OnClose();                               // "close;"
    void OnSize(UINT type, int cx, int cy);       // "size 0 300 200;" when traceSizes
    void OnPaint();                               // "paint;" when tracePaints
    void OnApply();                               // "apply;"
    void OnChoice();                              // "choice;"
    void OnQuit();
    void OnDocumentModifyChange();  // "modify 1;" or "modify 0;": the flag as it is now

    DECLARE_MESSAGE_MAP()
};

}  // namespace kowabi::testing
