#include "platform/headless/headless_backend.h"

#include "platform/headless/headless_window.h"
#include "platform/win_types.h"

namespace kowabi::headless {

HeadlessBackend::HeadlessBackend() = default;

HeadlessBackend::~HeadlessBackend() = default;

HeadlessBackend& HeadlessBackend::Add(Step step) {
    m_steps.push_back(std::move(step));
    return *this;
}

HeadlessBackend& HeadlessBackend::Command(int id) {
    return Add(Step(Step::Command, id));
}
HeadlessBackend& HeadlessBackend::Key(int virtualKey) {
    return Add(Step(Step::Key, virtualKey));
}
HeadlessBackend& HeadlessBackend::Type(std::string bytes) {
    Step s(Step::Type);
    s.text = std::move(bytes);
    return Add(std::move(s));
}
HeadlessBackend& HeadlessBackend::CloseBox() {
    return Add(Step(Step::Close));
}
HeadlessBackend& HeadlessBackend::Resize(int clientWidth, int clientHeight, bool maximized) {
    return Add(Step(Step::Resize, maximized ? 1 : 0, clientWidth, clientHeight));
}
HeadlessBackend& HeadlessBackend::Minimize() {
    return Add(Step(Step::Minimize));
}
HeadlessBackend& HeadlessBackend::Restore() {
    return Add(Step(Step::Restore));
}
HeadlessBackend& HeadlessBackend::Paint() {
    return Add(Step(Step::Paint));
}
HeadlessBackend& HeadlessBackend::Drop(std::vector<std::string> paths) {
    Step s(Step::Drop);
    s.paths = std::move(paths);
    return Add(std::move(s));
}
HeadlessBackend& HeadlessBackend::HoldShift(bool held) {
    return Add(Step(Step::Shift, held ? 1 : 0));
}
HeadlessBackend& HeadlessBackend::FocusControl(int id) {
    return Add(Step(Step::Focus, id));
}
HeadlessBackend& HeadlessBackend::Then(std::function<void()> check) {
    Step s(Step::Run);
    s.fn = std::move(check);
    return Add(std::move(s));
}
HeadlessBackend& HeadlessBackend::ExpectBox(std::string text, int answer,
                                            std::optional<std::string> caption,
                                            std::optional<unsigned> style) {
    Step s(Step::Box, answer);
    s.text = std::move(text);
    s.caption = std::move(caption);
    s.style = style;
    return Add(std::move(s));
}

std::optional<HeadlessBackend::Step> HeadlessBackend::TakeStep() {
    if (m_steps.empty()) return std::nullopt;
    Step step = std::move(m_steps.front());
    m_steps.pop_front();
    return step;
}

void HeadlessBackend::Fail(std::string what) {
    m_failures.push_back(std::move(what));
}

const WindowState* HeadlessBackend::Window(int templateId) const {
    for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it) {
        if ((*it)->templateId == templateId) return it->get();
    }
    return nullptr;
}

std::unique_ptr<WindowPeer> HeadlessBackend::CreateDialogWindow(const DialogTemplate& dialog,
                                                                const MenuTemplate* menu,
                                                                WindowEvents& events, WindowPeer*) {
    auto state = std::make_shared<WindowState>();
    if (menu != nullptr) {
        for (const MenuPopupTemplate& popup : menu->popups) {
            for (const MenuItemTemplate& item : popup.items) {
                if (item.text != nullptr) state->menu[item.command] = {item.text};
            }
        }
    }
    m_windows.push_back(state);
    return std::make_unique<HeadlessWindow>(*this, dialog, events, state);
}

namespace {
int DefaultAnswer(unsigned style) {
    return (style & MB_TYPEMASK) == MB_OK ? IDOK : IDCANCEL;
}
}  // namespace

int HeadlessBackend::MessageBox(WindowPeer* owner, std::string_view text, std::string_view caption,
                                unsigned style) {
    m_boxes.push_back({std::string(text), std::string(caption), style, owner != nullptr});
    if (m_steps.empty() || m_steps.front().kind != Step::Box) {
        Fail("an unexpected message box was shown: \"" + std::string(text) + "\"");
        return DefaultAnswer(style);
    }
    const Step expected = *TakeStep();
    if (!expected.text.empty() && expected.text != text)
        Fail("message box \"" + std::string(text) + "\" shown where \"" + expected.text +
             "\" was expected");
    if (expected.caption && *expected.caption != caption)
        Fail("message box \"" + std::string(text) + "\" has the caption \"" + std::string(caption) +
             "\", not \"" + *expected.caption + "\"");
    if (expected.style && *expected.style != style)
        Fail("message box \"" + std::string(text) + "\" has the style " + std::to_string(style) +
             ", not " + std::to_string(*expected.style));
    return expected.value;
}

bool HeadlessBackend::IsKeyDown(int virtualKey) const {
    return virtualKey == VK_SHIFT && m_shift;
}

int HeadlessBackend::SystemMetric(int index) const {
    return index == SM_CXICON || index == SM_CYICON ? 32 : 0;
}

}  // namespace kowabi::headless
