// In-memory windows driven by a script, for tests.
//
// A test lists, in order, what the user does and which message boxes it expects, with the
// answer to each. The innermost modal loop performs the next action; a message box takes the
// next expectation. A box nobody expected, an expectation never met or a script that ends
// while a window is still open is recorded as a failure that names it.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace kowabi::headless {

struct BoxRecord {
    std::string text;
    std::string caption;
    unsigned style = 0;
    bool owned = false;  // shown with an owner window
};

struct ControlState {
    std::string text;
    bool readOnly = false;
    int selStart = 0;
    int selEnd = 0;
    int scrolls = 0;  // EM_SCROLLCARET requests
    Rect rect;
};

struct MenuItemState {
    std::string text;
    bool checked = false;
    bool grayed = false;
};

struct DrawnIcon {
    int x = 0;
    int y = 0;
    const IconResource* icon = nullptr;
};

// What a window looked like; kept after the window is gone.
struct WindowState {
    int templateId = 0;
    std::vector<std::string> titles;  // every title set, the template's caption first
    std::map<int, ControlState> controls;
    std::map<int, MenuItemState> menu;
    Rect client;
    bool visible = false;
    bool iconic = false;
    bool acceptsDrops = false;
    const IconResource* bigIcon = nullptr;
    const IconResource* smallIcon = nullptr;
    int iconBackgroundErases = 0;
    std::vector<DrawnIcon> drawnIcons;
    std::optional<int> result;  // what its modal run returned

    const std::string& Title() const { return titles.back(); }
};

class HeadlessBackend : public Backend {
  public:
    // Dialog units of the headless font: x * 6 / 4 and y * 12 / 8 pixels.
    static constexpr int kBaseX = 6;
    static constexpr int kBaseY = 12;

    HeadlessBackend();
    ~HeadlessBackend() override;

    // The script, performed in order.
    HeadlessBackend& Command(int id);
    HeadlessBackend& Key(int virtualKey);
    HeadlessBackend& Type(std::string bytes);  // into the focused control
    HeadlessBackend& CloseBox();
    HeadlessBackend& Resize(int clientWidth, int clientHeight, bool maximized = false);
    HeadlessBackend& Minimize();
    HeadlessBackend& Restore();
    HeadlessBackend& Paint();
    HeadlessBackend& Drop(std::vector<std::string> paths);
    HeadlessBackend& HoldShift(bool held);
    HeadlessBackend& FocusControl(int id);  // 0: the window; -1: nothing of the program
    HeadlessBackend& Then(std::function<void()> check);
    // The next message box: text (empty: any), the answer, and optionally its caption/style.
    HeadlessBackend& ExpectBox(std::string text, int answer = 1,
                               std::optional<std::string> caption = std::nullopt,
                               std::optional<unsigned> style = std::nullopt);

    const std::vector<BoxRecord>& Boxes() const { return m_boxes; }
    const std::vector<std::string>& Failures() const { return m_failures; }
    // The newest window made from this template, open or closed; null if none was made.
    const WindowState* Window(int templateId) const;
    bool ScriptDone() const { return m_steps.empty(); }

    // Backend
    std::unique_ptr<WindowPeer> CreateDialogWindow(const DialogTemplate& dialog,
                                                   const MenuTemplate* menu, WindowEvents& events,
                                                   WindowPeer* owner) override;
    int MessageBox(WindowPeer* owner, std::string_view text, std::string_view caption,
                   unsigned style) override;
    bool IsKeyDown(int virtualKey) const override;
    FocusInfo Focus() const override { return m_focus; }
    int SystemMetric(int index) const override;

    // For the windows.
    struct Step;
    std::optional<Step> TakeStep();
    void Fail(std::string what);
    void SetFocus(WindowEvents* window, int id) { m_focus = {window, id}; }
    void SetShift(bool held) { m_shift = held; }

    struct Step {
        enum Kind {
            Command,
            Key,
            Type,
            Close,
            Resize,
            Minimize,
            Restore,
            Paint,
            Drop,
            Shift,
            Focus,
            Run,
            Box
        };
        explicit Step(Kind k, int v = 0, int w = 0, int h = 0)
            : kind(k), value(v), width(w), height(h) {}
        Kind kind;
        int value = 0;
        int width = 0;
        int height = 0;
        std::string text;
        std::vector<std::string> paths;
        std::function<void()> fn;
        std::optional<std::string> caption;
        std::optional<unsigned> style;
    };

  private:
    HeadlessBackend& Add(Step step);

    std::deque<Step> m_steps;
    std::vector<BoxRecord> m_boxes;
    std::vector<std::string> m_failures;
    std::vector<std::shared_ptr<WindowState>> m_windows;
    FocusInfo m_focus;
    bool m_shift = false;
};

}  // namespace kowabi::headless
