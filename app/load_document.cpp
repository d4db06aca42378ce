// The frame every read of the current file shares (the opening, the text-mode reader, the
// length limit, a read error), and the load around it: the status query, the progress title,
// the messages and the final title. Only what each piece becomes differs.
#include "app/load_progress.h"
#include "app/main_dlg.h"
#include "app/main_title.h"
#include "convert/document_reader.h"
#include "convert/text_mode_reader.h"
#include "platform/files/file_byte_source.h"
#include "platform/files/file_status.h"
#include "platform/win_app.h"
#include "res/document_limits.h"
#include "res/messages.h"

using namespace kowabi::res;

void CMainDlg::ReportCannotOpen() {
    CString message;
    message.Format(kMsgCannotOpen, static_cast<const char*>(m_strFilePath));
    MessageBox(message, nullptr, MB_OK);
}

CMainDlg::FileRead CMainDlg::ReadCurrentFile(kowabi::PieceConverter& converter, CString& text,
                                             LoadProgress* progress) {
    kowabi::FileByteSource source;
    if (!source.Open(static_cast<const char*>(m_strFilePath))) return FileRead::kCannotOpen;
    kowabi::TextModeReader reader(source, kowabi::kReadBufferSize);
    kowabi::DocumentReading reading;
    reading.limit = kowabi::kMaxDocumentBytes;
    if (progress)
        reading.pieceRead = [progress](std::int64_t position) { progress->After(position); };
    const kowabi::DocumentEnd end = ReadDocument(reader, converter, text.str(), reading);
    // A read error is no end of the file: part of a file must never pass for all of it, where a
    // later Over Write would write that part over the whole.
    if (source.Error() != 0) {
        text.Empty();
        return FileRead::kReadError;
    }
    return end == kowabi::DocumentEnd::kTooLarge ? FileRead::kTooLarge : FileRead::kWhole;
}

bool CMainDlg::LoadDocument(kowabi::PieceConverter& converter) {
    m_strText.Empty();
    m_aids = {};
    m_bCutShort = 0;
    CFileStatus status;
    if (!CFile::GetStatus(m_strFilePath, status)) return ReportCannotOpen(), false;

    const CString titleBefore = MainTitleBase();
    LoadProgress progress(status.m_size);
    const FileRead read = ReadCurrentFile(converter, m_strText, &progress);
    if (read == FileRead::kCannotOpen) return ReportCannotOpen(), false;
    if (read == FileRead::kReadError) {
        SetMainTitle(titleBefore);
        ReportCannotOpen();
        return false;
    }
    if (read == FileRead::kTooLarge) {
        m_bCutShort = 1;
        MessageBox(kMsgTooLarge, nullptr, MB_OK);
    }

    ShowText();
    ShowFileTitle(m_strFilePath);
    return true;
}
