// Qt's own options come off the command line as QApplication takes them; the rest stays, in
// its order, for the program to judge before any display is opened.
#include "platform/qt/qt_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kowabi::qt {
namespace {

std::vector<std::string> Kept(std::vector<std::string> args) {
    args.insert(args.begin(), "kowabi");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    const std::vector<char*> kept = WithoutQtOptions(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(kept.back(), nullptr);
    std::vector<std::string> out;
    for (size_t i = 1; i + 1 < kept.size(); ++i) out.emplace_back(kept[i]);
    return out;
}

using Args = std::vector<std::string>;

TEST(QtOptions, QtsOwnAndTheirValuesGoTheRestStays) {
    EXPECT_EQ(Kept({"-platform", "offscreen", "form.txt"}), Args{"form.txt"});
    EXPECT_EQ(Kept({"--platform", "xcb", "--bogus"}), Args{"--bogus"});
    EXPECT_EQ(Kept({"-style=fusion", "-reverse", "-display", ":1", "-x"}), Args{"-x"});
    EXPECT_EQ(Kept({"-stylesheet", "a.qss", "--version"}), Args{"--version"});
    // A value is the next argument whatever it looks like; none is left to take at the end.
    EXPECT_EQ(Kept({"-title", "-h"}), Args{});
    EXPECT_EQ(Kept({"-platform"}), Args{"-platform"});
    // Names Qt does not know, or that only begin like one, stay.
    EXPECT_EQ(Kept({"-platforms", "-reverse2", "-"}), (Args{"-platforms", "-reverse2", "-"}));
    // After "--" nothing is an option.
    EXPECT_EQ(Kept({"--", "-platform", "x"}), (Args{"--", "-platform", "x"}));
}

}  // namespace
}  // namespace kowabi::qt
