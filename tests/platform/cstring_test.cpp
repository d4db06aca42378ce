// CString::Format: results of any length, bytes passed through unchanged.
#include "platform/cstring.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CStringFormatTest, LongResultsAreWhole) {
    const std::string field(3000, 'x');
    CString s;
    s.Format("[%s] %d", field.c_str(), 12345);
    EXPECT_EQ(s.GetLength(), 3000 + 2 + 6);
    EXPECT_EQ(s.str(), "[" + field + "] 12345");

    // Exactly at and just past a 1024-byte buffer.
    s.Format("%s", std::string(1023, 'a').c_str());
    EXPECT_EQ(s.GetLength(), 1023);
    s.Format("%s!", std::string(1024, 'a').c_str());
    EXPECT_EQ(s.str(), std::string(1024, 'a') + "!");
}

TEST(CStringFormatTest, MultiByteTextPassesUnchanged) {
    CString s;
    // "フォーム.txt" (form.txt) in UTF-8: E3 83 95 E3 82 A9 E3 83 BC E3 83 A0 2E 74 78 74
    s.Format("Kowabi - %s", "\xE3\x83\x95\xE3\x82\xA9\xE3\x83\xBC\xE3\x83\xA0.txt");
    EXPECT_EQ(s, "Kowabi - \xE3\x83\x95\xE3\x82\xA9\xE3\x83\xBC\xE3\x83\xA0.txt");

    // 400 times "日本語" (Japanese) in UTF-8, E6 97 A5 E6 9C AC E8 AA 9E: 3600 bytes.
    std::string japanese;
    for (int i = 0; i < 400; ++i) japanese += "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";
    s.Format("%s", japanese.c_str());
    EXPECT_EQ(s.str(), japanese);

    // "表示" (display) in Shift-JIS: 95 5C 8E A6; its second byte is a backslash.
    s.Format("<%s>", "\x95\x5C\x8E\xA6");
    EXPECT_EQ(s, "<\x95\x5C\x8E\xA6>");
}

TEST(CStringFormatTest, PercentAndOwnTextAsArgument) {
    CString s;
    s.Format("Kowabi (%d%%)", 50);
    EXPECT_EQ(s, "Kowabi (50%)");
    s.Format("%s - %s", static_cast<const char*>(s), "again");
    EXPECT_EQ(s, "Kowabi (50%) - again");
}

}  // namespace
