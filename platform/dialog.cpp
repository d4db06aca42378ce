/*
 * Runs a dialog from its template: DoModal creates the window, lets OnInitDialog fill it, blocks
 * in the modal loop and takes the window down again. Keys and the close box are turned into
 * WM_COMMAND messages, which the message map routes to OnOK and OnCancel, and these end the loop
 * through EndDialog. Members reach the controls and come back through UpdateData and
 * DoDataExchange.
 */
#include "platform/dialog.h"

#include "platform/data_exchange.h"
#include "platform/resources.h"

namespace {
// The innermost dialog whose modal loop runs: the owner of a dialog given no parent.
CDialog* g_pActiveModal = nullptr;
}  // namespace

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

CDialog::~CDialog() = default;

INT_PTR CDialog::DoModal() {
    const kowabi::DialogTemplate* dialog =
        kowabi::FindDialogTemplate(static_cast<int>(m_nIDTemplate));
    if (dialog == nullptr) return -1;
    const kowabi::MenuTemplate* menu =
        dialog->menuId ? kowabi::FindMenuTemplate(dialog->menuId) : nullptr;
    // With no parent, the dialog that is active (the main window or one over it) owns it.
    CWnd* parent = m_pParentWnd ? m_pParentWnd : g_pActiveModal;
    kowabi::WindowPeer* owner = parent ? parent->Peer() : nullptr;
    m_peer = kowabi::CurrentBackend().CreateDialogWindow(*dialog, menu, *this, owner);
    // Must come before OnInitDialog, which already reaches the controls through GetDlgItem.
    Attach(m_peer.get(), *dialog, menu);
    // An OnInitDialog that returns FALSE keeps the focus it has set itself.
    if (OnInitDialog()) {
        // The focus goes to the first control that takes it.
        for (const kowabi::ControlTemplate& c : dialog->controls) {
            if ((c.style & kowabi::WS_TABSTOP) && !(c.style & kowabi::WS_DISABLED)) {
                GetDlgItem(c.id)->SetFocus();
                break;
            }
        }
    }
    // A template placed at 0,0 opens centred over its owner.
    if (owner != nullptr && dialog->x == 0 && dialog->y == 0) CenterOver(*owner);
    // Modal dialogs nest: each remembers the one outside it and puts it back when its own loop
    // ends, so g_pActiveModal names the innermost.
    m_pOuterModal = g_pActiveModal;
    g_pActiveModal = this;
    const int result = m_peer->RunModal();
    g_pActiveModal = m_pOuterModal;
    Detach();
    m_peer.reset();
    return result;
}

void CDialog::CenterOver(kowabi::WindowPeer& owner) {
    // Id 0 stands for the window itself. With an owner from 100 to 500 and a dialog 300 wide, left
    // is 100 + (400 - 300) / 2 = 150.
    const kowabi::Rect outer = owner.ControlRect(0);
    const kowabi::Rect own = m_peer->ControlRect(0);
    const int width = own.right - own.left;
    const int height = own.bottom - own.top;
    const int left = outer.left + (outer.right - outer.left - width) / 2;
    const int top = outer.top + (outer.bottom - outer.top - height) / 2;
    m_peer->Move(0, {left, top, left + width, top + height}, false);
}

void CDialog::EndDialog(int result) {
    // Without a window there is no loop to end, and the call does nothing.
    if (m_peer) m_peer->EndModal(result);
}

BOOL CDialog::OnInitDialog() {
    // An override that leaves out this base call must run UpdateData(FALSE) itself, or the
    // controls won't show the members.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    // The controls are read while they still exist; once DoModal returns, the window is gone.
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::DoDataExchange(CDataExchange*) {}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE && m_hWnd && m_hWnd->id == 0) {
        // Goes through the command rather than EndDialog, so an overridden OnCancel also decides
        // about the close box.
        SendMessage(WM_COMMAND, IDCANCEL);
        return 0;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}

bool CDialog::RawKey(int virtualKey) {
    if (virtualKey == VK_ESCAPE) {
        SendMessage(WM_COMMAND, IDCANCEL);
        return true;
    }
    if (virtualKey != VK_RETURN) return false;
    const CWnd* focus = GetFocus();
    const kowabi::ControlTemplate* control = focus ? focus->ControlTemplate() : nullptr;
    if (control && control->kind == kowabi::ControlKind::Edit &&
        (control->style & kowabi::ES_MULTILINE) && (control->style & kowabi::ES_WANTRETURN))
        return false;  // the edit takes Enter as a line end
    // Enter on a focused button presses that button; with any other focus, or none, it presses the
    // default one.
    const int id =
        control && control->kind == kowabi::ControlKind::Button ? control->id : DefaultButtonId();
    SendMessage(WM_COMMAND, static_cast<WPARAM>(id));
    return true;
}

int CDialog::DefaultButtonId() const {
    if (m_hWnd) {
        const kowabi::DialogTemplate* dialog =
            kowabi::FindDialogTemplate(static_cast<int>(m_nIDTemplate));
        for (const kowabi::ControlTemplate& c : dialog->controls) {
            if (c.kind == kowabi::ControlKind::Button && (c.style & kowabi::BS_DEFPUSHBUTTON))
                return c.id;
        }
    }
    // Reached when there is no window or the template marks no default button.
    return IDOK;
}
