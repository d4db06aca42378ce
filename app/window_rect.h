// The main window's place as the profile keeps it: "x,y,width,height" of its outer rectangle.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/win_types.h"

namespace kowabi {

// Nothing unless the text is exactly four decimal integers, the size positive.
std::optional<RECT> ParseWindowRect(std::string_view text);
std::string FormatWindowRect(const RECT& r);
// Enough of the window's top is on `screen` to take hold of it by the caption.
bool IsReachable(const RECT& window, const RECT& screen);
// `window` grown to at least `minWidth` x `minHeight`, keeping its top left corner.
RECT AtLeast(const RECT& window, int minWidth, int minHeight);
// A window of this size centred on `screen`, moved to fit it where it can.
RECT CentredOn(const RECT& screen, int width, int height);

}  // namespace kowabi
