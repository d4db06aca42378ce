/*
 * Runs a dialog that ends with OK or Cancel, or shows the present content of the file at m_strPath
 * while it stays open. The path comes in through SetPath and has to be there before the view
 * button is used.
 */
#include "dialogs/net_overwrite_dlg.h"

#include "convert/charset_detect.h"
#include "dialogs/net_view_text.h"
#include "dialogs/text_view_dlg.h"
#include "platform/files/file_status.h"
#include "platform/files/foreign_link.h"
#include "res/messages.h"
#include "res/resource_ids.h"

BEGIN_MESSAGE_MAP(CNetOverwriteDlg, CDialog)
ON_COMMAND(IDC_NET_OK, OnButtonOK)
ON_COMMAND(IDC_NET_CANCEL, OnButtonCancel)
ON_COMMAND(IDC_NET_VIEW, OnBrowse)
END_MESSAGE_MAP()

CNetOverwriteDlg::CNetOverwriteDlg(CWnd* parent) : CDialog(IDD_NET_OVERWRITE, parent) {}

CNetOverwriteDlg::~CNetOverwriteDlg() = default;

void CNetOverwriteDlg::SetPath(CString path) {
    m_strPath = std::move(path);
}

void CNetOverwriteDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
}

// The button has its own command id, IDC_NET_OK, so the handler passes the click on to the base
// class, which closes the dialog.
void CNetOverwriteDlg::OnButtonOK() {
    CDialog::OnOK();
}

void CNetOverwriteDlg::OnButtonCancel() {
    CDialog::OnCancel();
}

// Shows what the file holds now; the question stays open.
void CNetOverwriteDlg::OnBrowse() {
    CTextViewDlg viewer;
    CString text;
    CFileStatus status;
    bool tooLarge = false;
    // A NUL byte ends the path the system would see: what follows it would be ignored.
    const bool namesAFile = m_strPath.str().find('\0') == std::string::npos;
    // The tests run left to right and stop at the first refusal, so the file is read only once the
    // path has no NUL, is no foreign link and has a status.
    if (!namesAFile || kowabi::IsForeignSymlink(m_strPath) ||
        !CFile::GetStatus(m_strPath, status) || !ReadNetViewText(m_strPath, text, &tooLarge)) {
        ReportCannotOpen();
        return;
    }
    // The notice does not end the view: the viewer still opens with the text that was read.
    if (tooLarge) MessageBox(kowabi::res::kMsgTooLarge, nullptr, MB_OK);
    // An m_nEncoding of 0 means no code page was set, so it is detected from the text; 932, for
    // instance, is used as it is.
    viewer.SetCodePage(m_nEncoding != 0 ? m_nEncoding : kowabi::DetectCodePage(text.str()));
    viewer.SetReferences(m_bReferences);
    viewer.SetText(text);
    viewer.DoModal();
}

// Gives the same message for each refusal in OnBrowse, so the user is not told which test failed.
void CNetOverwriteDlg::ReportCannotOpen() {
    CString message;
    message.Format(kowabi::res::kMsgCannotOpen, static_cast<const char*>(m_strPath));
    MessageBox(message, nullptr, MB_OK);
}
