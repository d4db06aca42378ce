// The decoding load as the window runs it: progress titles, the size limit, failures.
#include <gmock/gmock.h>

#include "app_fixture.h"

namespace kowabi::testing {
namespace {

using ::testing::ElementsAreArray;

// Loads `path` into the running window and closes it.
void LoadInWindow(headless::HeadlessBackend& backend, const std::string& path) {
    backend.Then([path] {
        AppTest::Main().m_strFilePath = path.c_str();
        AppTest::Main().LoadDecoded();
    });
}

TEST_F(AppTest, ProgressCountsUpInStepsOfFiveWhileAFileOfManyPiecesLoads) {
    // 40 lines of 99 bytes and a line end: 4000 bytes, a step every 200; the end of the last
    // piece is not past the 20th mark, so 100% is never shown.
    std::string file;
    for (int i = 0; i < 40; ++i) file += std::string(99, 'a') + "\n";
    const auto path = WriteFile("many.txt", file);
    LoadInWindow(backend, path.string());
    backend.Command(IDOK);
    RunProgram();
    std::vector<std::string> expected = {"Kowabi"};
    for (int p = 0; p <= 95; p += 5) expected.push_back("Kowabi (" + std::to_string(p) + "%)");
    expected.push_back("Kowabi - many.txt");
    EXPECT_THAT(MainWindow().titles, ElementsAreArray(expected));
}

TEST_F(AppTest, APieceThatPassesSeveralMarksAdvancesTheCountByOne) {
    // 2000 bytes: a step every 100; pieces of 1023, 977.
    const auto path = WriteFile("long.txt", std::string(2000, 'b'));
    LoadInWindow(backend, path.string());
    backend.Command(IDOK);
    RunProgram();
    EXPECT_THAT(MainWindow().titles,
                ElementsAreArray({"Kowabi", "Kowabi (0%)", "Kowabi (5%)", "Kowabi - long.txt"}));
    EXPECT_EQ(Edit().text, std::string(2000, 'b') + "\r\n\r\n");
}

TEST_F(AppTest, AnEmptyFileGivesAnEmptyDocumentAndNoProgress) {
    const auto path = WriteFile("empty.txt", "");
    LoadInWindow(backend, path.string());
    backend.Command(IDOK);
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

TEST_F(AppTest, ADocumentOfExactlyTheLimitLoadsWithoutAMessage) {
    // 277 lines give 27977 bytes; one of 21 more bytes and a line end makes 28000.
    const auto path = WriteFile("exact.txt", Lines(277) + std::string(21, 'd') + "\n" + "e\n");
    LoadInWindow(backend, path.string());
    backend.Command(IDOK);
    RunProgram();
    EXPECT_EQ(Edit().text.size(), 28000u + 3u);
}

TEST_F(AppTest, PastTheLimitOneMessageAndTheTextUpToThePieceThatPassedIt) {
    // 278 lines are 28078 bytes, past the limit: the 279th piece is dropped with one message.
    const auto path = WriteFile("big.txt", Lines(400) + "tail");
    LoadInWindow(backend, path.string());
    backend.ExpectBox("ファイルサイズが大きいので、途中で終わります.", IDOK, "kowabi", MB_OK);
    backend.Command(IDOK);
    RunProgram();
    EXPECT_EQ(Edit().text.size(), 278u * 101u);
    EXPECT_EQ(MainWindow().Title(), "Kowabi - big.txt");
    EXPECT_TRUE(backend.Boxes()[0].owned);
}

TEST_F(AppTest, AFieldStillOpenWhenTheLimitStopsTheLoadEndsTheDocument) {
    // A piece of 1023 bytes ends the g field at its '&' (passing the limit) and leaves the h
    // field open; the next piece is dropped, and the open field ends the text.
    const std::string piece = std::string(500, 'g') + "&" + std::string(522, 'h');
    const auto path = WriteFile("open.txt", Lines(277) + piece + std::string(100, 'i') + "\n");
    LoadInWindow(backend, path.string());
    backend.ExpectBox("ファイルサイズが大きいので、途中で終わります.");
    backend.Command(IDOK);
    RunProgram();
    std::string lines;
    for (int i = 0; i < 277; ++i) lines += std::string(99, 'c') + "\r\n";
    EXPECT_EQ(Edit().text,
              lines + std::string(500, 'g') + "\r\n" + std::string(522, 'h') + "\r\n\r\n");
}

TEST_F(AppTest, AFailedLoadEmptiesTheTextButLeavesTheWindowAsItWas) {
    const auto good = WriteFile("good.txt", "a=1\n");
    const std::string missing = (dir / "missing.txt").string();
    LoadInWindow(backend, good.string());
    LoadInWindow(backend, missing);
    backend.ExpectBox("ファイル [" + missing + "] が開けません.", IDOK, "kowabi", MB_OK);
    backend.Then([] { EXPECT_TRUE(Main().m_strText.IsEmpty()); });
    backend.Command(IDOK);
    RunProgram();
    EXPECT_EQ(Edit().text, "a=1\r\n");
    EXPECT_EQ(MainWindow().Title(), "Kowabi - good.txt");
}

TEST_F(AppTest, AFolderCannotBeOpened) {
    const std::string folder = dir.string();
    LoadInWindow(backend, folder);
    backend.ExpectBox("ファイル [" + folder + "] が開けません.");
    backend.Command(IDOK);
    RunProgram();
}

}  // namespace
}  // namespace kowabi::testing
