// Dialogs: a window made from a template and run modally. The dialog manager's rules live
// here, above the backends: Escape is Cancel, Enter presses the default button unless the
// focused edit wants it, the close box is the system Close command and then Cancel.
#pragma once

#include "platform/wnd.h"

class CDataExchange;

class CDialog : public CWnd {
  public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    virtual INT_PTR DoModal();
    void EndDialog(int result);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    // Runs the data exchange: TRUE from the controls into the members, FALSE the other way.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

  protected:
    virtual void DoDataExchange(CDataExchange* dx);

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool RawKey(int virtualKey) override;

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;

  private:
    int DefaultButtonId() const;
    void CenterOver(kowabi::WindowPeer& owner);

    std::unique_ptr<kowabi::WindowPeer> m_peer;
    CDialog* m_pOuterModal = nullptr;  // the modal dialog that ran when this one began

    DECLARE_MESSAGE_MAP()
};
