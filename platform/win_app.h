// The application object, its command line and its profile.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/cmd_target.h"
#include "platform/cstring.h"

class CWnd;
namespace kowabi {
class ProfileFile;
}

// The first argument that is not a flag is the file. A flag begins with '-'; '/' does not
// begin one, since every absolute path does. Everything after "--" is a file.
class CCommandLineInfo {
  public:
    virtual ~CCommandLineInfo() = default;
    virtual void ParseParam(const char* param, BOOL isFlag, BOOL isLast);

    CString m_strFileName;
};

class CWinApp : public CCmdTarget {
  public:
    explicit CWinApp(const char* appName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance();
    // The program's exit code, asked once InitInstance is over.
    virtual int ExitInstance();
    // Before the window system starts: TRUE when the command line is answered without any
    // window (a request for the program's usage, say) and the program is to end at once.
    virtual BOOL AnswerWithoutWindows();

    void ParseCommandLine(CCommandLineInfo& info);
    HICON LoadIcon(UINT id) const;
    // The toolkit always draws the three-dimensional look; kept for the application's calls.
    BOOL Enable3dControls() { return TRUE; }

    UINT GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue);
    CString GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue = nullptr);
    BOOL WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value);
    BOOL WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value);

    // Names the program from its executable (the name without folder and extension), keeps
    // the arguments for ParseCommandLine and opens the profile <name>.ini.
    void SetUp(int argc, char** argv);
    // Points the profile at another file; for tests.
    void SetProfilePath(std::string path);

    CString m_strAppName;  // the caption of message boxes that pass none
    const char* m_pszAppName = "";
    CWnd* m_pMainWnd = nullptr;
    // The folder of the file last chosen in a file dialog of this run; "" before.
    std::string m_strLastFileFolder;

  protected:
    void OnHelp();

  private:
    std::vector<std::string> m_args;
    std::unique_ptr<kowabi::ProfileFile> m_profile;
    const char* m_pszGivenName;

    DECLARE_MESSAGE_MAP()
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
const char* AfxGetAppName();
// A message box owned by the main window, when there is one, captioned with the app's name.
int AfxMessageBox(LPCTSTR text, UINT type = MB_OK);
// The program's entry: the backend is installed; sets up the application and runs it.
int AfxWinMain(int argc, char** argv);
// Before the window system starts: the exit code when the application answered its command
// line without windows, else -1 (go on, and start the window system).
int AfxWinAnswerWithoutWindows(int argc, char** argv);
