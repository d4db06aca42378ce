// The two loads as the window runs them: progress titles, the size limit, failures; the plain
// load shares the decoding load's frame and differs only in what each piece becomes.
#include <gmock/gmock.h>

#include "app_fixture.h"

namespace kowabi::testing {
namespace {

using ::testing::ElementsAreArray;

// Loads `path` into the running window.
void LoadInWindow(Scenario& script, const std::string& path, bool plain = false) {
    script.Then([path, plain] {
        AppTest::Main().m_strFilePath = path.c_str();
        if (plain) {
            AppTest::Main().LoadPlain();
        } else {
            AppTest::Main().LoadDecoded();
        }
    });
}

KOWABI_FLOW(AppTest, ProgressCountsUpInStepsOfFiveWhileAFileOfManyPiecesLoads) {
    // 40 lines of 99 bytes and a line end: 4000 bytes, a step every 200; the end of the last
    // piece is not past the 20th mark, so 100% is never shown.
    std::string file;
    for (int i = 0; i < 40; ++i) file += std::string(99, 'a') + "\n";
    const auto path = WriteFile("many.txt", file);
    LoadInWindow(script, path.string());
    script.Command(IDOK);
    RunProgram();
    std::vector<std::string> expected = {"Kowabi"};
    for (int p = 0; p <= 95; p += 5) expected.push_back("Kowabi (" + std::to_string(p) + "%)");
    expected.push_back("Kowabi - many.txt");
    EXPECT_THAT(MainWindow().titles, ElementsAreArray(expected));
}

KOWABI_FLOW(AppTest, APieceThatPassesSeveralMarksAdvancesTheCountByOne) {
    // 2000 bytes: a step every 100; pieces of 1023, 977.
    const auto path = WriteFile("long.txt", std::string(2000, 'b'));
    LoadInWindow(script, path.string());
    script.Command(IDOK);
    RunProgram();
    EXPECT_THAT(MainWindow().titles,
                ElementsAreArray({"Kowabi", "Kowabi (0%)", "Kowabi (5%)", "Kowabi - long.txt"}));
    EXPECT_EQ(Edit().text, std::string(2000, 'b') + "\r\n\r\n");
}

KOWABI_FLOW(AppTest, AnEmptyFileGivesAnEmptyDocumentAndNoProgress) {
    const auto path = WriteFile("empty.txt", "");
    LoadInWindow(script, path.string());
    script.Command(IDOK);
    RunProgram();
    EXPECT_THAT(MainWindow().titles, ElementsAreArray({"Kowabi", "Kowabi - empty.txt"}));
    EXPECT_EQ(Edit().text, "");
}

// Lines of 99 bytes and a line end each decode to 101 bytes of the document.
std::string Lines(int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += std::string(99, 'c') + "\n";
    return s;
}

KOWABI_FLOW(AppTest, ADocumentOfExactlyTheLimitLoadsWithoutAMessage) {
    // 277 lines give 27977 bytes; one of 21 more bytes and a line end makes 28000.
    const auto path = WriteFile("exact.txt", Lines(277) + std::string(21, 'd') + "\n" + "e\n");
    LoadInWindow(script, path.string());
    script.Command(IDOK);
    RunProgram();
    EXPECT_EQ(Edit().text.size(), 28000u + 3u);
}

KOWABI_FLOW(AppTest, PastTheLimitOneMessageAndTheTextUpToThePieceThatPassedIt) {
    // 278 lines are 28078 bytes, past the limit: the 279th piece is dropped with one message.
    const auto path = WriteFile("big.txt", Lines(400) + "tail");
    LoadInWindow(script, path.string());
    script.ExpectBox("ファイルサイズが大きいので、途中で終わります.", IDOK, "kowabi", MB_OK);
    script.Command(IDOK);
    RunProgram();
    EXPECT_EQ(Edit().text.size(), 278u * 101u);
    EXPECT_EQ(MainWindow().Title(), "Kowabi - big.txt");
    EXPECT_TRUE(seen.Boxes()[0].owned);
}

KOWABI_FLOW(AppTest, AFieldStillOpenWhenTheLimitStopsTheLoadEndsTheDocument) {
    // A piece of 1023 bytes ends the g field at its '&' (passing the limit) and leaves the h
    // field open; the next piece is dropped, and the open field ends the text.
    const std::string piece = std::string(500, 'g') + "&" + std::string(522, 'h');
    const auto path = WriteFile("open.txt", Lines(277) + piece + std::string(100, 'i') + "\n");
    LoadInWindow(script, path.string());
    script.ExpectBox("ファイルサイズが大きいので、途中で終わります.");
    script.Command(IDOK);
    RunProgram();
    std::string lines;
    for (int i = 0; i < 277; ++i) lines += std::string(99, 'c') + "\r\n";
    EXPECT_EQ(Edit().text,
              lines + std::string(500, 'g') + "\r\n" + std::string(522, 'h') + "\r\n\r\n");
}

KOWABI_FLOW(AppTest, AFailedLoadEmptiesTheTextButLeavesTheWindowAsItWas) {
    const auto good = WriteFile("good.txt", "a=1\n");
    const std::string missing = (dir / "missing.txt").string();
    LoadInWindow(script, good.string());
    LoadInWindow(script, missing);
    script.ExpectBox("ファイル [" + missing + "] が開けません.", IDOK, "kowabi", MB_OK);
    script.Then([] { EXPECT_TRUE(Main().m_strText.IsEmpty()); });
    script.Command(IDOK);
    RunProgram();
    EXPECT_EQ(Edit().text, "a=1\r\n");
    EXPECT_EQ(MainWindow().Title(), "Kowabi - good.txt");
}

KOWABI_FLOW(AppTest, AFolderCannotBeOpened) {
    const std::string folder = dir.string();
    LoadInWindow(script, folder);
    script.ExpectBox("ファイル [" + folder + "] が開けません.");
    script.Command(IDOK);
    RunProgram();
}

// A megabyte of one field: the field still being decoded counts toward the limit once it is
// longer than 1023 bytes, so the load stops at the piece that passes 28000 bytes, says so, and
// the open field ends the text.
KOWABI_FLOW(AppTest, OneEndlessFieldStopsAtTheLimitWithTheMessage) {
    const std::string file = "a=" + std::string(1 << 20, 'x');
    const auto path = WriteFile("endless.txt", file);
    LoadInWindow(script, path.string());
    script.ExpectBox("ファイルサイズが大きいので、途中で終わります.", IDOK, "kowabi", MB_OK);
    script.Command(IDOK);
    RunProgram();
    EXPECT_EQ(Edit().text, file.substr(0, 28 * 1023) + "\r\n\r\n");
    EXPECT_EQ(MainWindow().Title(), "Kowabi - endless.txt");
}

KOWABI_FLOW(AppTest, ThePlainLoadSharesTheFrame) {
    // The same progress titles as the decoding load of the same file.
    std::string many;
    for (int i = 0; i < 40; ++i) many += std::string(99, 'a') + "\n";
    const auto manyPath = WriteFile("many.txt", many);
    LoadInWindow(script, manyPath.string(), true);
    // Past the limit: one message, the text up to the piece that passed it (lines of 105
    // bytes, undecoded, are 107 in the document; the 262nd passes 28000).
    std::string big;
    for (int i = 0; i < 400; ++i) big += std::string(100, 'p') + "+%41&\n";
    const auto bigPath = WriteFile("big.txt", big);
    LoadInWindow(script, bigPath.string(), true);
    script.ExpectBox("ファイルサイズが大きいので、途中で終わります.", IDOK, "kowabi", MB_OK);
    script.Then([&] {
        EXPECT_EQ(Edit().text.size(), 262u * 107u);
        EXPECT_EQ(Edit().text.substr(0, 107), std::string(100, 'p') + "+%41&\r\n");
    });
    // A missing file: the message names it; the window keeps its text and title.
    const std::string missing = (dir / "missing.txt").string();
    LoadInWindow(script, missing, true);
    script.ExpectBox("ファイル [" + missing + "] が開けません.", IDOK, "kowabi", MB_OK);
    script.Then([] { EXPECT_TRUE(Main().m_strText.IsEmpty()); });
    script.Command(IDOK);
    RunProgram();
    std::vector<std::string> expected = {"Kowabi"};
    for (int p = 0; p <= 95; p += 5) expected.push_back("Kowabi (" + std::to_string(p) + "%)");
    expected.push_back("Kowabi - many.txt");
    const auto& titles = MainWindow().titles;
    ASSERT_GE(titles.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(titles.begin(), titles.begin() + expected.size()), expected);
    EXPECT_EQ(MainWindow().Title(), "Kowabi - big.txt");
}

}  // namespace
}  // namespace kowabi::testing
