#include "app/converter_app.h"

#include <cstdio>

#include "app/main_dlg.h"
#include "platform/files/full_path.h"
#include "res/messages.h"

using namespace kowabi::res;

BEGIN_MESSAGE_MAP(CConverterApp, CWinApp)
ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

// Named after the executable: the name is the caption of boxes and names the profile.
CConverterApp theApp;

CConverterApp::CConverterApp() : CWinApp(nullptr) {}

CConverterApp::~CConverterApp() = default;

BOOL CConverterApp::AnswerRequest(const CKowabiCommandLineInfo& info) {
    m_nExitCode = 0;
    if (info.m_bShowUsage) {
        PrintUsage(stdout);
    } else if (info.m_bShowVersion) {
        PrintVersion(stdout);
    } else {
        return FALSE;
    }
    std::fflush(stdout);
    return TRUE;
}

// The window system's own options are off the command line here: a wrong option is told
// before any display is needed.
BOOL CConverterApp::AnswerWithoutWindows() {
    CKowabiCommandLineInfo info;
    ParseCommandLine(info);
    return AnswerRequest(info) || AnswerUnknownOption(info);
}

BOOL CConverterApp::AnswerUnknownOption(const CKowabiCommandLineInfo& info) {
    if (info.m_strUnknownOption.IsEmpty()) return FALSE;
    PrintUnknownOption(stderr, info.m_strUnknownOption);
    m_nExitCode = 2;
    return TRUE;
}

int CConverterApp::ExitInstance() {
    return m_nExitCode;
}

BOOL CConverterApp::InitInstance() {
    Enable3dControls();
    CKowabiCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (AnswerRequest(cmdInfo) || AnswerUnknownOption(cmdInfo)) return FALSE;
    CMainDlg dlg;
    // Before the window exists: the loader's messages have no owner and its titles no target.
    if (!cmdInfo.m_strFileName.IsEmpty()) {
        // The current file is a whole path: the questions and messages name it so.
        dlg.m_strFilePath = FullPath(cmdInfo.m_strFileName);
        dlg.LoadDecoded();
    }
    m_pMainWnd = &dlg;
    dlg.DoModal();
    WriteProfileInt(kSection, kKeyReadOnly, dlg.ReadOnlyInForce());
    if (!dlg.m_strWindowRect.IsEmpty())
        WriteProfileString(kSection, kKeyWindow, dlg.m_strWindowRect);
    m_pMainWnd = nullptr;
    return FALSE;
}
