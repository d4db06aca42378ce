// The editing table on the in-memory document edit, driven by the script as a user would:
// keys to the focused edit, Shift held, Ctrl+X/C/V as the characters the edit receives.
#include <gtest/gtest.h>

#include "platform/codec/edit_codec.h"
#include "platform/headless/headless_backend.h"
#include "platform/win_types.h"
#include "tests/edit/edit_table.h"
#include "tests/quiet_events.h"
#include "tests/stage/headless_stage.h"

namespace kowabi::testing {
namespace {

constexpr int kDocument = 1000;
constexpr ControlTemplate kControls[] = {
    {kDocument, ControlKind::Edit, "", 0, 0, 200, 100,
     WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN, 932},
};
constexpr DialogTemplate kDialog = {
    300, "Edit", 0, 0, 200, 100, WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, nullptr, 0, kControls};

int VirtualKey(EditKey::Kind kind) {
    switch (kind) {
        case EditKey::Left:
            return VK_LEFT;
        case EditKey::Right:
            return VK_RIGHT;
        case EditKey::Home:
            return VK_HOME;
        case EditKey::End:
            return VK_END;
        case EditKey::Backspace:
            return VK_BACK;
        case EditKey::Delete:
            return VK_DELETE;
        default:
            return VK_RETURN;
    }
}

// What the keys of `row` leave in the in-memory edit, read back as the program reads it.
std::string RunRow(const EditRow& row) {
    testing::HeadlessStageParts parts;
    headless::HeadlessBackend& backend = parts.backend;
    Scenario& script = parts.script;
    QuietEvents events;
    std::unique_ptr<WindowPeer> peer =
        backend.CreateDialogWindow(kDialog, nullptr, events, nullptr);
    const codec::EditCodec codec(932);
    script.FocusControl(kDocument).Then([&] {
        peer->SetText(kDocument, Bytes(row.bytes));
        peer->SetSelection(kDocument, row.caret, row.caret);
    });
    for (const EditKey& key : ParseKeys(row.keys)) {
        switch (key.kind) {
            case EditKey::Type:
                // Typed characters reach the edit as bytes of its code page.
                script.Type(codec.FromEdit(std::u16string(key.text.begin(), key.text.end())).bytes);
                break;
            case EditKey::Cut:
                script.Type("\x18");
                break;
            case EditKey::Copy:
                script.Type("\x03");
                break;
            case EditKey::Paste:
                script.Type("\x16");
                break;
            default:
                if (key.shift) script.HoldShift(true);
                script.Key(VirtualKey(key.kind));
                if (key.shift) script.HoldShift(false);
        }
    }
    std::string text;
    script.Then([&] {
        text = peer->Text(kDocument);
        peer->EndModal(IDOK);
    });
    peer->RunModal();
    EXPECT_TRUE(script.Failures().empty()) << script.Failures().front();
    return text;
}

TEST(HeadlessDocumentEdit, EditingTable) {
    for (const EditRow& row : kEditRows) {
        EXPECT_EQ(Hex(RunRow(row)), Hex(Bytes(row.expected))) << row.name;
    }
}

// Text another program put on the clipboard may hold characters the code page cannot: they
// read back as "?", and the read-back says how many.
TEST(HeadlessDocumentEdit, ReadBackCountsWhatBecameQuestionMarks) {
    testing::HeadlessStageParts parts;
    headless::HeadlessBackend& backend = parts.backend;
    Scenario& script = parts.script;
    QuietEvents events;
    std::unique_ptr<WindowPeer> peer =
        backend.CreateDialogWindow(kDialog, nullptr, events, nullptr);
    backend.EditClipboardState() = {u"é日€", "", 0};
    ControlText read;
    script.FocusControl(kDocument).Type("\x16").Then([&] {
        read = peer->ReadText(kDocument);
        peer->EndModal(IDOK);
    });
    peer->RunModal();
    EXPECT_EQ(Hex(read.text), "3F 93 FA 3F");
    EXPECT_EQ(read.replaced, 2);
    EXPECT_TRUE(script.Failures().empty());
}

}  // namespace
}  // namespace kowabi::testing
