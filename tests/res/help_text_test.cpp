// The help text, byte for byte: 137 lines of UTF-8, each ended by CR LF. It is written out in
// full here so that any change to it is made twice, on purpose.
#include "res/help_text.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Counts the lines ended by CR LF, the empty ones included. It sizes the vector in
// ExpectedLines(), so it has to change together with the tables below when a line is added or
// taken away.
constexpr int kLineCount = 137;

struct Line {
    // Counted from 1, as an editor shows it, and at most kLineCount: ExpectedLines() uses number -
    // 1 as an index without checking it.
    int number;
    int indent;
    const char* text;
};

// Every line that is not empty; all others are empty.
const Line kLines[] = {
    {3, 4, "Kowabi for Linux HELP"},
    {6, 0, "[File] ファイル関連のトップメニュー"},
    {8, 0, "[New]"},
    {9, 2, "ウインドウのデータを消去し、新規作成します。"},
    {10, 2, "ウインドウにデータが無い場合は何も起きません。"},
    {11, 2, "テキストを変更していれば、先に保存するかどうかを確認します。"},
    {13, 0, "[Open]"},
    {14, 2, "変換するファイルを読み込みます。"},
    {15, 2, "ファイル選択画面で読み込みファイルを選択します。"},
    {16, 2,
     "このメニューを選ぶときにSHIFTキーが押下されていると、読み込み時に変換するか無変換か選べます"
     "。"},
    {18, 0, "[Reload]"},
    {19, 2, "一度読み込んだファイルをもう一度読み込みます。"},
    {20, 2, "まだファイルを読み込んでいない状態や、新規作成したばかりの状態では何も起きません"},
    {22, 0, "[Next File]"},
    {23, 2,
     "今のファイルと同じフォルダにある次のファイルをデコードして読み込みます "
     "(Ctrl+PgDown)。ファイルはファイルマネージャと同じ名前の順 (数字は値の順) "
     "に並びます。最後のファイルでは音が鳴るだけです。"},
    {24, 2, "テキストを変更していれば、先に保存するかどうかを確認します。"},
    {26, 0, "[Previous File]"},
    {27, 2,
     "同じフォルダにある前のファイルをデコードして読み込みます "
     "(Ctrl+PgUp)。最初のファイルでは音が鳴るだけです。"},
    {29, 0, "[Save]"},
    {30, 2, "ウインドウにあるデータを保存します。"},
    {31, 2, "ファイル選択画面で保存ファイルを選択します。"},
    {33, 0, "[Save (Hex)]"},
    {34, 2,
     "ウィンドウに表示されているデータをファイルに保存します。上の [Save] "
     "と違う点は、保存する際にテキストを16進数の文字列に変換して保存するという点です。例えば「A」で"
     "あれば「%41」になります。"},
    {36, 0, "[Quick Save]"},
    {37, 2, "指定したフォルダへ保存します。"},
    {38, 2, "ある程度、保存先を固定したい場合に使うと便利です。"},
    {39, 2, "ファイル名は自動的に読み込んだファイル名が付きます。"},
    {41, 0, "[Over Write]"},
    {42, 2, "ウインドウのデータをファイルへ上書きします。"},
    {43, 2, "まだファイルを読み込んでいない場合や、一度も保存していない状態では何も起きません。"},
    {44, 2,
     "ファイルが大きくて途中までしか読み込めなかった場合は、上書きするとウインドウに無い残りの部分"
     "が失われることを確認します（既定は「いいえ」）。"},
    {46, 0, "[Export Table...]"},
    {47, 2,
     "ウインドウのデータを表にして CSV ファイル (UTF-8、BOM 付き) へ書き出します。ファイルの1行 "
     "(1回の送信) が表の1行に、項目名が1列になり、表計算ソフトで開けます。"},
    {49, 0, "[Source View]"},
    {50, 2, "読み込み元のファイルを見ます。"},
    {51, 2, "まだファイルを読み込んでいない場合や、一度も保存していない状態では何も起きません。"},
    {53, 0, "[Exit]"},
    {54, 2, "Kowabiを終了します。"},
    {55, 2,
     "テキストを変更していれば、先に保存するかどうかを確認します。ウインドウを閉じるときも同じです"
     "。"},
    {57, 0, "[Edit] クリップボードへの転送などのトップメニュー"},
    {59, 0, "[Copy]"},
    {60, 2,
     "ウインドウのデータをクリップボードへコピーします。ウインドウのデータが空でもコピーします。"},
    {62, 0, "[HTML Tug Cut]"},
    {63, 2,
     "テキストの HTML タグ（< から > "
     "まで）を空白に置き換えます。文字数と行の位置は変わりません。Ctrl+Z で元に戻せます。"},
    {65, 0, "[Find...]"},
    {66, 2,
     "入力した文字列をカーソルの位置から探して選択します "
     "(Ctrl+F)"
     "。英字の大文字と小文字、かなや英数字の全角と半角は区別しません。見つからないときは音が鳴りま"
     "す。"},
    {68, 0, "[Find Next]"},
    {69, 2, "次を探します (F3)。テキストの最後まで来ると、音を鳴らして先頭から探します。"},
    {71, 0, "[Find Previous]"},
    {72, 2, "前を探します (Shift+F3)。テキストの先頭まで来ると、音を鳴らして最後から探します。"},
    {74, 0, "[Net] 簡易ネットワーククリップボードのトップメニュー"},
    {76, 0, "[Get]"},
    {77, 2, "ネットワーククリップボードのデータを参照します。"},
    {79, 0, "[Set]"},
    {80, 2, "ネットワーククリップボードにデータを転送します。"},
    {82, 0, "[Net Setting]"},
    {83, 2, "ネットワークでやり取りするデータファイルを指定します。"},
    {85, 0, "[Window] ウインドウのモードに関するトップメニュー"},
    {87, 0, "[Read Only]"},
    {88, 2,
     "このチェックをONにすると、ウインドウは読み込み専用モードになり、データが編集できなくなります"
     "。読み込んだファイルを変更したくない場合に ReadOnlyモードにすると便利です。"},
    {90, 0, "[Encoding]"},
    {91, 2,
     "テキストを表示する文字コードを選びます。Auto では読み込むたびにデータから "
     "Shift-JIS、UTF-8、EUC-JP のどれかを判定します。Shift-JIS、UTF-8、EUC-JP "
     "のどれかを選ぶと、その後の読み込みはすべてその文字コードで表示します。選び直してもデータのバ"
     "イトは変わりません。選んだ文字コードは次の起動にも残ります。"},
    {93, 0, "[Help] 使い方やバージョンに関するトップメニュー"},
    {95, 0, "[Help]"},
    {96, 2, "Kowabiの簡易ヘルプを表示します。"},
    {98, 0, "[About]"},
    {99, 2, "Kowabiのバージョン情報を表示します。"},
    {102, 0, "☆その他の機能"},
    {104, 0,
     "関連付けで起動すればデータファイルをファイルマネージャなどでダブルクリックするだけで読み込み"
     "ます。コマンドラインで kowabi FILE と起動しても読み込みます。"},
    {106, 0,
     "ドラッグアンドドロップに対応していますので、ウインドウにファイルをドロップするとそのファイル"
     "を読み込みます。"},
    {108, 0,
     "[Open]"
     "メニューを選ぶときや、ファイルをドロップするときにSHIFTキーが押してあると、デコードしないでロ"
     "ードすることができます。"},
    {110, 0,
     "普通に起動してテキストを入力後にSaveすれば、普通のエディタのように使うことができます(^^;"},
    {112, 0, "デコードしたファイルへコメントを付けたい場合などにもどうぞ。"},
    {114, 0, "また、デスクトップへショートカットを作っておくと便利かもしれません。"},
    {116, 0,
     "ウインドウのテキストを変更すると、タイトルの先頭に「*」が付きます。変更したまま "
     "New、Open、Reload、ドロップ、Net Get、Exit "
     "をしたりウインドウを閉じたりすると、先に保存するかどうかを確認します。「はい」は今のファイル"
     "へ上書き保存し（ファイルが無いときは保存先を選びます）、「いいえ」は保存せずに続け、「キャン"
     "セル」は何もしません。読み込み専用モードでは確認しません。"},
    {119, 0, "☆表示の記号"},
    {121, 0,
     "文字コードのどの文字にもならないバイトは、そのバイトの16進数を 〖81〗 "
     "のように囲んで表示します。改行 (CR LF) の片方だけの CR は ⇦、LF は ⇩ "
     "で表示します。これらの記号はひとまとまりで、カーソル移動や削除、コピーも1文字として扱います"
     "。"},
    {123, 0,
     "デコードしたテキストでは、項目名 (行の最初の = の前) を薄い色で表示し、ファイルの1行 "
     "(1回の送信) の区切りに細い線を引きます。データのバイトは変わりません。"},
    {125, 0,
     "保存すると、記号は元のバイトのまま書き込まれます。読み込んだバイトは何も変わらずにファイルへ"
     "戻ります。"},
    {128, 0, "☆文字コードに無い文字"},
    {130, 0,
     "文字コードに無い文字（Shift-JIS の 𠮷 "
     "など）を入力や貼り付けした場合、保存するときに書き方を確認します。&#134071; "
     "のような文字参照で書くか、「?」で書くか、保存をやめるかを選べます。"},
    {132, 0,
     "文字参照は &# と10進数の文字番号と ; で1文字を表す書き方です。Shift-JIS や EUC-JP "
     "のページのフォームでは、ブラウザはその文字コードに無い文字を文字参照にして送ります。Window > "
     "Character references "
     "にチェックがあると（はじめはチェックされています）、そのような文字参照を元の文字として薄い色"
     "と点線を付けて表示し、コピーでも元の文字になります。バイトはそのまま保存されます。16進数の文"
     "字参照や、文字コードにある文字の文字参照は、そのまま表示します。"},
    {135, 0, "☆kowabi-decode"},
    {137, 0,
     "kowabi-decode はウインドウを開かずにデータファイルをデコードするコマンドです。kowabi-decode "
     "[-o FILE] [FILE...] で、ウインドウと同じ規則でデコードしたテキストを標準出力か FILE "
     "へ書きます。ウインドウのような 28000 バイトの制限はありません。--to-utf8 を付けると UTF-8 "
     "に変換して書きます。そのときブラウザが送った文字参照も元の文字にします（--keep-references "
     "を付けるとそのままです）。くわしくは kowabi-decode --help を見てください。"},
};

// The numbers that kLines leaves out, written down a second time so that a row lost from kLines is
// noticed. Adding or removing a line in the middle shifts the later numbers in both tables.
const std::set<int> kEmptyLines = {
    1,   2,   4,   5,   7,   12,  17,  21,  25,  28,  32,  35,  40,  45,  48,  52,  56,  58,
    61,  64,  67,  70,  73,  75,  78,  81,  84,  86,  89,  92,  94,  97,  100, 101, 103, 105,
    107, 109, 111, 113, 115, 117, 118, 120, 122, 124, 126, 127, 129, 131, 133, 134, 136};

// Builds the whole text as lines without their CR LF. The vector starts out as kLineCount empty
// strings and kLines fills in its own, so a number without a row stays an empty line.
std::vector<std::string> ExpectedLines() {
    std::vector<std::string> lines(kLineCount);
    // Number 3 with indent 4 lands at index 2 as four spaces followed by the title. Two rows with
    // the same number would leave only the later one.
    for (const Line& l : kLines) lines[l.number - 1] = std::string(l.indent, ' ') + l.text;
    return lines;
}

// Compares the text twice: first as one string, which is the strict check, then line by line,
// which names the first lines that differ instead of printing only two long strings.
TEST(HelpText, IsItsLinesInUtf8WithCrLf) {
    std::string expected;
    for (const std::string& line : ExpectedLines()) expected += line + "\r\n";
    const std::string& actual = g_strHelpText.str();
    EXPECT_EQ(actual, expected);
    // And line by line, so a difference is easy to find.
    size_t start = 0;
    // Counted from 1, so that the number in a failure message is the one to look up in kLines.
    int number = 0;
    for (const std::string& line : ExpectedLines()) {
        ++number;
        const size_t end = actual.find("\r\n", start);
        // Has to stop the test here: with npos as the end, the next start would wrap round to 1
        // and the remaining lines would be compared with the wrong bytes.
        ASSERT_NE(end, std::string::npos) << "line " << number << " has no CR LF";
        EXPECT_EQ(actual.substr(start, end - start), line) << "line " << number;
        start = end + 2;
    }
    // After the last line `start` is just behind its CR LF. A further line or a stray byte at the
    // end makes the text longer than that.
    EXPECT_EQ(start, actual.size()) << "nothing follows the last CR LF";
}

// Checks the two tables against each other first, then walks the bytes of the text without using
// the tables, so a wrong line end is found even if the same mistake stood in both.
TEST(HelpText, HasItsEmptyLinesWhereTheTableLeavesThemAndNoControlBytes) {
    std::set<int> listed;
    for (const Line& l : kLines) listed.insert(l.number);
    // Each count is 0 or 1, as both are sets. They differ only when a number is in exactly one of
    // them, so a line that is in neither fails just as one that is in both.
    for (int n = 1; n <= kLineCount; ++n)
        EXPECT_NE(listed.count(n), kEmptyLines.count(n)) << "line " << n;

    const std::string& text = g_strHelpText.str();
    size_t pairs = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Where char is signed, a UTF-8 byte such as 0xE3 would be negative and fail the
        // comparison with 0x20 below, though it is part of an ordinary character.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\r') {
            // at() throws when the CR is the last byte, so a text cut off in the middle of a pair
            // fails the test.
            ASSERT_EQ(text.at(i + 1), '\n');
            ++pairs;
            // Together with the loop's own step this passes over the LF of the pair. An LF that
            // does reach the other branch therefore had no CR before it, and fails there as 0x0A.
            ++i;
        } else {
            // No tab, no lone line end, no other control byte.
            ASSERT_GE(c, 0x20) << "at byte " << i;
        }
    }
    // A lone CR or LF has already stopped the test, so this counts the lines.
    EXPECT_EQ(pairs, static_cast<size_t>(kLineCount));
    EXPECT_EQ(text.substr(0, 4), "\r\n\r\n");
    EXPECT_EQ(text.substr(4, 27), "    Kowabi for Linux HELP\r\n");
}

// This program on Linux: no other system's name, no other version than its own.
TEST(HelpText, SpeaksOfThisProgramOnly) {
    const std::string& text = g_strHelpText.str();
    // The search is by bytes and minds upper and lower case, so each spelling that must not occur
    // needs its own entry.
    for (const char* gone : {"Win32", "エクスプローラ", "Explorer", "1.20"})
        EXPECT_EQ(text.find(gone), std::string::npos) << gone;
}

}  // namespace
