// The main window's savers and the network clipboard's Get, run for the fault table as a
// command: the document text comes from a file, the window's messages go to standard error.
//   save_probe plain|hex TARGET TEXT [yes|no]   exit 0 when no message was shown, else 1; a
//                                      question is answered as the last argument says
//   save_probe netset TARGET TEXT      Net Set once its question is answered OK: the plain save
//                                      with TARGET as the network clipboard file
//   save_probe netget TARGET COUNT     COUNT Net Gets; for each, a line with a hash of the
//                                      window's text, or "refused" when a message was shown
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "app/main_dlg.h"
#include "platform/backend.h"
#include "tests/stage/headless_stage.h"

namespace {

// The window with its command handlers in reach.
class ProbeWindow : public CMainDlg {
  public:
    using CMainDlg::OnNetGet;
};

// FNV-1a, 64 bits: enough to tell texts apart, and the same in every run.
std::uint64_t Hash(std::string_view bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

std::string Slurp(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void Save(ProbeWindow& window, const std::string& form, const char* target, const char* textFile) {
    window.m_strText = Slurp(textFile).c_str();
    window.m_strFilePath = target;
    if (form == "netset") window.m_strNetworkFile = target;
    if (form == "hex") {
        window.SaveHex();
    } else {
        window.SavePlain();
    }
}

void Gets(ProbeWindow& window, const kowabi::recording::RecordingBackend& seen, const char* target,
          long count) {
    window.m_strNetworkFile = target;
    for (long i = 0; i < count; ++i) {
        const std::size_t boxes = seen.Boxes().size();
        window.OnNetGet();
        if (seen.Boxes().size() != boxes) {
            std::printf("refused\n");
        } else {
            std::printf("%016llx\n", static_cast<unsigned long long>(Hash(window.m_strText.str())));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string form = argc == 4 || argc == 5 ? argv[1] : "";
    const std::string answer = argc == 5 ? argv[4] : "";
    if ((form != "plain" && form != "hex" && form != "netset" && form != "netget") ||
        (argc == 5 && answer != "yes" && answer != "no")) {
        std::fputs(
            "usage: save_probe plain|hex|netset TARGET TEXT [yes|no] | netget TARGET COUNT\n",
            stderr);
        return 2;
    }
    int status = 0;
    {
        kowabi::testing::HeadlessStageParts stage;
        if (!answer.empty()) stage.script.ExpectBox("", answer == "yes" ? IDYES : IDNO);
        {
            ProbeWindow window;  // no window: the commands work on m_strText as it stands
            if (form == "netget") {
                Gets(window, stage.seen, argv[2], std::strtol(argv[3], nullptr, 10));
            } else {
                Save(window, form, argv[2], argv[3]);
            }
        }
        for (const auto& box : stage.seen.Boxes()) std::fprintf(stderr, "%s\n", box.text.c_str());
        status = stage.seen.Boxes().empty() ? 0 : 1;
    }
    return status;
}
