// Qt keys as the virtual keys the class library knows.
#pragma once

namespace kowabi::qt {

// The virtual key of a Qt::Key, or 0 when the class library has no use for it.
int VirtualKeyOf(int qtKey);

}  // namespace kowabi::qt
