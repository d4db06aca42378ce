// The main window: one multi-line edit, and the whole state of a run.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/dialog.h"
#include "res/resource_ids.h"

namespace kowabi {
class PieceConverter;
struct WriteResult;
struct WriteOptions;
class SafeFileWriter;
}  // namespace kowabi
class LoadProgress;

class CMainDlg : public CDialog {
  public:
    explicit CMainDlg(CWnd* parent = nullptr);
    ~CMainDlg() override;

    CString m_strText;           // the document: bytes of m_nCodePage, CR LF line ends
    CString m_strFilePath;       // the current file; empty: none
    CString m_strDefaultFolder;  // the quick-save folder
    int m_bReadOnly = 0;
    int m_bReferences = 1;  // Window > Character references
    int m_bClosing = 0;
    int m_bShown = 0;
    int m_bSaveHex = 0;
    int m_nCodePage = 932;  // the code page the document is shown in (app/document_code_page.cpp)
    int m_nEncoding = -1;   // Window > Encoding: 0 auto, else a code page; -1 not yet read
    CString m_strNetworkFile;  // the network clipboard file; empty: not set
    HICON m_hIcon;
    int m_bCutShort = 0;  // the last load stopped at the length limit: the file holds more
    // Non-zero while m_strFilePath names another file for one call (Quick Save, Net Set): a
    // save then leaves the document's own state alone.
    int m_nBorrowedPath = 0;
    CString m_strWindowRect;  // where the window was when it closed; empty: not closed yet

    // Loads m_strFilePath as URL-encoded form data, one field per line.
    void LoadDecoded();
    // The same, saying whether the file was read.
    bool DecodeCurrentFile();
    // Loads m_strFilePath as plain lines.
    void LoadPlain();
    // Write the text of the edit to m_strFilePath, as it stands or every byte as %XX.
    void SavePlain();
    void SaveHex();
    // Blanks the HTML tags of the edit's text in place (convert/html_tag_blanking.h).
    void BlankHtmlTags();

    // The read-only mode the user last saw in force, which is what the profile keeps at exit.
    int ReadOnlyInForce() const;
    CString GetDisplayName(const char* path) const;
    // The main window's title for a file: "Kowabi - " and its name.
    void ShowFileTitle(const char* path);
    // The current file's folder, where the file dialogs start; "" without a current file.
    std::string CurrentFolder() const;
    void MoveCaretToTop();
    // The code page a text is shown in; puts m_strText in the edit in the code page for it.
    int CodePageFor(const CString& text);
    void ShowText();
    void ShowEmpty();
    int Encoding();
    void ChooseEncoding(int encoding);
    void CheckEncoding();
    void CheckReferences();
    // Sends the edit the page the document is shown in, and how references show.
    void SetEditCodePage(CWnd* edit);
    void FitEditToClient();

    // Unsaved changes (commands/unsaved_changes.cpp). Whether a command that drops the text
    // may go on: a changed text is first offered for saving.
    bool SaveChangesFirst();
    bool TextChanged();
    // After a write: when it was the document's own file, the text counts as unchanged.
    void OwnFileWritten();

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnTextModifyChange();

    void OnSysCommand(UINT id, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnSize(UINT type, int cx, int cy);
    void OnReadOnly();
    // Window > Encoding (app/document_code_page.cpp).
    void OnEncodingAuto();
    void OnEncodingShiftJis();
    void OnEncodingUtf8();
    void OnEncodingEucJp();
    void OnReferences();

    // File commands (commands/).
    void OnOpen();
    void OnReload();
    void OnDropFiles(HDROP drop);
    void OnSave();
    void OnSaveHex();
    void OnOverWrite();
    void OnExportTable();  // commands/export_table.cpp
    void OnNextFile();     // commands/neighbour_files.cpp
    void OnPreviousFile();
    void OnFind();  // commands/find_text.cpp
    void OnFindNext();
    void OnFindPrevious();

    // New, Copy, Source View, HTML Tag Cut, Quick Save, Help and About (commands/).
    void OnNew();
    void OnCopy();
    void OnSourceView();
    void OnHtmlTagCut();
    void OnQuickSave();
    void OnShowHelp();
    void OnAbout();

    // Network clipboard commands (commands/net_*.cpp).
    void OnNetGet();
    void OnNetSet();
    void OnNetSetting();

  private:
    // Opens where it was left (app/main_placement.cpp); notes where it is, for the profile.
    void PlaceWindow();
    void RememberPlacement();
    void FirstShow();
    void PaintIcon();
    void ReportCannotOpen();
    bool CheckNetworkFile();
    bool SaveOwnFile();
    bool ConfirmCutWrite();
    bool IsRefusedNetworkLink() const;
    // True when the text read is shown.
    bool LoadDocument(kowabi::PieceConverter& converter);
    // The field names and the rules between the submissions that end at `ends` (bytes of
    // m_strText), drawn in the edit over the text loaded; no name on the `valueLines`, which
    // go on with a value.
    void ShowReadingAids(const std::vector<std::size_t>& ends,
                         const std::vector<std::size_t>& valueLines);
    kowabi::ReadingAids m_aids;  // those of m_strText as loaded; a plain load has none
    enum class FileRead { kWhole, kTooLarge, kCannotOpen, kReadError };
    // The frame of every read of the current file (both loads and Source View): opens it and
    // reads it through `converter` into `text`, up to the document's length limit, showing the
    // read in `progress` when given. Reports nothing; `text` is empty after a read error.
    FileRead ReadCurrentFile(kowabi::PieceConverter& converter, CString& text,
                             LoadProgress* progress = nullptr);
    void SaveDocument(std::string (*form)(std::string_view text));
    void ReportNotWritten(const kowabi::WriteResult& result);
    // Opens the current file for a save with `options`; a write in place with no copy of the
    // old contents only after the user's Yes. False, having said why, when it is not opened.
    bool OpenForSave(kowabi::SafeFileWriter& writer, kowabi::WriteOptions options);
    void WriteExport(const std::optional<std::string>& table);
    void OpenNeighbour(int step);
    void ShowUnreadFile();
    void FindAgain(bool forward, bool fromSelectionStart);
    CString m_strFind;  // the text Find looks for, UTF-8
    void ReportDroppedNul(std::string path);
    enum class LoadMethod { kDecoded, kPlain, kNone };
    // Decoded, unless Shift is held: then the user is asked, and may end the command (kNone).
    LoadMethod ChooseLoadMethod();
    void Load(LoadMethod method);

    DECLARE_MESSAGE_MAP()
};
