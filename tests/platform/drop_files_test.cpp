// Drag and drop: a drop reaches the window's handler, which reads the names by index.
#include "platform/drop_files.h"

#include <gtest/gtest.h>

#include <string>

#include "headless_fixture.h"
#include "trace_dialog.h"

namespace kowabi::testing {
namespace {

struct QueryCase {
    const char* name;
    // 0xFFFFFFFF asks for the number of files; other values count from 0.
    UINT index;
    bool withBuffer;
    // Room in the buffer including the closing NUL: 5 lets four characters of "/tmp/a.txt"
    // through.
    UINT size;
    // The file count, or the bytes copied without the NUL, or the full length if there is no
    // buffer. The second path has 8 + 12 + 4 = 24 bytes, as each of its four kana takes three.
    UINT result;
    const char* copied;
};

const QueryCase kQueries[] = {
    {"Count", 0xFFFFFFFF, false, 0, 2, ""},
    {"WholePath", 0, true, 260, 10, "/tmp/a.txt"},
    {"ExactFit", 0, true, 11, 10, "/tmp/a.txt"},
    {"ShortBufferCutsThePath", 0, true, 5, 4, "/tmp"},
    {"RoomForTheNulOnly", 0, true, 1, 0, ""},
    {"NoBufferGivesTheLength", 1, false, 0, 24, ""},
    {"SecondFile", 1, true, 260, 24,
     "/home/u/\xE3\x83\x95\xE3\x82\xA9\xE3\x83\xBC\xE3\x83\xA0.txt"},
    {"PastTheLastFile", 2, true, 260, 0, ""},
};

class DragQueryFileTest : public ::testing::TestWithParam<QueryCase> {};

TEST_P(DragQueryFileTest, ReadsTheDropsNames) {
    const QueryCase& c = GetParam();
    // The second name is "/home/u/フォーム.txt" (form.txt) in UTF-8.
    kowabi::DropList drop{
        {"/tmp/a.txt", "/home/u/\xE3\x83\x95\xE3\x82\xA9\xE3\x83\xBC\xE3\x83\xA0.txt"}};
    // Zeroed so that rows which copy nothing compare equal to "".
    char buffer[260] = {};
    EXPECT_EQ(DragQueryFile(&drop, c.index, c.withBuffer ? buffer : nullptr, c.size), c.result);
    EXPECT_STREQ(buffer, c.copied);
}

INSTANTIATE_TEST_SUITE_P(Queries, DragQueryFileTest, ::testing::ValuesIn(kQueries),
                         [](const auto& info) { return std::string(info.param.name); });

class DropDialog : public TraceDialog {
  protected:
    void OnAccept() { DragAcceptFiles(TRUE); }
    void OnDropFiles(HDROP drop) {
        char path[260];
        DragQueryFile(drop, 0, path, sizeof path);
        Trace() += "drop " + std::to_string(DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0)) + " " +
                   path + ";";
        // Comes last, since it ends the use of the handle; the path and the count have been read
        // by then.
        DragFinish(drop);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DropDialog, TraceDialog)
ON_COMMAND(kAcceptDrops, OnAccept)
ON_WM_DROPFILES()
END_MESSAGE_MAP()

using DropTest = HeadlessTest;

TEST_F(DropTest, DropReachesTheHandlerOnlyOnceAccepted) {
    // Dropped before kAcceptDrops has run, so it must leave no entry in the trace.
    script.Drop({"/tmp/early.txt"})
        .Command(kAcceptDrops)
        .Drop({"/tmp/form.txt", "/tmp/other.txt"})
        .Command(kQuit);
    DropDialog dlg;
    dlg.DoModal();
    EXPECT_EQ(Trace(), "drop 2 /tmp/form.txt;");
    EXPECT_TRUE(seen.Window(kFormDialog)->acceptsDrops);
}

}  // namespace
}  // namespace kowabi::testing
