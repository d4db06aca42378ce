// Dialog data exchange: moves a dialog's members into its controls or back out of them.
#pragma once

#include "platform/cstring.h"
#include "platform/win_types.h"

class CWnd;

class CDataExchange {
  public:
    // saveAndValidate TRUE: from the controls into the members; FALSE: the other way.
    CDataExchange(CWnd* dialog, BOOL saveAndValidate)
        : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
};

// The text of control `id` and `value`, exactly as they stand (no trimming).
void DDX_Text(CDataExchange* dx, int id, CString& value);
