/*
 * Carries the main window from set-up to close. OnInitDialog reads the profile and places the
 * window, but a document may already have been loaded into m_strText before any window existed, so
 * the first OnPaint puts the text, menu marks and title in place through FirstShow, and m_bShown
 * keeps later paints from repeating it. Closing starts in OnSysCommand, which offers changed text
 * for saving and sets m_bClosing; OnCancel looks for that flag before it notes the placement and
 * ends the dialog.
 */
#include "app/main_dlg.h"

#include "app/build_stamp.h"
#include "app/default_folder.h"
#include "app/main_title.h"
#include "platform/paint_dc.h"
#include "platform/win_app.h"
#include "res/messages.h"

using namespace kowabi::res;

BEGIN_MESSAGE_MAP(CMainDlg, CDialog)
ON_WM_SYSCOMMAND()
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
ON_WM_SIZE()
ON_COMMAND(ID_WINDOW_READ_ONLY, OnReadOnly)
ON_COMMAND(ID_WINDOW_ENCODING_AUTO, OnEncodingAuto)
ON_COMMAND(ID_WINDOW_ENCODING_SHIFT_JIS, OnEncodingShiftJis)
ON_COMMAND(ID_WINDOW_ENCODING_UTF8, OnEncodingUtf8)
ON_COMMAND(ID_WINDOW_ENCODING_EUC_JP, OnEncodingEucJp)
ON_COMMAND(ID_WINDOW_REFERENCES, OnReferences)
ON_COMMAND(ID_FILE_OPEN, OnOpen)
ON_COMMAND(ID_FILE_RELOAD, OnReload)
ON_WM_DROPFILES()
ON_COMMAND(ID_FILE_SAVE, OnSave)
ON_COMMAND(ID_FILE_SAVE_HEX, OnSaveHex)
ON_COMMAND(ID_FILE_OVER_WRITE, OnOverWrite)
ON_COMMAND(ID_FILE_EXPORT_TABLE, OnExportTable)
ON_COMMAND(ID_FILE_NEXT, OnNextFile)
ON_COMMAND(ID_FILE_PREVIOUS, OnPreviousFile)
ON_COMMAND(ID_EDIT_FIND, OnFind)
ON_COMMAND(ID_EDIT_FIND_NEXT, OnFindNext)
ON_COMMAND(ID_EDIT_FIND_PREVIOUS, OnFindPrevious)
ON_COMMAND(ID_FILE_NEW, OnNew)
ON_COMMAND(ID_EDIT_COPY, OnCopy)
ON_COMMAND(ID_FILE_SOURCE_VIEW, OnSourceView)
ON_COMMAND(ID_EDIT_HTML_TAG_CUT, OnHtmlTagCut)
ON_COMMAND(ID_FILE_QUICK_SAVE, OnQuickSave)
ON_COMMAND(ID_HELP_HELP, OnShowHelp)
ON_COMMAND(ID_HELP_ABOUT, OnAbout)
ON_COMMAND(ID_NET_GET, OnNetGet)
ON_COMMAND(ID_NET_SET, OnNetSet)
ON_COMMAND(ID_NET_SETTING, OnNetSetting)
ON_EN_MODIFYCHANGE(IDC_TEXT, OnTextModifyChange)
END_MESSAGE_MAP()

CMainDlg::CMainDlg(CWnd* parent)
    : CDialog(IDD_MAIN, parent), m_hIcon(AfxGetApp()->LoadIcon(IDR_MAINFRAME)) {}

CMainDlg::~CMainDlg() = default;

void CMainDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
}

BOOL CMainDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    CWinApp* app = AfxGetApp();
    m_bReadOnly = static_cast<int>(app->GetProfileInt(kSection, kKeyReadOnly, 0));
    // Any non-zero stored value becomes 1, and an absent key counts as on.
    m_bReferences = app->GetProfileInt(kSection, kKeyReferences, 1) != 0 ? 1 : 0;
    // A line end is in no stored value: it says the key is absent, and only then is the
    // default looked for, which may ask another program.
    m_strDefaultFolder = app->GetProfileString(kSection, kKeyDefaultFolder, "\n");
    if (m_strDefaultFolder == "\n") m_strDefaultFolder = DefaultQuickSaveFolder();
    m_strNetworkFile = app->GetProfileString(kSection, kKeyNetworkFile, "");
    PlaceWindow();

    // Flips the stored mode; the first show flips it back, so both faces agree from then on.
    OnReadOnly();
    m_bClosing = 0;
    // Makes the next paint run FirstShow.
    m_bShown = 0;
    m_bSaveHex = 0;
    g_strBuildStamp = FormatBuildStamp();
    return TRUE;
}

void CMainDlg::FirstShow() {
    if (!m_strText.IsEmpty())
        ShowText();
    else
        ShowEmpty();
    // ShowText has done this already, but ShowEmpty does not, so a start without a document needs
    // it here.
    CheckEncoding();
    CheckReferences();
    OnReadOnly();
    FitEditToClient();
    // A load made before the window existed had no title to write to, so the file's name is shown
    // now.
    if (!m_strFilePath.IsEmpty()) ShowFileTitle(m_strFilePath);
    DragAcceptFiles(TRUE);
    m_bShown = 1;
    MoveCaretToTop();
}

void CMainDlg::OnPaint() {
    if (!m_bShown) FirstShow();
    if (IsIconic()) {
        PaintIcon();
    } else {
        CDialog::OnPaint();
    }
}

void CMainDlg::PaintIcon() {
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    const int cxIcon = GetSystemMetrics(SM_CXICON);
    const int cyIcon = GetSystemMetrics(SM_CYICON);
    RECT rect;
    GetClientRect(&rect);
    // The +1 rounds an odd gap up: a client 99 wide and an icon 32 wide leave 67, and x becomes
    // 34.
    const int x = (rect.right - rect.left - cxIcon + 1) / 2;
    const int y = (rect.bottom - rect.top - cyIcon + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR CMainDlg::OnQueryDragIcon() {
    return m_hIcon;
}

void CMainDlg::OnSysCommand(UINT id, LPARAM lParam) {
    // The system uses the low four bits of the command itself, so they are masked off before the
    // comparison.
    if ((id & 0xFFF0) == SC_CLOSE) {
        if (!SaveChangesFirst()) return;  // the window stays, with its text
        // Set before the base class handles the close, as OnCancel turns back while it is unset.
        m_bClosing = 1;
    }
    CDialog::OnSysCommand(id, lParam);
}

// Escape must not close the window: only the system's Close (or E&xit) does.
void CMainDlg::OnCancel() {
    if (GetDlgItem(IDCANCEL) != GetFocus() && m_bClosing != 1) return;
    // Read while the window still exists; the application stores the rectangle once DoModal has
    // returned.
    RememberPlacement();
    CDialog::OnCancel();
}

void CMainDlg::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    FitEditToClient();
}
