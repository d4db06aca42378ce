// Dialog units to pixels, from the dialog font's average character size, as the original
// platform computes them.
#pragma once

#include <QFont>

namespace kowabi::qt {

struct DialogBaseUnits {
    int x = 0;  // average width of the letters A-Z a-z, in pixels
    int y = 0;  // the font's height, in pixels

    static DialogBaseUnits Of(const QFont& font);

    int ToPixelsX(int units) const;
    int ToPixelsY(int units) const;
};

}  // namespace kowabi::qt
