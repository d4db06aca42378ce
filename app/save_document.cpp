// The two savers: the edit's text written to the current file through the one checked writer.
#include <new>

#include "app/main_dlg.h"
#include "app/main_title.h"
#include "convert/charset_detect.h"
#include "convert/save_forms.h"
#include "convert/unheld_characters.h"
#include "platform/files/safe_file_writer.h"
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

// The document's code page as Window > Encoding names it.
std::string PageName(int codePage) {
    switch (codePage) {
        case kowabi::kCodePageShiftJis:
            return "Shift-JIS";
        case kowabi::kCodePageUtf8:
            return "UTF-8";
        case kowabi::kCodePageEucJp:
            return "EUC-JP";
        default:
            return "CP" + std::to_string(codePage);
    }
}

// Characters the page cannot hold are written only as the user says: as character references
// (IDYES, the default: it keeps the most), as "?" (IDNO), or not at all (IDCANCEL).
int AskHowToWriteUnheld(CWnd& window, const char* path, int codePage,
                        const kowabi::UnheldCharacters& unheld) {
    const char32_t first = unheld.front().c;
    CString question;
    question.Format(kMsgAskUnheld, path, PageName(codePage).c_str(),
                    static_cast<int>(unheld.size()), kowabi::Utf8Of(first).c_str(),
                    static_cast<unsigned>(first), kowabi::CharacterReference(first).c_str());
    return window.MessageBox(question, kCaptionUnheld, MB_YESNOCANCEL | MB_ICONQUESTION);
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

bool CMainDlg::OpenForSave(kowabi::SafeFileWriter& writer, kowabi::WriteOptions options) {
    writer.SetOptions(options);
    bool opened = writer.Open(m_strFilePath.str());  // whole: a NUL byte in it is refused
    // In place with no copy of the old text anywhere: only when the user says so.
    if (!opened && writer.Result().noCopy) {
        CString question;
        question.Format(kMsgAskWithoutCopy, static_cast<const char*>(m_strFilePath));
        if (MessageBox(question, kCaptionOverwrite, MB_YESNO) == IDNO) return false;
        options.allowInPlaceWithoutCopy = true;
        writer.SetOptions(options);
        opened = writer.Open(m_strFilePath.str());
    }
    if (opened) return true;
    // No copy of the old text for a write in place, or one left by an earlier write.
    const kowabi::WriteResult result = writer.Result();
    if (result.noCopy || !result.recoveryPath.empty()) {
        ReportNotWritten(result);
    } else {
        ReportCannotOpen();
    }
    return false;
}

void CMainDlg::SaveDocument(std::string (*form)(std::string_view text)) {
    const char* path = m_strFilePath;
    CString text = m_strText;  // without an edit, the text as it stands
    kowabi::UnheldCharacters unheld;
    std::string written;
    try {
        if (CWnd* edit = GetDlgItem(IDC_TEXT)) edit->GetWindowText(text, unheld);
        written = text.str();
    } catch (const std::bad_alloc&) {
        return ReportNotWritten(kowabi::WriteResult{});  // the old file stays
    }
    // Asked before the file is opened: a cancelled save leaves it untouched, even for a moment.
    if (!unheld.empty()) {
        const int answer = AskHowToWriteUnheld(*this, path, m_nCodePage, unheld);
        if (answer == IDCANCEL) return;
        if (answer == IDYES) written = kowabi::WithCharacterReferences(written, unheld);
    }
    // The network clipboard is shared: a whole replace matters more than who owns it.
    kowabi::SafeFileWriter writer(kowabi::WriteOptions{});  // the options come with the opening
    if (!OpenForSave(writer, DocumentWriteOptions(m_strFilePath == m_strNetworkFile))) return;

    m_strText = text;
    bool done = false;
    try {
        done = writer.Write(form(written)) && writer.Commit();
    } catch (const std::bad_alloc&) {
        done = false;  // the saved form did not fit in memory: the old file stays
    }
    if (!done) {
        writer.Abort();
        return ReportNotWritten(writer.Result());
    }
    OwnFileWritten();
    ShowFileTitle(path);
    MoveCaretToTop();
}
