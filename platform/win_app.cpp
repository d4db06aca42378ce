/*
 * Keeps track of the program's one application object and runs it. Constructing a CWinApp
 * registers it in a global pointer, through which the Afx functions find it, so the object must
 * exist before either entry function is called. Both entry functions call SetUp first, which
 * prepares the name, the arguments and the profile that ParseCommandLine and the profile methods
 * then use.
 */
#include "platform/win_app.h"

#include <cstring>

#include "platform/files/path_parts.h"
#include "platform/files/profile_file.h"
#include "platform/resources.h"
#include "platform/wnd.h"

namespace {
CWinApp* g_app = nullptr;

std::string ExecutableName(const char* argv0) {
    std::string name = kowabi::NameOf(argv0 ? argv0 : "");
    // Only the last extension goes: "tool.v2.exe" becomes "tool.v2". A name whose only dot comes
    // first, such as ".tool", stays whole instead of becoming empty.
    if (const size_t dot = name.find_last_of('.'); dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}
}  // namespace

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

void CCommandLineInfo::ParseParam(const char* param, BOOL isFlag, BOOL) {
    // The first argument that is not a flag becomes the file name; flags and further names are
    // ignored.
    if (!isFlag && m_strFileName.IsEmpty()) m_strFileName = param;
}

CWinApp::CWinApp(const char* appName) : m_pszGivenName(appName) {
    g_app = this;
    if (appName) {
        m_strAppName = appName;
        m_pszAppName = m_strAppName;
    }
}

CWinApp::~CWinApp() {
    // Clears the pointer only if it is still this object's, so destroying an older application
    // leaves a newer one registered.
    if (g_app == this) g_app = nullptr;
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::ExitInstance() {
    return 0;
}

BOOL CWinApp::AnswerWithoutWindows() {
    return FALSE;
}

void CWinApp::SetUp(int argc, char** argv) {
    const std::string exe = ExecutableName(argc > 0 ? argv[0] : nullptr);
    if (m_pszGivenName == nullptr) {
        m_strAppName = exe.c_str();
        m_pszAppName = m_strAppName;
    }
    // Skips the program name, if there is one: with argc 3 the arguments are argv[1] and argv[2],
    // with argc 0 the range is empty.
    m_args.assign(argv + (argc > 0 ? 1 : 0), argv + argc);
    m_strLastFileFolder.clear();
    // The profile follows the executable's name even when the constructor was given another one.
    SetProfilePath(kowabi::DefaultProfilePath(exe));
}

void CWinApp::SetProfilePath(std::string path) {
    m_profile = std::make_unique<kowabi::ProfileFile>(std::move(path));
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) {
    bool filesOnly = false;
    for (size_t i = 0; i < m_args.size(); ++i) {
        const std::string& arg = m_args[i];
        const BOOL last = i + 1 == m_args.size();
        // The first "--" is dropped and ends the flags: "-x -- -y" passes "x" as a flag, then "-y"
        // as a plain argument. A lone "-" is a plain argument too.
        if (!filesOnly && arg == "--") {
            filesOnly = true;
            continue;
        }
        const bool flag = !filesOnly && arg.size() > 1 && arg[0] == '-';
        info.ParseParam(flag ? arg.c_str() + 1 : arg.c_str(), flag ? TRUE : FALSE, last);
    }
}

HICON CWinApp::LoadIcon(UINT id) const {
    return kowabi::FindIcon(static_cast<int>(id));
}

UINT CWinApp::GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue) {
    // Until SetProfilePath has run there is no profile: reads give the default and writes return
    // FALSE.
    if (!m_profile) return static_cast<UINT>(defaultValue);
    // A negative value wraps in the unsigned result, so a stored -1 comes back as UINT_MAX;
    // casting to int restores it.
    return static_cast<UINT>(m_profile->GetInt(section, entry, defaultValue));
}

CString CWinApp::GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue) {
    const char* def = defaultValue ? defaultValue : "";
    if (!m_profile) return def;
    return CString(m_profile->GetString(section, entry, def));
}

BOOL CWinApp::WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value) {
    return m_profile && m_profile->WriteInt(section, entry, value) ? TRUE : FALSE;
}

BOOL CWinApp::WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value) {
    return m_profile && m_profile->WriteString(section, entry, value ? value : "") ? TRUE : FALSE;
}

// The program has no help file of its own; its help is a command of the main window.
void CWinApp::OnHelp() {}

CWinApp* AfxGetApp() {
    return g_app;
}

CWnd* AfxGetMainWnd() {
    CWinApp* app = AfxGetApp();
    // A main window without a window handle counts as none, so AfxMessageBox then shows its box
    // with no owner.
    return app && app->m_pMainWnd && app->m_pMainWnd->m_hWnd ? app->m_pMainWnd : nullptr;
}

const char* AfxGetAppName() {
    CWinApp* app = AfxGetApp();
    return app ? app->m_pszAppName : "";
}

int AfxMessageBox(LPCTSTR text, UINT type) {
    CWnd* main = AfxGetMainWnd();
    return kowabi::CurrentBackend().MessageBox(main ? main->Peer() : nullptr, text ? text : "",
                                               AfxGetAppName(), type);
}

int AfxWinMain(int argc, char** argv) {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) return 1;
    app->SetUp(argc, argv);
    app->InitInstance();
    // InitInstance's result is not consulted: ExitInstance runs either way and gives the return
    // value.
    return app->ExitInstance();
}

int AfxWinAnswerWithoutWindows(int argc, char** argv) {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) return -1;
    app->SetUp(argc, argv);
    // -1 means that nothing was answered. SetUp replaces its state instead of adding to it, so
    // AfxWinMain may follow with the same arguments.
    return app->AnswerWithoutWindows() ? app->ExitInstance() : -1;
}
