#include "dialogs/text_view_dlg.h"

#include "platform/data_exchange.h"
#include "platform/paint_dc.h"
#include "res/resource_ids.h"

BEGIN_MESSAGE_MAP(CTextViewDlg, CDialog)
ON_WM_PAINT()
ON_WM_SIZE()
END_MESSAGE_MAP()

CTextViewDlg::CTextViewDlg(CWnd* parent) : CDialog(IDD_TEXT_VIEW, parent), m_bShown(FALSE) {}

CTextViewDlg::~CTextViewDlg() = default;

void CTextViewDlg::SetText(CString text) {
    m_strText = std::move(text);
}

void CTextViewDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_TEXT, m_strText);
}

BOOL CTextViewDlg::OnInitDialog() {
    // Before the text goes in, so it is shown once, in its page.
    if (CWnd* edit = GetDlgItem(IDC_TEXT))
        edit->SendMessage(EM_SETCODEPAGE, static_cast<WPARAM>(m_nCodePage),
                          static_cast<LPARAM>(m_bReferences));
    CDialog::OnInitDialog();
    m_bShown = FALSE;
    return TRUE;  // the focus goes to the edit
}

// The focus selects the whole text; the first paint takes the selection away again.
void CTextViewDlg::OnPaint() {
    CPaintDC dc(this);
    if (!m_bShown) {
        m_bShown = TRUE;
        MoveCaretToTop();
    }
}

void CTextViewDlg::MoveCaretToTop() {
    if (CWnd* edit = GetDlgItem(IDC_TEXT)) {
        edit->SendMessage(EM_SETSEL, 0, 0);
        edit->SendMessage(EM_SCROLLCARET);
    }
}

// The size that comes with the message is not used: the client rectangle is read anew.
void CTextViewDlg::OnSize(UINT, int, int) {
    Default();
    CWnd* edit = GetDlgItem(IDC_TEXT);
    if (edit == nullptr || !IsWindowVisible()) return;
    RECT client;
    GetClientRect(&client);
    edit->MoveWindow(0, 0, client.right, client.bottom, TRUE);
}

void CTextViewDlg::OnOK() {
    CDialog::OnOK();
}

void CTextViewDlg::OnCancel() {
    CDialog::OnCancel();
}
