// The two savers: the edit's text written to the current file through the one checked writer.
#include <new>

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
// copies the old contents to disk first and puts them back if the write fails. A shared file
// (the network clipboard) is replaced even where it then changes owner.
kowabi::WriteOptions DocumentWriteOptions(bool shared) {
    kowabi::WriteOptions options;
    options.allowInPlace = true;
    options.ownerMayChange = shared;
    // A share refuses the rename for a moment while another machine has the file open (the
    // network clipboard's Get, for one): tried again for about a second before it counts.
    options.renameRetries = 5;
    options.renameRetryDelayMs = 200;
    return options;
}

}  // namespace

// Never a success for bytes that did not reach the disk: the path, title and caret stay.
void CMainDlg::ReportNotWritten(const kowabi::WriteResult& result) {
    CString message;
    message.Format(kMsgCannotWrite, static_cast<const char*>(m_strFilePath));
    if (result.outcome == kowabi::WriteOutcome::kTargetMayBeDamaged) {
        message += "\n";
        message += kMsgMayBeDamaged;
    }
    if (!result.recoveryPath.empty()) {
        CString kept;
        kept.Format(kMsgOldTextKept, result.recoveryPath.c_str());
        message += "\n";
        message += kept;
    }
    MessageBox(message, nullptr, MB_OK);
}

void CMainDlg::SaveDocument(std::string (*form)(std::string_view text)) {
    const char* path = m_strFilePath;
    // The network clipboard is shared: a whole replace matters more than who owns it.
    kowabi::WriteOptions options = DocumentWriteOptions(m_strFilePath == m_strNetworkFile);
    kowabi::SafeFileWriter writer(options);
    bool opened = writer.Open(m_strFilePath.str());  // whole: a NUL byte in it is refused
    // In place with no copy of the old text anywhere: only when the user says so.
    if (!opened && writer.Result().noCopy) {
        CString question;
        question.Format(kMsgAskWithoutCopy, path);
        if (MessageBox(question, kCaptionOverwrite, MB_YESNO) == IDNO) return;
        options.allowInPlaceWithoutCopy = true;
        writer.SetOptions(options);
        opened = writer.Open(m_strFilePath.str());
    }
    if (!opened) {
        // No copy of the old text for a write in place, or one left by an earlier write.
        const kowabi::WriteResult result = writer.Result();
        if (result.noCopy || !result.recoveryPath.empty()) return ReportNotWritten(result);
        return ReportCannotOpen();
    }

    bool written = false;
    try {
        if (CWnd* edit = GetDlgItem(IDC_TEXT)) edit->GetWindowText(m_strText);
        written = writer.Write(form(m_strText.str())) && writer.Commit();
    } catch (const std::bad_alloc&) {
        written = false;  // the text or its saved form did not fit in memory: the old file stays
    }
    if (!written) {
        writer.Abort();
        return ReportNotWritten(writer.Result());
    }
    CString title;
    title.Format(kTitleFile, static_cast<const char*>(GetDisplayName(path)));
    SetMainTitle(title);
    MoveCaretToTop();
}
