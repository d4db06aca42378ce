// The program's own options: a request for its usage or its version, and the first option it
// does not know. Everything else is as the class library parses it: the first file counts.
#pragma once

#include <cstdio>

#include "platform/win_app.h"

class CKowabiCommandLineInfo : public CCommandLineInfo {
  public:
    void ParseParam(const char* param, BOOL isFlag, BOOL isLast) override;

    BOOL m_bShowUsage = FALSE;
    BOOL m_bShowVersion = FALSE;
    CString m_strUnknownOption;  // as typed, with its dashes; "" when every option is known
};

// The texts of the options, for the terminal.
void PrintUsage(std::FILE* out);
void PrintVersion(std::FILE* out);
void PrintUnknownOption(std::FILE* out, const CString& option);
