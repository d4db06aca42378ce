#include "res/app_icon.h"

#include <iterator>

namespace kowabi::res {

// Drawn for 32 px with shapes bold enough to survive scaling to 16 px: the back sheet holds a
// red "%", the front sheet (dog-eared) a blue hiragana "a", and a green arrow leads from one
// to the other.
// One row of the picture a line.
// clang-format off
const char* const kAppIconRows[kAppIconSize] = {
    "................................",
    ".kkkkkkkkkkkkkkkkkk.............",
    ".kggggggggggggggggk.............",
    ".kggrrggggrrggggggk.............",
    ".kgrrrrggrrgggggggk.............",
    ".kgrrrrgrrggggggggk.............",
    ".kggrrgrrgggggggggk.............",
    ".kggggrrggggggggggk.............",
    ".kgggrrgrrggggggggk.............",
    ".kggrrgrrrrgkkkkkkkkkkkkkkk.....",
    ".kgrrggrrrrgkwwwwwwwwwwwwwkk....",
    ".kggggggrrggkwwwwwwwwwwwwwkfk...",
    ".kggggggggggkwwwwwwwwwwwwwkffk..",
    ".kggggggggggkwwwwwwwwwwwwwkkkkk.",
    ".kggggggggggkwwwwwwbbwwwwwwwwwk.",
    ".kggggggggggkwbbbbbbbbbbbbwwwwk.",
    ".kggggggggggkwbbbbbbbbbbbbwwwwk.",
    ".kggggggggggkwwwwwwbbwwwwwwwwwk.",
    ".kggggggggggkwwwwwwbbwwbbwwwwwk.",
    ".kggggggggggkwwwwwwbbwbbwwwwwwk.",
    ".kggggggggggkwwwwwwbbbbbbbbwwwk.",
    ".kkkkkkkkkkkkwwwwbbbbwbwwwbbwwk.",
    "............kwwwbwwbbwbwwwwbbwk.",
    ".......a....kwwbwwwbbbbwwwwwbwk.",
    ".......aa...kwbwwwwbbbwwwwwwbwk.",
    "..aaaaaaaa..kwbwwwbbbwwwwwwwbwk.",
    "..aaaaaaaaa.kwbwwbbbbwwwwwwbbwk.",
    "..aaaaaaaa..kwwbbwwbbwwwwwbbwwk.",
    ".......aa...kwwwwwwbbwwbbbwwwwk.",
    ".......a....kwwwwwwwwwwwwwwwwwk.",
    "............kkkkkkkkkkkkkkkkkkk.",
    "................................",
};
// clang-format on

const IconPaletteEntry kAppIconPalette[] = {
    {'.', 0x00000000},  // transparent
    {'k', 0xFF2B3440},  // outlines
    {'g', 0xFFDCE4EE},  // the encoded sheet
    {'w', 0xFFFFFFFF},  // the readable sheet
    {'f', 0xFFC3CED9},  // its folded corner
    {'r', 0xFFD0281C},  // the "%"
    {'b', 0xFF123A80},  // the kana
    {'a', 0xFF2E9E4F},  // the arrow
};

const int kAppIconPaletteSize = static_cast<int>(std::size(kAppIconPalette));

}  // namespace kowabi::res
