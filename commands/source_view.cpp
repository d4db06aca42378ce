// Source View: the current file as it lies on disk, undecoded, in the viewer.
#include "app/main_dlg.h"
#include "convert/plain_pieces.h"
#include "dialogs/text_view_dlg.h"
#include "res/messages.h"

using namespace kowabi::res;

// Lines are read whole, as the plain load reads them; the document, its title and the
// current file are not touched.
void CMainDlg::OnSourceView() {
    CString text;
    if (m_strFilePath.IsEmpty()) {
        MessageBox(kMsgNoFileViewed, nullptr, MB_OK);
        return;
    }
    kowabi::PlainPieces lines;
    const FileRead read = ReadCurrentFile(lines, text);
    // Part of a file that could not be read is not shown as the file.
    if (read == FileRead::kCannotOpen || read == FileRead::kReadError) return ReportCannotOpen();
    if (read == FileRead::kTooLarge) MessageBox(kMsgTooLarge, nullptr, MB_OK);

    CTextViewDlg viewer;
    viewer.SetCodePage(CodePageFor(text));
    viewer.SetReferences(m_bReferences);
    viewer.SetText(text);
    viewer.DoModal();
}
