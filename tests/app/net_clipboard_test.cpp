// The network clipboard's commands as the window runs them: Set, Get and Net Setting, their
// dialogs, the view of the file's present content, and what each leaves behind.
#include <gmock/gmock.h>
#include <unistd.h>

#include <chrono>
#include <sstream>

#include "app_fixture.h"
#include "res/messages.h"

namespace kowabi::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr char kSetFirst[] = "最初にネットワークファイルの設定を行ってください.";

std::string CannotOpen(const std::string& path) {
    return "ファイル [" + path + "] が開けません.";
}

class NetTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        net = dir / "share" / "clip.txt";
        std::filesystem::create_directories(net.parent_path());
    }
    void UseNetworkFile(const std::string& path) {
        WriteProfile("[Kowabi]\r\nNetworkFile=" + path + "\r\n");
    }
    void SetEditText(const std::string& bytes) {
        script.Then([bytes] { Main().GetDlgItem(IDC_TEXT)->SetWindowText(bytes.c_str()); });
    }
    void KeepFilePath(CString* out) {
        script.Then([out] { *out = Main().m_strFilePath; });
    }
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& b : seen.Boxes()) texts.push_back(b.text);
        return texts;
    }
    // The value of the profile's NetworkFile line, or "(none)".
    std::string StoredNetworkFile() const {
        std::istringstream lines(ReadProfile());
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.rfind("NetworkFile=", 0) == 0) return line.substr(12);
        }
        return "(none)";
    }
    std::filesystem::path net;
};

KOWABI_FLOW(NetTest, SetThenGetThroughOneFileGivesTheTextWithCrLfLineEnds) {
    UseNetworkFile(net.string());
    SetEditText("一行目\r\nsecond\nthird\rend");
    script.Command(ID_NET_SET).Command(IDC_NET_OK);
    script.Then([] { EXPECT_EQ(Main().m_strFilePath, ""); });
    SetEditText("unsaved text, replaced without a question");
    script.Command(ID_NET_GET);
    script.Then([] { EXPECT_EQ(Main().m_strFilePath, ""); }).Command(IDOK);
    RunProgram();
    // The plain form: LF becomes CR LF, a lone CR stays; no line end added at the end.
    EXPECT_EQ(ReadFile(net), "一行目\r\nsecond\r\nthird\rend");
    EXPECT_EQ(Edit().text, "一行目\r\nsecond\r\nthird\rend\r\n");
    // Set names the network file in the title; Get's load counts up, then the title is fixed.
    EXPECT_EQ(MainWindow().titles.at(1), "Kowabi - clip.txt");
    EXPECT_EQ(MainWindow().Title(), "Kowabi - NetworkClipboard");
    EXPECT_THAT(seen.Boxes(), IsEmpty());
    const recording::WindowRecord* question = seen.Window(IDD_NET_OVERWRITE);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->Title(), "OverWrite NetClipbord");
}

KOWABI_FLOW(NetTest, SetAsksEvenWhenTheFileIsNewAndOkCreatesIt) {
    UseNetworkFile(net.string());
    SetEditText("x");
    script.Command(ID_NET_SET).Command(IDC_NET_OK).Command(IDOK);
    RunProgram();
    EXPECT_EQ(ReadFile(net), "x");
    ASSERT_NE(seen.Window(IDD_NET_OVERWRITE), nullptr);
}

// ｷｬﾝｾﾙ, Escape and the close box all answer the question No: nothing changes.
struct RefusalCase {
    const char* name;
    std::function<void(Scenario&)> refuse;
};

class SetRefusedTest : public NetTest, public WithRow<RefusalCase> {};

const RefusalCase kSetRefusedTestRows[] = {
    RefusalCase{"Cancel", [](auto& b) { b.Command(IDC_NET_CANCEL); }},
    RefusalCase{"Escape", [](auto& b) { b.Key(VK_ESCAPE); }},
    RefusalCase{"CloseBox", [](auto& b) { b.CloseBox(); }}};

KOWABI_FLOW_ROWS(SetRefusedTest, LeavesTheFileTheWindowAndTheTitle, kSetRefusedTestRows,
                 RowName()) {
    WriteFile("share/clip.txt", "old\r\n");
    UseNetworkFile(net.string());
    SetEditText("new");
    script.Command(ID_NET_SET);
    GetParam().refuse(script);
    script.Command(IDOK);
    RunProgram();
    EXPECT_EQ(ReadFile(net), "old\r\n");
    EXPECT_EQ(Edit().text, "new");
    EXPECT_THAT(MainWindow().titles, ElementsAre("Kowabi"));
    EXPECT_EQ(seen.Window(IDD_NET_OVERWRITE)->result, IDCANCEL);
}

KOWABI_FLOW(NetTest, EnterInTheQuestionPressesTheFocusedButton) {
    WriteFile("share/clip.txt", "old");
    UseNetworkFile(net.string());
    SetEditText("new");
    // The first tab stop, OK, has the focus at first; then ｷｬﾝｾﾙ is focused and pressed.
    script.Command(ID_NET_SET).Key(VK_RETURN);
    script.Command(ID_NET_SET).FocusControl(IDC_NET_CANCEL).Key(VK_RETURN);
    script.Command(IDOK);
    RunProgram();
    EXPECT_EQ(ReadFile(net), "new");
    EXPECT_EQ(seen.Window(IDD_NET_OVERWRITE)->result, IDCANCEL);
}

// With still no file once the setting is cancelled, the command ends there.
KOWABI_FLOW(NetTest, GetWithNoFileSetAndTheSettingCancelledEnds) {
    SetEditText("kept");
    script.Command(ID_NET_GET);
    script.ExpectBox(kSetFirst, IDOK, "kowabi", MB_OK);
    script.Command(IDCANCEL);  // the setting dialog
    script.Command(IDOK);
    RunProgram();
    EXPECT_EQ(MainWindow().Title(), "Kowabi");
    EXPECT_EQ(Edit().text, "kept");
    EXPECT_EQ(seen.Window(IDD_NET_FILE)->result, IDCANCEL);
    EXPECT_EQ(seen.Boxes().size(), 1u);
}

KOWABI_FLOW(NetTest, GetOfAMissingFileNamesItAndStillSetsTheTitle) {
    UseNetworkFile(net.string());
    script.Command(ID_NET_GET).ExpectBox(CannotOpen(net.string())).Command(IDOK);
    RunProgram();
    EXPECT_EQ(MainWindow().Title(), "Kowabi - NetworkClipboard");
}

KOWABI_FLOW(NetTest, GetOfATooLargeFileShowsThePartReadAndTheNetworkTitle) {
    std::string big;
    while (big.size() <= 28000) big += std::string(99, 'z') + "\n";
    WriteFile("share/clip.txt", big);
    UseNetworkFile(net.string());
    script.Command(ID_NET_GET).ExpectBox(res::kMsgTooLarge).Command(IDOK);
    RunProgram();
    EXPECT_EQ(MainWindow().Title(), "Kowabi - NetworkClipboard");
    EXPECT_GT(Edit().text.size(), 28000u);
    EXPECT_LT(Edit().text.size(), big.size() + big.size() / 100);
}

KOWABI_FLOW(NetTest, AfterGetOverWriteAsksAboutAndWritesTheFileCurrentBefore) {
    const auto current = WriteFile("form.txt", "a=1");
    WriteFile("share/clip.txt", "from the share\r\n");
    UseNetworkFile(net.string());
    script.Command(ID_NET_GET);
    script.Command(ID_FILE_OVER_WRITE);
    script.ExpectBox("[ " + current.string() + " ] へ上書き保存しますか？", IDYES);
    script.Command(IDOK);
    RunProgram({current.string()});
    EXPECT_EQ(ReadFile(current), "from the share\r\n");
    EXPECT_EQ(ReadFile(net), "from the share\r\n");
}

KOWABI_FLOW(NetTest, SettingTheFileStoresTheTypedPathExactlyBlanksIncluded) {
    // Built by append: g++ 12 warns falsely (-Wrestrict) on " " + a temporary string.
    std::string typed = " ";
    typed += (dir / "a folder" / "clip board.txt ").string();
    script.Command(ID_NET_SETTING).FocusControl(IDC_TEXT).Type(typed).Command(IDOK);
    script.Then([typed] { EXPECT_EQ(Main().m_strNetworkFile, typed.c_str()); });
    script.Command(IDOK);
    RunProgram();
    EXPECT_EQ(StoredNetworkFile(), typed);
}

KOWABI_FLOW(NetTest, SettingShowsTheCurrentPathAndBrowseAsksForANameToWriteTo) {
    UseNetworkFile("/old/path.txt");
    const std::string chosen = (dir / "share" / "new.txt").string();  // does not exist yet
    script.Command(ID_NET_SETTING);
    script.Then([this] {
        EXPECT_EQ(seen.Window(IDD_NET_FILE)->controls.at(IDC_TEXT).text, "/old/path.txt");
    });
    script.Command(IDC_NET_BROWSE).ChooseFile(chosen, /*open=*/false);
    script.Command(IDOK).Command(IDOK);
    RunProgram();
    EXPECT_EQ(seen.Window(IDD_NET_FILE)->controls.at(IDC_TEXT).text, chosen);
    EXPECT_EQ(StoredNetworkFile(), chosen);
    ASSERT_EQ(seen.FileDialogs().size(), 1u);
    const FileDialogRequest& asked = seen.FileDialogs()[0].request;
    EXPECT_FALSE(asked.open);
    EXPECT_EQ(asked.filter, "All File(*.*)|*.*||");
    EXPECT_EQ(asked.defaultExtension, "");
    EXPECT_EQ(asked.initialName, "");
    EXPECT_TRUE(seen.FileDialogs()[0].owned);
}

KOWABI_FLOW(NetTest, SettingCancelledAfterBrowseChangesNothing) {
    UseNetworkFile("/old/path.txt");
    const std::string elsewhere = (dir / "share" / "else.txt").string();
    script.Command(ID_NET_SETTING).Command(IDC_NET_BROWSE).ChooseFile(elsewhere, false);
    script.Command(IDCANCEL);
    script.Then([] { EXPECT_EQ(Main().m_strNetworkFile, "/old/path.txt"); }).Command(IDOK);
    RunProgram();
    EXPECT_EQ(StoredNetworkFile(), "/old/path.txt");
}

KOWABI_FLOW(NetTest, AnEmptiedPathIsStoredAndTheNextSetAsksForItAgain) {
    UseNetworkFile(net.string());
    script.Command(ID_NET_SETTING).FocusControl(IDC_TEXT);
    script.Then([] { CWnd::GetFocus()->SetWindowText(""); }).Command(IDOK);
    script.Command(ID_NET_SET).ExpectBox(kSetFirst).Command(IDCANCEL);
    script.Command(IDOK);
    RunProgram();
    EXPECT_EQ(StoredNetworkFile(), "");
}

// The view button shows what the file holds now and leaves the question open.
KOWABI_FLOW(NetTest, ViewShowsThePresentContentAndTheQuestionStaysOpen) {
    WriteFile("share/clip.txt", "前の\r\ntext");
    UseNetworkFile(net.string());
    SetEditText("new");
    script.Command(ID_NET_SET).Command(IDC_NET_VIEW);
    script.Then([this] {
        const recording::ControlRecord& shown = seen.Window(IDD_TEXT_VIEW)->controls.at(IDC_TEXT);
        EXPECT_EQ(shown.text, "前の\r\ntext\r\n");
        EXPECT_EQ(ReadFile(net), "前の\r\ntext");  // nothing written yet
    });
    script.Command(IDOK);  // the viewer's Exit
    script.Command(IDC_NET_OK).Command(IDOK);
    RunProgram();
    EXPECT_EQ(ReadFile(net), "new");
    EXPECT_EQ(seen.Window(IDD_TEXT_VIEW)->Title(), "Text View");
    EXPECT_EQ(seen.Window(IDD_NET_OVERWRITE)->result, IDOK);
}

KOWABI_FLOW(NetTest, ViewOfAMissingFileNamesItAndTheButtonsStillWork) {
    UseNetworkFile(net.string());
    script.Command(ID_NET_SET).Command(IDC_NET_VIEW).ExpectBox(CannotOpen(net.string()));
    script.Command(IDC_NET_CANCEL).Command(IDOK);
    RunProgram();
    EXPECT_EQ(seen.Window(IDD_TEXT_VIEW), nullptr);
    EXPECT_FALSE(std::filesystem::exists(net));
    ASSERT_EQ(seen.Boxes().size(), 1u);
    EXPECT_TRUE(seen.Boxes()[0].owned);
}

// A huge file stops at the document limit with the loads' message: 1 GB (sparse) in a moment.
KOWABI_FLOW(NetTest, ViewOfAHugeFileStopsAtTheLimit) {
    std::string start;
    while (start.size() < 40000) start += std::string(99, 'v') + "\r\n";
    WriteFile("share/clip.txt", start);
    std::filesystem::resize_file(net, std::uintmax_t{1} << 30);
    UseNetworkFile(net.string());
    const auto began = std::chrono::steady_clock::now();
    script.Command(ID_NET_SET).Command(IDC_NET_VIEW).ExpectBox(res::kMsgTooLarge);
    script.Then([this] {
        const std::string& shown = seen.Window(IDD_TEXT_VIEW)->controls.at(IDC_TEXT).text;
        EXPECT_GT(shown.size(), 28000u);
        EXPECT_LT(shown.size(), 28000u + 1024u);
        EXPECT_EQ(shown.substr(0, 101), std::string(99, 'v') + "\r\n");
    });
    script.Command(IDOK).Command(IDC_NET_CANCEL).Command(IDOK);
    RunProgram();
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(2));
}

// A NUL byte in the profile's path names no file: the part before it is not read or written.
KOWABI_FLOW(NetTest, APathWithANulByteIsAFileThatCannotBeOpened) {
    WriteFile("share/clip", "the part before the NUL\r\n");
    const std::string path = (dir / "share" / "clip").string() + std::string(1, '\0') + ".txt";
    WriteProfile("[Kowabi]\r\nNetworkFile=" + path + "\r\n");
    const std::string shown = CannotOpen((dir / "share" / "clip").string());
    SetEditText("window text");
    script.Command(ID_NET_SET).Command(IDC_NET_VIEW).ExpectBox(shown);
    script.Command(IDC_NET_OK).ExpectBox(shown);
    script.Command(ID_NET_GET).ExpectBox(shown);
    script.Command(IDOK);
    RunProgram();
    EXPECT_EQ(ReadFile(dir / "share" / "clip"), "the part before the NUL\r\n");
    EXPECT_EQ(Edit().text, "window text");
}

// Set with no path, whether the setting is cancelled or given an empty one: no question
// about writing nowhere follows.
KOWABI_FLOW(NetTest, SetWithStillNoPathEndsBeforeTheQuestion) {
    script.Command(ID_NET_SET).ExpectBox(kSetFirst).Command(IDCANCEL);
    script.Command(ID_NET_SET).ExpectBox(kSetFirst).Command(IDOK);  // the empty field
    script.Command(IDOK);
    RunProgram();
    EXPECT_EQ(seen.Window(IDD_NET_OVERWRITE), nullptr);
    EXPECT_EQ(seen.Window(IDD_NET_FILE)->result, IDOK);
}

// A link at the network path that someone else made is not followed, by any of the three
// readers and writers; the user's own link is.
class NetLinkTest : public NetTest {
  protected:
    void SetUp() override {
        NetTest::SetUp();
        own = WriteFile("own.txt", "the user's own file\r\n");
        std::filesystem::create_symlink(own, net);
    }
    // Hands the link to another user; only root may.
    bool GiveLinkAway() {
        constexpr uid_t kOther = 54321;
        return ::lchown(net.c_str(), kOther, kOther) == 0 && ::getuid() != kOther;
    }
    std::filesystem::path own;
};

KOWABI_FLOW(NetLinkTest, SetGetAndViewRefuseALinkThatIsSomeoneElses) {
    if (!GiveLinkAway()) GTEST_SKIP() << "needs root to hand a link to another user";
    UseNetworkFile(net.string());
    SetEditText("window text");
    script.Command(ID_NET_SET).Command(IDC_NET_VIEW).ExpectBox(CannotOpen(net.string()));
    script.Command(IDC_NET_OK).ExpectBox(CannotOpen(net.string()));
    script.Command(ID_NET_GET).ExpectBox(CannotOpen(net.string()));
    script.Command(IDOK);
    RunProgram();
    EXPECT_EQ(ReadFile(own), "the user's own file\r\n");
    EXPECT_TRUE(std::filesystem::is_symlink(net));
    EXPECT_EQ(Edit().text, "window text");
    EXPECT_EQ(MainWindow().Title(), "Kowabi - NetworkClipboard");
    EXPECT_EQ(seen.Window(IDD_TEXT_VIEW), nullptr);
}

// The user's own link that leads through someone else's is refused too.
KOWABI_FLOW(NetLinkTest, AnOwnLinkToSomeoneElsesLinkIsRefused) {
    if (!GiveLinkAway()) GTEST_SKIP() << "needs root to hand a link to another user";
    const auto mine = dir / "mine.txt";
    std::filesystem::create_symlink(net, mine);
    UseNetworkFile(mine.string());
    script.Command(ID_NET_GET).ExpectBox(CannotOpen(mine.string())).Command(IDOK);
    RunProgram();
    EXPECT_EQ(Edit().text, "");
}

// Someone else's link to a folder, further up the path, is refused as the last part's would be.
KOWABI_FLOW(NetLinkTest, SomeoneElsesFolderLinkAlongThePathIsRefused) {
    if (!GiveLinkAway()) GTEST_SKIP() << "needs root to hand a link to another user";
    const auto folder = dir / "private";
    std::filesystem::create_directories(folder);
    WriteFile("private/clip.txt", "private\r\n");
    const auto link = dir / "share" / "dir";
    std::filesystem::create_symlink(folder, link);
    ASSERT_EQ(::lchown(link.c_str(), 54321, 54321), 0);
    const std::string path = (link / "clip.txt").string();
    UseNetworkFile(path);
    SetEditText("window text");
    script.Command(ID_NET_SET).Command(IDC_NET_VIEW).ExpectBox(CannotOpen(path));
    script.Command(IDC_NET_OK).ExpectBox(CannotOpen(path));
    script.Command(ID_NET_GET).ExpectBox(CannotOpen(path));
    script.Command(IDOK);
    RunProgram();
    EXPECT_EQ(ReadFile(folder / "clip.txt"), "private\r\n");
    EXPECT_EQ(Edit().text, "window text");
}

KOWABI_FLOW(NetLinkTest, TheUsersOwnLinkIsFollowed) {
    UseNetworkFile(net.string());
    script.Command(ID_NET_GET);
    SetEditText("sent");
    script.Command(ID_NET_SET).Command(IDC_NET_OK).Command(IDOK);
    RunProgram();
    EXPECT_EQ(ReadFile(own), "sent");
    EXPECT_TRUE(std::filesystem::is_symlink(net));
    EXPECT_THAT(seen.Boxes(), IsEmpty());
}

}  // namespace
}  // namespace kowabi::testing
