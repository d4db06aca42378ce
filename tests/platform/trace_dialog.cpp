/*
 * Turns what a dialog receives into tags on the one string behind Trace(), so a test can compare
 * calls and their order together. The message map leads to most handlers, while OnOK and OnCancel
 * are overrides. Where a base call follows, the tag is written first, so closing reads
 * "close;cancel;".
 */
#include "trace_dialog.h"

#include "platform/cstring.h"
#include "test_app.h"

namespace kowabi::testing {

BEGIN_MESSAGE_MAP(TraceDialog, CDialog)
ON_WM_SYSCOMMAND()
ON_WM_CLOSE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_COMMAND(kApply, OnApply)
ON_COMMAND(kQuit, OnQuit)
ON_COMMAND(kChoiceTwo, OnChoice)
ON_EN_MODIFYCHANGE(kDocument, OnDocumentModifyChange)
END_MESSAGE_MAP()

TraceDialog::TraceDialog(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

void TraceDialog::OnOK() {
    Trace() += "ok;";
    CDialog::OnOK();
}

void TraceDialog::OnCancel() {
    Trace() += "cancel;";
    // When refused, the tag is still written and the dialog stays open.
    if (!refuseCancel) CDialog::OnCancel();
}

void TraceDialog::OnSysCommand(UINT code, LPARAM lParam) {
    CString tag;
    tag.Format("syscommand %X;", code);
    Trace() += tag.str();
    CDialog::OnSysCommand(code, lParam);
}

void TraceDialog::OnChoice() {
    Trace() += "choice;";
}

void TraceDialog::OnClose() {
    Trace() += "close;";
    CDialog::OnClose();
}

void TraceDialog::OnSize(UINT type, int cx, int cy) {
    CString tag;
    tag.Format("size %u %d %d;", type, cx, cy);
    if (traceSizes) Trace() += tag.str();
    CDialog::OnSize(type, cx, cy);
}

void TraceDialog::OnPaint() {
    if (tracePaints) Trace() += "paint;";
    CDialog::OnPaint();
}

void TraceDialog::OnApply() {
    Trace() += "apply;";
}

void TraceDialog::OnDocumentModifyChange() {
    const LRESULT modified = GetDlgItem(kDocument)->SendMessage(EM_GETMODIFY);
    Trace() += modified ? "modify 1;" : "modify 0;";
}

void TraceDialog::OnQuit() {
    // Ends the dialog directly, past OnOK and OnCancel, whose tags would otherwise show up in the
    // trace.
    EndDialog(kQuitCode);
}

}  // namespace kowabi::testing
