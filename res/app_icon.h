#pragma once

#include <cstdint>

namespace kowabi::res {

struct IconPaletteEntry {
    char key;
    std::uint32_t argb;  // 0x00000000 for transparent
};

// Icon 128, the application's icon: a sheet of %-escaped form data turning into a sheet of
// readable Japanese text. Rows run top to bottom, one palette key a pixel.
inline constexpr int kAppIconSize = 32;
extern const char* const kAppIconRows[kAppIconSize];
extern const IconPaletteEntry kAppIconPalette[];
extern const int kAppIconPaletteSize;

}  // namespace kowabi::res
