// The keyboard as the message being handled found it, as a key state question expects. A
// drop's handler asks whether Shift is held after the dropped data has been fetched from the
// source, and a menu command runs after the key press that chose it: by then the user may
// have let go of Shift. The answer must be the state at the drop or the choice.
#pragma once

#include <Qt>
#include <optional>

namespace kowabi::qt {

class MessageKeys {
  public:
    // For as long as it lives, key state questions are answered from `held`.
    explicit MessageKeys(Qt::KeyboardModifiers held);
    ~MessageKeys();
    MessageKeys(const MessageKeys&) = delete;
    MessageKeys& operator=(const MessageKeys&) = delete;

    // The state of the innermost message being handled, or nothing outside any.
    static std::optional<Qt::KeyboardModifiers> Current();

  private:
    std::optional<Qt::KeyboardModifiers> m_outer;
};

}  // namespace kowabi::qt
