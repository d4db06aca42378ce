// The clipboard calls and the folder browser of the class library, on the headless backend.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "headless_fixture.h"
#include "platform/clipboard.h"
#include "platform/folder_browser.h"

namespace kowabi::testing {
namespace {

using ClipboardTest = HeadlessTest;

// The block is exactly as long as the string and gets no terminator of its own, so a test that
// wants a NUL in it has to count it into the string. The block belongs to the caller until
// SetClipboardData accepts it.
HGLOBAL TextBlock(const std::string& bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

TEST_F(ClipboardTest, TheTextReachesTheDesktopOnCloseUpToItsNul) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // The explicit length 9 keeps the NUL and the four bytes after it; built from the literal
    // alone, the string would end at "b" with 4 bytes and the block would hold no NUL to stop at.
    SetClipboardData(CF_TEXT, TextBlock(std::string("a\r\nb\0rest", 9)));
    EXPECT_FALSE(seen.Clipboard().text.has_value()) << "nothing before the close";
    ASSERT_TRUE(CloseClipboard());
    EXPECT_EQ(seen.Clipboard().text, "a\r\nb");
    EXPECT_EQ(seen.Clipboard().codePage, 932);
}

TEST_F(ClipboardTest, OnlyAnOpenClipboardTakesTextAndOnlyAsCfText) {
    // Length 2 takes in the literal's own NUL, so the block is well-formed text and a refusal
    // below can't be put down to its content.
    HGLOBAL block = TextBlock(std::string("x", 2));
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), nullptr) << "closed";
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_FALSE(CloseClipboard());
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(nullptr)) << "open already";
    EXPECT_EQ(SetClipboardData(CF_TEXT + 1, block), nullptr);
    EXPECT_TRUE(CloseClipboard());
    GlobalFree(block);  // never taken: still the caller's
    // Two opens and two closes were tried, but just the one of each that succeeded is counted.
    EXPECT_EQ(seen.Clipboard().opens, 1);
    EXPECT_EQ(seen.Clipboard().closes, 1);
}

TEST_F(ClipboardTest, EmptiedAndClosedTheDesktopHoldsNothingUntouchedItKeepsItsText) {
    seen.ClipboardSetElsewhere("older", 932);
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(CloseClipboard());
    EXPECT_EQ(seen.Clipboard().text, "older");
    // The second round differs from the first by EmptyClipboard alone: that call, not the open and
    // close, is what drops the older text.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    ASSERT_TRUE(CloseClipboard());
    EXPECT_FALSE(seen.Clipboard().text.has_value());
}

TEST_F(ClipboardTest, HeldByAnotherProgramItCannotBeOpened) {
    backend.HoldClipboardElsewhere(true);
    EXPECT_FALSE(OpenClipboard(nullptr));
    EXPECT_EQ(seen.Clipboard().refusals, 1);
    // The refused open left the clipboard closed for this program, so there is nothing to close.
    EXPECT_FALSE(CloseClipboard());
}

using FolderBrowserTest = HeadlessTest;

TEST_F(FolderBrowserTest, TheChosenFolderComesBackAsAPathAndCancelAsNothing) {
    const std::string folder = std::filesystem::temp_directory_path().string();
    // Both steps are queued before a browser opens and are used up in order, one by each
    // SHBrowseForFolder: the first chooses, the second cancels. The slash added to the folder must
    // be gone from the path that comes back.
    script.ChooseFolder(folder + "/", "Pick").CancelFolder();
    BROWSEINFO info{};
    info.lpszTitle = "Pick";
    LPITEMIDLIST item = SHBrowseForFolder(&info);
    ASSERT_NE(item, nullptr);
    // Filled with 'x' so that the string read from it below ends in the right place only if the
    // call writes the terminator itself.
    std::vector<char> path(MAX_PATH, 'x');
    EXPECT_TRUE(SHGetPathFromIDList(item, path.data()));
    EXPECT_EQ(std::string(path.data()), folder);
    CoTaskMemFree(item);
    EXPECT_EQ(SHBrowseForFolder(&info), nullptr);
    EXPECT_EQ(seen.FolderBrowsers(), (std::vector<std::string>{"Pick", "Pick"}));
}

TEST_F(FolderBrowserTest, AFolderThatDoesNotExistCannotBeChosen) {
    script.ChooseFolder("/nonexistent/kowabi/folder");
    BROWSEINFO info{};
    EXPECT_EQ(SHBrowseForFolder(&info), nullptr);
    ASSERT_EQ(script.Failures().size(), 1u);
    EXPECT_NE(script.Failures()[0].find("no such folder"), std::string::npos);
    script = Scenario();  // the failure was the point
}

// The browser opens in the start folder asked for, if it exists, else at the top; a step that
// expects another folder is a script error.
TEST_F(FolderBrowserTest, ItOpensInAnExistingStartFolder) {
    const std::string folder = std::filesystem::temp_directory_path().string();
    struct Case {
        const char* start;  // nullptr: none given
        std::string opensIn;
    };
    const Case cases[] = {
        {nullptr, ""}, {"/nonexistent/kowabi/folder", ""}, {folder.c_str(), folder}};
    for (const Case& c : cases) script.CancelFolder(std::nullopt, c.opensIn);
    // A fourth step, left over after the three cases, for the browser opened last: it expects a
    // folder other than the one asked for.
    script.CancelFolder(std::nullopt, "/elsewhere");
    for (const Case& c : cases) {
        BROWSEINFO info{};
        info.pszStartFolder = c.start;
        EXPECT_EQ(SHBrowseForFolder(&info), nullptr);
    }
    // A cancelled browser returns null wherever it opened, so the start folders are really checked
    // here, through the mismatches the script records. Checking before the last browser opens also
    // ties the single failure below to the "/elsewhere" step.
    EXPECT_TRUE(script.Failures().empty());
    BROWSEINFO info{};
    info.pszStartFolder = folder.c_str();
    SHBrowseForFolder(&info);
    ASSERT_EQ(script.Failures().size(), 1u);
    EXPECT_EQ(script.Failures()[0],
              "the folder browser opened in \"" + folder + "\" where \"/elsewhere\" was expected");
    script = Scenario();  // the failure was the point
}

TEST(FolderPathTest, NoItemGivesAnEmptyPath) {
    // With 'x' in every place, a NUL at the front can only come from the call, which must clear
    // the path even when it fails.
    std::vector<char> path(MAX_PATH, 'x');
    EXPECT_FALSE(SHGetPathFromIDList(nullptr, path.data()));
    EXPECT_EQ(path[0], '\0');
}

}  // namespace
}  // namespace kowabi::testing
