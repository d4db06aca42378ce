// Source View: the current file as it lies on disk, undecoded, in the viewer.
#include "app/main_dlg.h"
#include "convert/document_reader.h"
#include "convert/plain_pieces.h"
#include "convert/text_mode_reader.h"
#include "dialogs/text_view_dlg.h"
#include "platform/files/file_byte_source.h"
#include "res/document_limits.h"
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
    kowabi::FileByteSource source;
    if (!source.Open(static_cast<const char*>(m_strFilePath))) return ReportCannotOpen();
    kowabi::TextModeReader reader(source, kowabi::kReadBufferSize);
    kowabi::PlainPieces lines;
    kowabi::DocumentReading reading;
    reading.limit = kowabi::kMaxDocumentBytes;
    const kowabi::DocumentEnd end = ReadDocument(reader, lines, text.str(), reading);
    // Part of a file that could not be read is not shown as the file.
    if (source.Error() != 0) return ReportCannotOpen();
    if (end == kowabi::DocumentEnd::kTooLarge) MessageBox(kMsgTooLarge, nullptr, MB_OK);

    CTextViewDlg viewer;
    viewer.SetCodePage(CodePageFor(text));
    viewer.SetReferences(m_bReferences);
    viewer.SetText(text);
    viewer.DoModal();
}
