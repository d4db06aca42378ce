#include "app/converter_app.h"

#include "app/main_dlg.h"
#include "res/messages.h"

using namespace kowabi::res;

BEGIN_MESSAGE_MAP(CConverterApp, CWinApp)
ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

// Named after the executable: the name is the caption of boxes and names the profile.
CConverterApp theApp;

CConverterApp::CConverterApp() : CWinApp(nullptr) {}

CConverterApp::~CConverterApp() = default;

BOOL CConverterApp::InitInstance() {
    Enable3dControls();
    CMainDlg dlg;
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    // Before the window exists: the loader's messages have no owner and its titles no target.
    if (!cmdInfo.m_strFileName.IsEmpty()) {
        dlg.m_strFilePath = cmdInfo.m_strFileName;
        dlg.LoadDecoded();
    }
    m_pMainWnd = &dlg;
    dlg.DoModal();
    WriteProfileInt(kSection, kKeyReadOnly, dlg.ReadOnlyInForce());
    m_pMainWnd = nullptr;
    return FALSE;
}
