#include "app/main_title.h"

#include "platform/win_app.h"
#include "platform/wnd.h"

void SetMainTitle(CString title) {
    SetMainTitle(static_cast<const char*>(title));
}

void SetMainTitle(const char* title) {
    if (CWnd* main = AfxGetMainWnd()) main->SetWindowText(title);
}
