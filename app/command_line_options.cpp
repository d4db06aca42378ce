/*
 * Sorts the command line's flags into a usage request, a version request or the first unknown
 * option, and prints the text for each to the stream the caller gives.
 */
#include "app/command_line_options.h"

#include <cstring>
#include <string>

#include "app/build_stamp.h"
#include "platform/files/profile_file.h"
#include "res/command_line_texts.h"

#ifndef KOWABI_VERSION
#define KOWABI_VERSION "unknown"
#endif

using namespace kowabi::res;

// A flag arrives without its first '-': "--help" as "-help".
void CKowabiCommandLineInfo::ParseParam(const char* param, BOOL isFlag, BOOL isLast) {
    if (!isFlag) return CCommandLineInfo::ParseParam(param, isFlag, isLast);
    // One dash is already gone, so "-h" is matched as "h", while "--h" would count as unknown.
    if (std::strcmp(param, "-help") == 0 || std::strcmp(param, "h") == 0) {
        m_bShowUsage = TRUE;
    } else if (std::strcmp(param, "-version") == 0) {
        m_bShowVersion = TRUE;
    } else if (m_strUnknownOption.IsEmpty()) {
        // Puts the lost dash back: "--foo" arrives as "-foo" and is kept as "--foo". Later unknown
        // flags leave it alone.
        m_strUnknownOption = CString("-") + param;
    }
}

void PrintUsage(std::FILE* out) {
    const char* name = AfxGetAppName();
    const std::string settings = kowabi::DefaultProfilePath(name);
    std::fprintf(out, kUsageFormat, name, settings.c_str());
}

void PrintVersion(std::FILE* out) {
    std::fprintf(out, kVersionFormat, AfxGetAppName(), KOWABI_VERSION,
                 static_cast<const char*>(FormatBuildStamp()));
}

void PrintUnknownOption(std::FILE* out, const CString& option) {
    std::fprintf(out, kUnknownOptionFormat, AfxGetAppName(), static_cast<const char*>(option));
}
