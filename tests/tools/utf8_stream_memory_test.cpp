// The UTF-8 stream's workers on an input that cannot be read again (a pipe): memory running out
// in one of them reaches the caller as std::bad_alloc, every thread done, instead of ending the
// process.

#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <optional>
#include <string>

#include "convert/memory_source.h"
#include "platform/files/safe_file_writer.h"
#include "tests/temp_folder.h"
#include "tests/tools/other_threads_out_of_memory.h"
#include "tools/utf8_document_stream.h"

namespace kowabi::tools {
namespace {

// Lines holding a family emoji as a browser writes it for a page without it: one run of five
// joined references, which the converter gathers in a string longer than fits inline.
std::string FormWithReferences(std::size_t bytes) {
    std::string form;
    while (form.size() < bytes) {
        form +=
            "name=%26%23128104%3B%26%238205%3B%26%23128105%3B%26%238205%3B%26%23128103%3B"
            "&memo=abc\r\n";
    }
    return form;
}

class Utf8StreamMemory : public ::testing::Test {
  protected:
    void SetUp() override { dir_ = testing::MakeTempFolder("utf8_stream_memory"); }
    void TearDown() override { testing::RemoveTempFolder(dir_); }
    std::filesystem::path dir_;
};

TEST_F(Utf8StreamMemory, AWorkerOutOfMemoryReachesTheCaller) {
    const std::string form = FormWithReferences(4 * Utf8DocumentStream::kPartBytes);
    SafeFileWriter out;
    ASSERT_TRUE(out.Open((dir_ / "out.txt").string()));
    Utf8DocumentStream stream(out, 932, true);
    MemorySource source(form);
    std::optional<testing::OtherThreadsOutOfMemory> shortage(std::in_place);
    EXPECT_THROW(stream.Decode(source), std::bad_alloc);
    shortage.reset();

    // The same without the shortage.
    SafeFileWriter again;
    ASSERT_TRUE(again.Open((dir_ / "again.txt").string()));
    Utf8DocumentStream next(again, 932, true);
    MemorySource whole(form);
    EXPECT_TRUE(next.Decode(whole));
    EXPECT_GT(next.References(), form.size() / 100);
}

}  // namespace
}  // namespace kowabi::tools
