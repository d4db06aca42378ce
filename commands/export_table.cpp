// Export Table: the document's table (a submission a row, a field name a column) written as a
// CSV file for spreadsheet programs, through the checked writer and with the savers' messages.
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "app/main_dlg.h"
#include "commands/file_dialog_flags.h"
#include "convert/document_table.h"
#include "convert/unheld_characters.h"
#include "platform/backend.h"
#include "platform/files/safe_file_writer.h"
#include "res/messages.h"

using namespace kowabi::res;

namespace {

struct DocumentSource {
    std::string bytes;
    std::optional<kowabi::KnownLines> lines;  // none known: a plain text
};

// The edit's text as the document's bytes, and where the load found its submissions end and
// its values go on, as the edits since have moved them; characters the page cannot hold become
// character references, which the table turns back into those characters.
DocumentSource SourceOf(CWnd* edit, const CString& text) {
    CString shown = text;
    kowabi::UnheldCharacters unheld;
    kowabi::ReadingAids aids;
    if (edit) {
        edit->GetWindowText(shown, unheld);
        edit->SendMessage(EM_GETREADINGAIDS, 0, reinterpret_cast<LPARAM>(&aids));
    }
    DocumentSource source;
    const std::string& bytes = shown.str();
    if (aids.shown) {
        source.lines = {kowabi::PositionsAfterReferences(aids.submissionEnds, bytes, unheld),
                        kowabi::PositionsAfterReferences(aids.valueLines, bytes, unheld)};
    }
    source.bytes = unheld.empty() ? bytes : kowabi::WithCharacterReferences(bytes, unheld);
    return source;
}

}  // namespace

void CMainDlg::OnExportTable() {
    // The current file's name as a CSV file beside it, and ".csv" for a name typed without one,
    // so that a spreadsheet program knows the file.
    const std::string name =
        m_strFilePath.IsEmpty() ? "" : std::filesystem::path(m_strFilePath.str()).stem().string();
    const std::string offered = name.empty() ? "" : name + ".csv";
    CFileDialog dialog(FALSE, "csv", offered.empty() ? nullptr : offered.c_str(), kFileDialogFlags,
                       kFileFilter, this);
    dialog.SetInitialFolder(CurrentFolder());
    if (dialog.DoModal() != IDOK) return;
    std::optional<std::string> csv;
    try {
        const DocumentSource source = SourceOf(GetDlgItem(IDC_TEXT), m_strText);
        // Under Auto each submission is read in its own charset, as kowabi-decode --csv reads
        // it, so a day's file of Shift-JIS and UTF-8 submissions exports right; a page fixed
        // under Window > Encoding reads them all.
        csv = kowabi::DocumentTableCsv(source.bytes, Encoding(), /*byteOrderMark=*/true,
                                       source.lines);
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
