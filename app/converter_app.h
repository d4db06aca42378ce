// The application object: it runs the main window as a modal dialog and ends.
#pragma once

#include "platform/win_app.h"

class CConverterApp : public CWinApp {
  public:
    CConverterApp();
    ~CConverterApp() override;

    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()
};

extern CConverterApp theApp;
