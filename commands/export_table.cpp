// Export Table: the document's table (a submission a row, a field name a column) written as a
// CSV file for spreadsheet programs, through the checked writer and with the savers' messages.
#include <new>
#include <optional>
#include <string>

#include "app/main_dlg.h"
#include "commands/file_dialog_flags.h"
#include "convert/document_table.h"
#include "convert/unheld_characters.h"
#include "platform/files/safe_file_writer.h"
#include "res/messages.h"

using namespace kowabi::res;

namespace {

// The edit's text as the document's bytes; characters the page cannot hold become character
// references, which the table turns back into those characters.
std::string DocumentBytes(CWnd* edit, const CString& text) {
    CString shown = text;
    kowabi::UnheldCharacters unheld;
    if (edit) edit->GetWindowText(shown, unheld);
    std::string bytes = shown.str();
    return unheld.empty() ? bytes : kowabi::WithCharacterReferences(bytes, unheld);
}

}  // namespace

void CMainDlg::OnExportTable() {
    CFileDialog dialog(FALSE, nullptr, nullptr, kFileDialogFlags, kFileFilter, this);
    if (dialog.DoModal() != IDOK) return;
    std::optional<std::string> csv;
    try {
        csv = kowabi::DocumentTableCsv(DocumentBytes(GetDlgItem(IDC_TEXT), m_strText), m_nCodePage,
                                       /*byteOrderMark=*/true);
    } catch (const std::bad_alloc&) {
        csv.reset();  // the table did not fit in memory: nothing is written
    }
    // The messages name the file written; the document's own file stays current.
    const CString current = m_strFilePath;
    m_strFilePath = dialog.GetPathName();
    ++m_nBorrowedPath;
    WriteExport(csv);
    --m_nBorrowedPath;
    m_strFilePath = current;
}

// Written whole or not at all, as every save; a write into the file itself (other links, a
// folder that refuses new files) first keeps a copy of its old contents, or asks.
void CMainDlg::WriteExport(const std::optional<std::string>& table) {
    if (!table) return ReportNotWritten(kowabi::WriteResult{});
    const std::string& csv = *table;
    kowabi::WriteOptions options;
    options.allowInPlace = true;
    kowabi::SafeFileWriter writer(options);
    if (!OpenForSave(writer, options)) return;
    if (!writer.Write(csv) || !writer.Commit()) {
        writer.Abort();
        ReportNotWritten(writer.Result());
    }
}
