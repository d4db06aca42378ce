/*
 * Copies the command line without the options Qt takes for itself, so that the rest can be judged
 * before a QApplication exists. WithoutQtOptions walks the arguments once and matches each name
 * against three tables: options followed by a value, options that stand alone, and options joined
 * to their value by '='.
 */
#include "platform/qt/qt_options.h"

#include <cstring>
#include <string_view>

namespace kowabi::qt {

namespace {

// As Qt 6 reads them, with one dash or two. The first take the next argument as their value;
// -style and -stylesheet also take it after '='; -qmljsdebugger only so.
constexpr const char* kWithValue[] = {"platform",
                                      "platformpluginpath",
                                      "platformtheme",
                                      "plugin",
                                      "qwindowgeometry",
                                      "qwindowtitle",
                                      "qwindowicon",
                                      "geometry",
                                      "title",
                                      "icon",
                                      "session",
                                      "display",
                                      "name",
                                      "visual",
                                      "ncols",
                                      "style",
                                      "stylesheet"};
constexpr const char* kAlone[] = {"reverse", "nograb", "dograb", "sync", "cmap", "widgetcount"};
constexpr const char* kJoined[] = {"style=", "stylesheet=", "qmljsdebugger="};

bool IsOneOf(std::string_view name, const auto& names) {
    for (const char* n : names) {
        if (name == n) return true;
    }
    return false;
}

bool StartsWithOneOf(std::string_view name, const auto& names) {
    for (const char* n : names) {
        // A name shorter than the prefix gives a shorter substr, which compares unequal.
        if (name.substr(0, std::strlen(n)) == n) return true;
    }
    return false;
}

}  // namespace

// For example, {prog, -platform, xcb, --sync, a.txt} becomes {prog, a.txt, null}. The kept
// pointers are argv's own, not copies.
std::vector<char*> WithoutQtOptions(int argc, char** argv) {
    std::vector<char*> kept;
    if (argc > 0) kept.push_back(argv[0]);
    bool options = true;  // none after "--"
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--") options = false;
        // The length test keeps a lone "-" and guards the read of arg[1] below. "--" itself is
        // kept too.
        if (!options || arg.size() < 2 || arg[0] != '-') {
            kept.push_back(argv[i]);
            continue;
        }
        const std::string_view name = arg.substr(arg[1] == '-' ? 2 : 1);
        // As the last argument, such an option has no value to skip and is kept.
        if (IsOneOf(name, kWithValue) && i + 1 < argc) {
            ++i;
        } else if (!IsOneOf(name, kAlone) && !StartsWithOneOf(name, kJoined)) {
            kept.push_back(argv[i]);
        }
    }
    kept.push_back(nullptr);
    return kept;
}

}  // namespace kowabi::qt
