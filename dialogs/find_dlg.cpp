/*
 * Moves the search text between m_strText and the dialog's one field, in the direction dx asks
 * for.
 */
#include "dialogs/find_dlg.h"

#include "platform/data_exchange.h"
#include "res/resource_ids.h"

CFindDlg::CFindDlg(CWnd* parent) : CDialog(IDD_FIND, parent) {}

CFindDlg::~CFindDlg() = default;

void CFindDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_FIND_TEXT, m_strText);
}
