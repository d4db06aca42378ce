// The recorder in front of a backend: what it keeps of a window once the window is gone, the
// answer of each box, and the clipboard calls made out of order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/win_types.h"
#include "tests/quiet_events.h"
#include "tests/stage/headless_stage.h"

namespace kowabi::testing {
namespace {

using ::testing::ElementsAre;

constexpr int kEdit = 10;
constexpr ControlTemplate kControls[] = {
    {kEdit, ControlKind::Edit, "first", 0, 0, 80, 12, WS_CHILD | WS_VISIBLE},
};
// The caption "Made" becomes the first entry in the recorded titles, and 300 is the number by
// which both backends are asked for the window.
constexpr DialogTemplate kDialog = {
    300, "Made", 0, 0, 100, 40, WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, nullptr, 0, kControls};

TEST(RecordingBackendTest, AWindowGoneKeepsHowItLastLooked) {
    HeadlessStageParts parts;
    QuietEvents events;
    {
        // The peer lives in this inner scope, so the window closes at the brace and the checks
        // below see what the recorder kept.
        std::unique_ptr<WindowPeer> peer =
            parts.seen.CreateDialogWindow(kDialog, nullptr, events, nullptr);
        // Control 0 stands for the window itself: this changes the title, and the record lists it
        // after "Made".
        peer->SetText(0, "Titled");
        peer->SetText(kEdit, "second");
        peer->SetReadOnly(kEdit, true);
        peer->SetSelection(kEdit, 2, -1);
        ASSERT_NE(parts.seen.Window(300), nullptr);
        EXPECT_EQ(parts.seen.Window(300)->controls.at(kEdit).text, "second");  // read live
        // The text goes in before the selection, because the selection is measured against it:
        // "third" has five characters, so the end 99 is kept as 5.
        peer->SetText(kEdit, "third");
        peer->SetSelection(kEdit, 1, 99);
    }
    EXPECT_EQ(parts.backend.Window(300), nullptr);  // the backend keeps no closed window
    const recording::WindowRecord* w = parts.seen.Window(300);
    ASSERT_NE(w, nullptr);
    EXPECT_THAT(w->titles, ElementsAre("Made", "Titled"));
    const recording::ControlRecord& edit = w->controls.at(kEdit);
    EXPECT_EQ(edit.text, "third");
    EXPECT_TRUE(edit.readOnly);
    EXPECT_EQ(edit.selStart, 1);
    EXPECT_EQ(edit.selEnd, 5);  // past the end is the end
}

TEST(RecordingBackendTest, EachBoxKeepsItsAnswerAndWhetherItHadAnOwner) {
    HeadlessStageParts parts;
    QuietEvents events;
    std::unique_ptr<WindowPeer> peer =
        parts.seen.CreateDialogWindow(kDialog, nullptr, events, nullptr);
    // kPressEscape is a key press, not an answer. On a box with OK and Cancel it comes back as
    // IDCANCEL, and that is what the record holds.
    parts.script.ExpectBox("one", IDNO).ExpectBox("two", kPressEscape);
    EXPECT_EQ(parts.seen.MessageBox(peer.get(), "one", "c", MB_YESNO), IDNO);
    EXPECT_EQ(parts.seen.MessageBox(nullptr, "two", "c", MB_OKCANCEL), IDCANCEL);
    ASSERT_EQ(parts.seen.Boxes().size(), 2u);
    EXPECT_TRUE(parts.seen.Boxes()[0].owned);
    EXPECT_EQ(parts.seen.Boxes()[0].answer, IDNO);
    EXPECT_FALSE(parts.seen.Boxes()[1].owned);
    EXPECT_EQ(parts.seen.Boxes()[1].answer, IDCANCEL);
    EXPECT_TRUE(parts.script.Failures().empty());
}

TEST(RecordingBackendTest, ClipboardCallsOutOfOrderAreNamed) {
    HeadlessStageParts parts;
    // The misuse is noted but the call still goes through: this "x" is the text found at the end
    // of the test.
    parts.seen.SetClipboardText(std::string("x"), 932, {}, false);
    parts.seen.CloseClipboard();
    ASSERT_TRUE(parts.seen.OpenClipboard());
    // The open before this one was in order and adds no entry; this second one, with no close
    // between, adds the third.
    parts.seen.OpenClipboard();
    EXPECT_THAT(parts.seen.Misuses(), ElementsAre("the clipboard was set while closed",
                                                  "the clipboard was closed while closed",
                                                  "the clipboard was opened while open"));
    // From here another holder has the clipboard. The close is in order, the next open is refused
    // and counted once, and the text stays as it was.
    parts.backend.HoldClipboardElsewhere(true);
    parts.seen.CloseClipboard();
    EXPECT_FALSE(parts.seen.OpenClipboard());
    EXPECT_EQ(parts.seen.Clipboard().refusals, 1);
    EXPECT_EQ(parts.seen.Clipboard().text, "x");
}

}  // namespace
}  // namespace kowabi::testing
