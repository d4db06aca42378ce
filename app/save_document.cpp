// The two savers: the edit's text written to the current file through the one checked writer.
#include "app/main_dlg.h"
#include "app/main_title.h"
#include "convert/save_forms.h"
#include "platform/safe_file_writer.h"
#include "res/messages.h"

using namespace kowabi::res;

void CMainDlg::SavePlain() {
    SaveDocument(kowabi::ToPlainForm);
}

void CMainDlg::SaveHex() {
    SaveDocument(kowabi::ToHexForm);
}

namespace {

// A document may be written in place where a replace could not keep what the file is (its
// folder refuses new files, it has other hard links, its owner cannot be kept); the writer then
// puts the old contents back if the write fails.
kowabi::WriteOptions DocumentWriteOptions() {
    kowabi::WriteOptions options;
    options.allowInPlace = true;
    // A share refuses the rename for a moment while another machine has the file open (the
    // network clipboard's Get, for one): tried again for about a second before it counts.
    options.renameRetries = 5;
    options.renameRetryDelayMs = 200;
    return options;
}

}  // namespace

void CMainDlg::SaveDocument(std::string (*form)(std::string_view text)) {
    const char* path = m_strFilePath;
    kowabi::SafeFileWriter writer(DocumentWriteOptions());
    if (!writer.Open(path)) return ReportCannotOpen();

    if (CWnd* edit = GetDlgItem(IDC_TEXT)) edit->GetWindowText(m_strText);
    if (!writer.Write(form(m_strText.str())) || !writer.Commit()) {
        writer.Abort();
        // Never a success for bytes that did not reach the disk: the path, title and caret stay.
        CString message;
        message.Format(kMsgCannotWrite, path);
        if (writer.Result().outcome == kowabi::WriteOutcome::kTargetMayBeDamaged) {
            message += "\n";
            message += kMsgMayBeDamaged;
        }
        MessageBox(message, nullptr, MB_OK);
        return;
    }
    OwnFileWritten();
    CString title;
    title.Format(kTitleFile, static_cast<const char*>(GetDisplayName(path)));
    SetMainTitle(title);
    MoveCaretToTop();
}
