// The start-up load on what is no document: each is a file that cannot be opened, reported before
// the window, which then shows nothing. The load neither waits for a pipe's writer nor reads
// without end, and a read error is no end of the file.
#include <sys/stat.h>

#include "app_fixture.h"

namespace kowabi::testing {
namespace {

KOWABI_FLOW(AppTest, WhatIsNoRegularFileOrCannotBeReadWholeIsAFileThatCannotBeOpened) {
    const std::string fifo = (dir / "pipe.txt").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // /proc/self/mem opens as a regular file and fails at its first read (offset 0 is unmapped).
    for (const std::string& path :
         {fifo, std::string("/dev/zero"), std::string("/proc/self/mem")}) {
        SCOPED_TRACE(path);
        script.ExpectBox("ファイル [" + path + "] が開けません.", IDOK, "kowabi", MB_OK);
        script.Then([] { EXPECT_TRUE(Main().m_strText.IsEmpty()); });
        script.Command(IDOK);
        RunProgram({path});
        EXPECT_EQ(Edit().text, "");
    }
}

}  // namespace
}  // namespace kowabi::testing
