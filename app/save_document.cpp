// The two savers: the edit's text written to the current file through the one checked writer.
#include "app/main_dlg.h"
#include "app/main_title.h"
#include "convert/charset_detect.h"
#include "convert/save_forms.h"
#include "convert/unheld_characters.h"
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

void CMainDlg::SaveDocument(std::string (*form)(std::string_view text)) {
    const char* path = m_strFilePath;
    CString text = m_strText;  // without an edit, the text as it stands
    kowabi::UnheldCharacters unheld;
    if (CWnd* edit = GetDlgItem(IDC_TEXT)) edit->GetWindowText(text, unheld);
    // Asked before the file is opened: a cancelled save leaves it untouched, even for a moment.
    std::string written = text.str();
    if (!unheld.empty()) {
        const int answer = AskHowToWriteUnheld(*this, path, m_nCodePage, unheld);
        if (answer == IDCANCEL) return;
        if (answer == IDYES) written = kowabi::WithCharacterReferences(written, unheld);
    }
    kowabi::SafeFileWriter writer(DocumentWriteOptions());
    if (!writer.Open(path)) return ReportCannotOpen();

    m_strText = text;
    if (!writer.Write(form(written)) || !writer.Commit()) {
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
