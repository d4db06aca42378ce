#include "platform/qt/qt_keys.h"

#include <Qt>

#include "platform/win_types.h"

namespace kowabi::qt {

int VirtualKeyOf(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Escape:
            return VK_ESCAPE;
        case Qt::Key_Return:
        case Qt::Key_Enter:  // the keypad's Enter is the same virtual key
            return VK_RETURN;
        case Qt::Key_Shift:
            return VK_SHIFT;
        default:
            return 0;
    }
}

}  // namespace kowabi::qt
