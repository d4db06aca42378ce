// kowabi-decode --csv and --jsonl, read back by another program's readers.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/temp_folder.h"

namespace kowabi {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, not an error, so a comparison with empty
// text cannot tell a missing file from an empty one.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Found from this source's own path as the compiler was given it; if that path is relative, it
// holds only from the matching working directory.
const fs::path kReader = fs::path(__FILE__).parent_path() / "read_table.py";

class TableOutputTest : public ::testing::Test {
  protected:
    void SetUp() override { dir_ = kowabi::testing::MakeTempFolder("kowabi_table"); }
    void TearDown() override { kowabi::testing::RemoveTempFolder(dir_); }

    std::string Put(const std::string& name, const std::string& bytes) const {
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before the path goes to a child process.
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
        return (dir_ / name).string();
    }
    // Runs the tool into a file; its exit status.
    int Decode(const std::string& options, const std::vector<std::string>& inputs,
               const std::string& out) const {
        // Options stay unquoted so that the shell splits "--csv --bom" into two arguments; paths
        // stand in single quotes and so must not hold one themselves.
        std::string command = std::string(KOWABI_DECODE) + " " + options + " -o '" + out + "'";
        for (const std::string& in : inputs) command += " '" + in + "'";
        // This is the wait status from system(), not the plain exit code: exit 2 comes back as 512
        // on Linux. Compare it with 0 or take WEXITSTATUS of it. Each run overwrites "err", so
        // Err() tells of the latest one only.
        return std::system((command + " 2>'" + (dir_ / "err").string() + "'").c_str());
    }
    // The table Python reads from a file, as JSON.
    std::string PythonTable(const std::string& kind, const std::string& path) const {
        const fs::path json = dir_ / "table.json";
        const std::string command = "python3 '" + kReader.string() + "' " + kind + " '" + path +
                                    "' > '" + json.string() + "'";
        // ASSERT_EQ cannot be used in a function that returns a value, so after a failure the test
        // goes on with whatever was written.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return ReadFile(json);
    }
    std::string Err() const { return ReadFile(dir_ / "err"); }

    fs::path dir_;
};

// Two files: Shift-JIS with a repeat, an empty field, a field without '=', a reference and a
// value that needs quotes, in CR LF lines; then UTF-8 and EUC-JP in LF lines, the last cut by
// the end of the file.
TEST_F(TableOutputTest, CsvAndJsonLinesReadBackToTheSameTable) {
    const std::string first = Put("first.txt",
                                  "name=%93%FA%96%7B&c=1&&c=2&flag\r\n"
                                  "note=say+%22hi%22%2C+then+%0D%0Aleave&name=%26%23134071%3B\r\n");
    const std::string second = Put("second.txt",
                                   "_charset_=UTF-8&name=%E6%97%A5%E6%9C%AC\n"
                                   "c=%C6%FC%CB%DC%B8%EC%A4%C7%A4%B9&_charset_=EUC-JP");
    const std::string csv = (dir_ / "out.csv").string();
    ASSERT_EQ(Decode("--csv --bom", {first, second}, csv), 0) << Err();
    EXPECT_EQ(Err(), "kowabi-decode: " + first + ": 1 character reference became its character\n");
    const std::string bytes = ReadFile(csv);
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");

    const std::string f = "\"" + first + "\"";
    const std::string s = "\"" + second + "\"";
    // Columns stand in the order their names first appear across both files, so _charset_ comes
    // last, and a row without a field holds "". The repeated c=1 and c=2 join as "1\n2". Reference
    // 134071 is U+20BB7, which JSON escapes as the pair D842 DFB7.
    const std::string expected =
        "[[\"file\", \"name\", \"c\", \"flag\", \"note\", \"_charset_\"], "
        "[" +
        f +
        ", \"\\u65e5\\u672c\", \"1\\n2\", \"\", \"\", \"\"], "
        "[" +
        f +
        ", \"\\ud842\\udfb7\", \"\", \"\", \"say \\\"hi\\\", then \\r\\nleave\", \"\"], "
        "[" +
        s +
        ", \"\\u65e5\\u672c\", \"\", \"\", \"\", \"UTF-8\"], "
        "[" +
        s + ", \"\", \"\\u65e5\\u672c\\u8a9e\\u3067\\u3059\", \"\", \"\", \"EUC-JP\"]]";
    EXPECT_EQ(PythonTable("csv", csv), expected);

    const std::string jsonl = (dir_ / "out.jsonl").string();
    ASSERT_EQ(Decode("--jsonl", {first, second}, jsonl), 0) << Err();
    EXPECT_EQ(PythonTable("jsonl-with-file", jsonl), expected);
    const std::string lines = ReadFile(jsonl);
    EXPECT_NE(lines.find("{\"file\":\"" + second + "\",\"line\":2,\"charset\":\"EUC-JP\","),
              std::string::npos)
        << lines;
}

// One input: no "file" column, no byte order mark; CSV rows as RFC 4180 has them.
TEST_F(TableOutputTest, OneInputHasNoFileColumn) {
    const std::string in = Put("in.txt", "b=x%2Cy&a=\n\na=%22\n");
    const std::string csv = (dir_ / "out.csv").string();
    ASSERT_EQ(Decode("--csv", {in}, csv), 0) << Err();
    // The empty line gives no row. The comma from %2C puts its value in quotes, and the lone quote
    // from %22 is doubled inside quotes, making four.
    EXPECT_EQ(ReadFile(csv), "b,a\r\n\"x,y\",\r\n,\"\"\"\"\r\n");
    const std::string jsonl = (dir_ / "out.jsonl").string();
    ASSERT_EQ(Decode("--jsonl", {in}, jsonl), 0) << Err();
    EXPECT_EQ(PythonTable("jsonl", jsonl), PythonTable("csv", csv));
}

TEST_F(TableOutputTest, RefusesOptionsThatDoNotGoTogether) {
    const std::string in = Put("in.txt", "a=1\n");
    const std::string out = (dir_ / "out").string();
    for (const char* options : {"--bom", "--jsonl --bom", "--csv --jsonl", "--csv --to-utf8"}) {
        EXPECT_EQ(WEXITSTATUS(Decode(options, {in}, out)), 2) << options;
        // The path is the same for every case, so a refusal must come before the output is
        // created.
        EXPECT_FALSE(fs::exists(out)) << options;
    }
}

}  // namespace
}  // namespace kowabi
