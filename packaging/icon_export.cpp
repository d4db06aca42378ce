// Writes icon 128 as a PNG for the desktop's icon theme. Larger sizes repeat each pixel, so the
// picture drawn for 32 px stays crisp in a launcher instead of being smoothed into a blur.
//
// Usage: kowabi-icon-export SIZE OUT.png   (SIZE a multiple of the icon's 32 px)
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "res/app_icon.h"

namespace {

using kowabi::res::kAppIconSize;

std::uint32_t ArgbOf(char key) {
    for (int i = 0; i < kowabi::res::kAppIconPaletteSize; ++i) {
        if (kowabi::res::kAppIconPalette[i].key == key) return kowabi::res::kAppIconPalette[i].argb;
    }
    std::fprintf(stderr, "kowabi-icon-export: key '%c' is not in the palette\n", key);
    std::exit(1);
}

// Straight (not premultiplied) RGBA, rows top to bottom, each source pixel a scale x scale block.
std::vector<std::uint8_t> Render(int scale) {
    const int size = kAppIconSize * scale;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        const std::string_view row = kowabi::res::kAppIconRows[y / scale];
        for (int x = 0; x < size; ++x) {
            const std::uint32_t argb = ArgbOf(row.at(x / scale));
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            p[0] = (argb >> 16) & 0xFF;
            p[1] = (argb >> 8) & 0xFF;
            p[2] = argb & 0xFF;
            p[3] = argb >> 24;
        }
    }
    return rgba;
}

}  // namespace

int main(int argc, char** argv) {
    const int size = argc == 3 ? std::atoi(argv[1]) : 0;
    if (size <= 0 || size % kAppIconSize != 0) {
        std::fprintf(stderr, "usage: kowabi-icon-export SIZE OUT.png (SIZE a multiple of %d)\n",
                     kAppIconSize);
        return 2;
    }
    const std::vector<std::uint8_t> rgba = Render(size / kAppIconSize);

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size);
    image.height = static_cast<png_uint_32>(size);
    image.format = PNG_FORMAT_RGBA;
    if (png_image_write_to_file(&image, argv[2], 0, rgba.data(), 0, nullptr) == 0) {
        std::fprintf(stderr, "kowabi-icon-export: %s: %s\n", argv[2], image.message);
        return 1;
    }
    return 0;
}
