// The main window's savers, run for the fault table as a command: the document text comes from
// a file, the window's messages go to standard error.
//   save_probe plain|hex TARGET TEXT   exit 0 when no message was shown, else 1
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "app/main_dlg.h"
#include "platform/backend.h"
#include "platform/headless/headless_backend.h"

int main(int argc, char** argv) {
    const std::string form = argc == 4 ? argv[1] : "";
    if (form != "plain" && form != "hex") {
        std::fputs("usage: save_probe plain|hex TARGET TEXT\n", stderr);
        return 2;
    }
    std::ifstream in(argv[3], std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};

    kowabi::headless::HeadlessBackend backend;
    kowabi::SetBackend(&backend);
    {
        CMainDlg window;  // no window: the savers write m_strText as it stands
        window.m_strText = text.c_str();
        window.m_strFilePath = argv[2];
        if (form == "plain") {
            window.SavePlain();
        } else {
            window.SaveHex();
        }
    }
    kowabi::SetBackend(nullptr);
    for (const auto& box : backend.Boxes()) std::fprintf(stderr, "%s\n", box.text.c_str());
    return backend.Boxes().empty() ? 0 : 1;
}
