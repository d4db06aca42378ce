#include "platform/qt/qt_message_keys.h"

namespace kowabi::qt {
namespace {
std::optional<Qt::KeyboardModifiers> g_current;  // one thread: the program's message loop
}  // namespace

MessageKeys::MessageKeys(Qt::KeyboardModifiers held) : m_outer(g_current) {
    g_current = held;
}

MessageKeys::~MessageKeys() {
    g_current = m_outer;
}

std::optional<Qt::KeyboardModifiers> MessageKeys::Current() {
    return g_current;
}

}  // namespace kowabi::qt
