// The application object: it runs the main window as a modal dialog and ends.
#pragma once

#include "app/command_line_options.h"
#include "platform/win_app.h"

class CConverterApp : public CWinApp {
  public:
    CConverterApp();
    ~CConverterApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL AnswerWithoutWindows() override;

  private:
    // Prints the usage or the version when the command line asks for one; TRUE then.
    BOOL AnswerRequest(const CKowabiCommandLineInfo& info);
    // Names an option the program does not know, for exit code 2; TRUE then.
    BOOL AnswerUnknownOption(const CKowabiCommandLineInfo& info);

    int m_nExitCode = 0;

    DECLARE_MESSAGE_MAP()
};

extern CConverterApp theApp;
