// Edit > Find, Find Next and Find Previous as the user runs them: the box, the match selected
// in the edit, a beep for nothing found.
#include "app_fixture.h"
#include "res/save_changes_texts.h"

namespace kowabi::testing {
namespace {

// Shift-JIS: "name=Taro", "kana=" ｱｲｳ (half-width), "name=taro" again.
constexpr char kForm[] = "name=Taro&kana=%B1%B2%B3&name=taro\n";

class FindTextTest : public AppTest {
  protected:
    // The edit's selection after each step.
    void Note() {
        script.Then([this] { selections.emplace_back(Edit().selStart, Edit().selEnd); });
    }
    void Find(const std::string& text) {
        script.Command(ID_EDIT_FIND).FocusControl(IDC_FIND_TEXT).Type(text).Command(IDOK);
        Note();
    }
    std::vector<std::pair<int, int>> selections;
};

// At the end of the text the search goes on once from the other end, with a beep.
KOWABI_FLOW(FindTextTest, FindsOnAndBackAndWrapsOnceWithABeep) {
    const auto path = WriteFile("form.txt", kForm);
    Find("TARO");
    script.Command(ID_EDIT_FIND_NEXT);
    Note();
    script.Command(ID_EDIT_FIND_NEXT);  // nothing further: from the top again
    Note();
    script.Command(ID_EDIT_FIND_PREVIOUS);  // nothing before: from the end again
    Note();
    script.Command(ID_EDIT_FIND_PREVIOUS);
    Note();
    script.Command(IDOK);
    RunProgram({path.string()});
    // "name=Taro\r\nkana=" B1 B2 B3 "\r\nname=taro\r\n"
    EXPECT_EQ(selections,
              (std::vector<std::pair<int, int>>{{5, 9}, {26, 30}, {5, 9}, {26, 30}, {5, 9}}));
    EXPECT_EQ(seen.Beeps(), 2);
    EXPECT_TRUE(seen.Boxes().empty());
}

// Find looks from the caret on, Find Next from after it, Find Previous from before it: not
// from the last match or the top.
KOWABI_FLOW(FindTextTest, StartsFromTheCaret) {
    const auto path = WriteFile("form.txt", kForm);
    Find("name");                                                          // the caret at the top
    script.FocusControl(IDC_TEXT).Key(VK_END).Command(ID_EDIT_FIND_NEXT);  // after 9
    Note();
    script.Key(VK_HOME).Command(ID_EDIT_FIND_NEXT);  // at 21, where a match starts
    Note();
    script.Key(VK_HOME).Key(VK_RIGHT).Command(ID_EDIT_FIND_PREVIOUS);  // before 22
    Note();
    script.Command(IDOK);
    RunProgram({path.string()});
    EXPECT_EQ(selections, (std::vector<std::pair<int, int>>{{0, 4}, {21, 25}, {21, 25}, {0, 4}}));
    EXPECT_EQ(seen.Beeps(), 0);
}

// Full-width kana typed find their half-width forms; typing then replaces the match.
KOWABI_FLOW(FindTextTest, MatchesKanaOfEitherWidthAndTypingReplacesIt) {
    const auto path = WriteFile("form.txt", kForm);
    Find("アイウ");
    script.FocusControl(IDC_TEXT).Type("x");
    script.Command(IDOK).ExpectBox("", IDNO, kowabi::res::kCaptionSaveChanges);
    RunProgram({path.string()});
    ASSERT_EQ(selections.size(), 1u);
    EXPECT_EQ(selections[0], std::make_pair(16, 19));
    EXPECT_EQ(Edit().text, "name=Taro\r\nkana=x\r\nname=taro\r\n");
}

KOWABI_FLOW(FindTextTest, WorksInReadOnlyModeAndSaysNothingFoundByABeep) {
    WriteProfile("[Kowabi]\nReadOnly=1\n");
    const auto path = WriteFile("form.txt", kForm);
    Find("kana");
    Find("nothing");
    script.Command(IDOK);
    RunProgram({path.string()});
    EXPECT_EQ(selections, (std::vector<std::pair<int, int>>{{11, 15}, {11, 15}}));
    EXPECT_EQ(seen.Beeps(), 1);
    EXPECT_TRUE(seen.Boxes().empty());
}

}  // namespace
}  // namespace kowabi::testing
