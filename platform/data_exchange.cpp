/*
 * Copies text between one control and one CString in the direction the exchange object gives; a
 * missing control leaves both unchanged.
 */
#include "platform/data_exchange.h"

#include "platform/wnd.h"

void DDX_Text(CDataExchange* dx, int id, CString& value) {
    CWnd* control = dx->m_pDlgWnd ? dx->m_pDlgWnd->GetDlgItem(id) : nullptr;
    if (control == nullptr) return;
    if (dx->m_bSaveAndValidate)
        control->GetWindowText(value);
    else
        control->SetWindowText(value);
}
