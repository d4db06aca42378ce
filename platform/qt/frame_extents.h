// The frame the window manager is to put around a top-level window that is not shown yet.
#pragma once

#include <QMargins>
#include <QWidget>
#include <optional>

namespace kowabi::qt {

// Asked of the window manager on X11 where it says it answers (_NET_REQUEST_FRAME_EXTENTS),
// which makes the window's native window; nothing elsewhere, or when no answer comes soon.
std::optional<QMargins> FrameExtentsBeforeShow(QWidget& window);

}  // namespace kowabi::qt
