// The decoding load: the current file as URL-encoded form data, one field per line.
#include "app/load_progress.h"
#include "app/main_dlg.h"
#include "app/main_title.h"
#include "convert/form_decoder.h"
#include "convert/text_mode_reader.h"
#include "platform/file_status.h"
#include "platform/text_read_file.h"
#include "res/document_limits.h"
#include "res/messages.h"

using namespace kowabi::res;

void CMainDlg::ReportCannotOpen() {
    CString message;
    message.Format(kMsgCannotOpen, static_cast<const char*>(m_strFilePath));
    MessageBox(message, nullptr, MB_OK);
}

void CMainDlg::LoadDecoded() {
    m_strText.Empty();
    CFileStatus status;
    if (!CFile::GetStatus(m_strFilePath, status)) return ReportCannotOpen();
    kowabi::TextReadFile file(kowabi::kReadBufferSize);
    if (!file.Open(m_strFilePath)) return ReportCannotOpen();

    LoadProgress progress(status.m_size);
    kowabi::FormDecoder decoder;
    std::string& text = m_strText.str();
    while (std::optional<std::string_view> piece = file.NextPiece()) {
        // Only whole fields count; the one still being decoded is not in the text yet.
        if (text.size() - decoder.PendingBytes() > kowabi::kMaxDocumentBytes) {
            MessageBox(kMsgTooLarge, nullptr, MB_OK);
            break;
        }
        progress.After(file.Tell());
        decoder.Decode(kowabi::AsCString(*piece), text);
    }
    decoder.Finish(text);
    file.Close();

    if (CWnd* edit = GetDlgItem(IDC_TEXT)) edit->SetWindowText(m_strText);
    CString title;
    title.Format(kTitleFile, static_cast<const char*>(GetDisplayName(m_strFilePath)));
    SetMainTitle(title);
}
