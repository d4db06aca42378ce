// The help text, byte for byte: 86 lines in code page 932, each ended by CR LF.
#include "res/help_text.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <set>
#include <string>
#include <vector>

namespace {

struct Line {
    int number;
    int indent;
    const char* text;  // UTF-8 here; the program holds it in code page 932
};

// Every line that is not empty; all others of the 86 are empty.
const Line kLines[] = {
    {3, 4, "Kowabi for Win32 HELP"},
    {6, 0, "[File] ファイル関連のトップメニュー"},
    {8, 0, "[New]"},
    {9, 2, "ウインドウのデータを消去し、新規作成します。"},
    {10, 2, "ウインドウにデータが無い場合は何も起きません。"},
    {12, 0, "[Open]"},
    {13, 2, "変換するファイルを読み込みます。"},
    {14, 2, "ファイル選択画面で読み込みファイルを選択します。"},
    {15, 2,
     "このメニューを選ぶときにSHIFTキーが押下されていると、読み込み時に変換するか無変換か選べます"
     "。"},
    {17, 0, "[Reload]"},
    {18, 2, "一度読み込んだファイルをもう一度読み込みます。"},
    {19, 2, "まだファイルを読み込んでいない状態や、新規作成したばかりの状態では何も起きません"},
    {21, 0, "[Save]"},
    {22, 2, "ウインドウにあるデータを保存します。"},
    {23, 2, "ファイル選択画面で保存ファイルを選択します。"},
    {25, 0, "[Save (Hex)]"},
    {26, 2,
     "ウィンドウに表示されているデータをファイルに保存します。上の [Save] "
     "と違う点は、保存する際にテキストを16進数の文字列に変換して保存するという点です。例えば「A」で"
     "あれば「%41」になります。"},
    {28, 0, "[Quick Save]"},
    {29, 2, "指定したフォルダへ保存します。"},
    {30, 2, "ある程度、保存先を固定したい場合に使うと便利です。"},
    {31, 2, "ファイル名は自動的に読み込んだファイル名が付きます。"},
    {33, 0, "[Over Write]"},
    {34, 2, "ウインドウのデータをファイルへ上書きします。"},
    {35, 2, "まだファイルを読み込んでいない場合や、一度も保存していない状態では何も起きません。"},
    {37, 0, "[Source View]"},
    {38, 2, "読み込み元のファイルを見ます。"},
    {39, 2, "まだファイルを読み込んでいない場合や、一度も保存していない状態では何も起きません。"},
    {41, 0, "[Exit]"},
    {42, 2, "Kowabiを終了します。"},
    {44, 0, "[Edit] クリップボードへの転送などのトップメニュー"},
    {46, 0, "[Copy]"},
    {47, 2,
     "ウインドウのデータをクリップボードへコピーします。ウインドウのデータが空でもコピーします。"},
    {49, 0, "[Net] 簡易ネットワーククリップボードのトップメニュー"},
    {51, 0, "[Get]"},
    {52, 2, "ネットワーククリップボードのデータを参照します。"},
    {54, 0, "[Set]"},
    {55, 2, "ネットワーククリップボードにデータを転送します。"},
    {57, 0, "[Net Setting]"},
    {58, 2, "ネットワークでやり取りするデータファイルを指定します。"},
    {60, 0, "[Window] ウインドウのモードに関するトップメニュー"},
    {62, 0, "[Read Only]"},
    {63, 2,
     "このチェックをONにすると、ウインドウは読み込み専用モードになり、データが編集できなくなります"
     "。読み込んだファイルを変更したくない場合に ReadOnlyモードにすると便利です。"},
    {65, 0, "[Help] 使い方やバージョンに関するトップメニュー"},
    {67, 0, "[Help]"},
    {68, 2, "Kowabiの簡易ヘルプを表示します。"},
    {70, 0, "[About]"},
    {71, 2, "Kowabiのバージョン情報を表示します。"},
    {74, 0, "☆その他の機能"},
    {76, 0,
     "関連付けで起動すればデータファイルをエクスプローラなどでダブルクリックするだけで読み込みます"
     "。"},
    {78, 0,
     "ドラッグアンドドロップに対応していますので、ウインドウにファイルをドロップするとそのファイル"
     "を読み込みます。"},
    {80, 0,
     "[Open]"
     "メニューを選ぶときや、ファイルをドロップするときにSHIFTキーが押してあると、デコードしないでロ"
     "ードすることができます。"},
    {82, 0,
     "普通に起動してテキストを入力後にSaveすれば、普通のエディタのように使うことができます(^^;"},
    {84, 0, "デコードしたファイルへコメントを付けたい場合などにもどうぞ。"},
    {86, 0, "また、デスクトップへショートカットを作っておくと便利かもしれません。"},
};

const std::set<int> kEmptyLines = {1,  2,  4,  5,  7,  11, 16, 20, 24, 27, 32, 36, 40, 43, 45, 48,
                                   50, 53, 56, 59, 61, 64, 66, 69, 72, 73, 75, 77, 79, 81, 83, 85};

std::string ToCodePage932(const std::string& utf8) {
    iconv_t cd = iconv_open("CP932", "UTF-8");
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
    std::string out(utf8.size() * 2, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* to = out.data();
    size_t outLeft = out.size();
    EXPECT_NE(iconv(cd, &in, &inLeft, &to, &outLeft), static_cast<size_t>(-1)) << utf8;
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

std::vector<std::string> ExpectedLines() {
    std::vector<std::string> lines(86);
    for (const Line& l : kLines) lines[l.number - 1] = std::string(l.indent, ' ') + l.text;
    return lines;
}

TEST(HelpText, IsTheEightySixLinesInCodePage932WithCrLf) {
    std::string expected;
    for (const std::string& line : ExpectedLines()) expected += ToCodePage932(line) + "\r\n";
    const std::string& actual = g_strHelpText.str();
    EXPECT_EQ(actual, expected);
    // And line by line, so a difference is easy to find.
    size_t start = 0;
    int number = 0;
    for (const std::string& line : ExpectedLines()) {
        ++number;
        const size_t end = actual.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "line " << number << " has no CR LF";
        EXPECT_EQ(actual.substr(start, end - start), ToCodePage932(line)) << "line " << number;
        start = end + 2;
    }
    EXPECT_EQ(start, actual.size()) << "nothing follows the last CR LF";
}

TEST(HelpText, HasItsEmptyLinesWhereTheTableLeavesThemAndNoControlBytes) {
    std::set<int> listed;
    for (const Line& l : kLines) listed.insert(l.number);
    for (int n = 1; n <= 86; ++n) EXPECT_NE(listed.count(n), kEmptyLines.count(n)) << "line " << n;

    const std::string& text = g_strHelpText.str();
    size_t pairs = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\r') {
            ASSERT_EQ(text.at(i + 1), '\n');
            ++pairs;
            ++i;
        } else {
            // No tab, no lone line end, no other control byte.
            ASSERT_GE(c, 0x20) << "at byte " << i;
        }
    }
    EXPECT_EQ(pairs, 86u);
    EXPECT_EQ(text.substr(0, 4), "\r\n\r\n");
    EXPECT_EQ(text.substr(4, 27), "    Kowabi for Win32 HELP\r\n");
}

}  // namespace
