// One table of editing cases for the document edit, run on the real Qt edit and on the
// in-memory one: each row starts from given bytes with the caret at a byte position,
// performs keys, and reads back exactly the expected bytes.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace kowabi::testing {

// "81 0D 0A" -> the bytes 0x81 0x0D 0x0A.
inline std::string Bytes(const char* hex) {
    std::istringstream in(hex);
    std::string out;
    for (unsigned v; in >> std::hex >> v;) out += static_cast<char>(v);
    return out;
}

inline std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char b : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[b >> 4];
        out += digits[b & 0xF];
    }
    return out;
}

struct EditKey {
    enum Kind { Left, Right, Home, End, Backspace, Delete, Enter, Cut, Copy, Paste, Type };
    Kind kind;
    bool shift = false;
    std::string text;  // Type: UTF-8
};

// Keys as written in the table: L R H E (Shift: SL SR SH SE), BS, DEL, RET, CUT, COPY,
// PASTE (Ctrl+X, C, V), and 'text' typed.
inline std::vector<EditKey> ParseKeys(const std::string& keys) {
    std::vector<EditKey> out;
    std::istringstream in(keys);
    for (std::string k; in >> k;) {
        if (k.front() == '\'') {
            out.push_back({EditKey::Type, false, k.substr(1, k.size() - 2)});
            continue;
        }
        const bool shift = k.size() == 2 && k[0] == 'S';
        const std::string name = shift ? k.substr(1) : k;
        const EditKey::Kind kind = name == "L"       ? EditKey::Left
                                   : name == "R"     ? EditKey::Right
                                   : name == "H"     ? EditKey::Home
                                   : name == "E"     ? EditKey::End
                                   : name == "BS"    ? EditKey::Backspace
                                   : name == "DEL"   ? EditKey::Delete
                                   : name == "RET"   ? EditKey::Enter
                                   : name == "CUT"   ? EditKey::Cut
                                   : name == "COPY"  ? EditKey::Copy
                                   : name == "PASTE" ? EditKey::Paste
                                                     : EditKey::Type;
        out.push_back({kind, shift, kind == EditKey::Type ? k : ""});
    }
    return out;
}

struct EditRow {
    const char* name;
    const char* bytes;  // hex
    int caret;          // byte position; -1: the end
    const char* keys;
    const char* expected;  // hex
};

// Marks: 0D and 0A alone show as ⇦ and ⇩, a byte that starts no character as 〖81〗, and a
// NEC-selected duplicate (ED 40 纊) as its character with its bytes marked; each is one unit.
inline const EditRow kEditRows[] = {
    // What broke: each once turned a mark into "?" bytes with the glyph still on screen.
    {"Backspace after a lone CR", "41 0D 42", 2, "BS", "41 42"},
    {"Backspace after a lone LF", "41 0A 42", 2, "BS", "41 42"},
    {"Delete before a lone lead byte", "81 20", 0, "DEL", "20"},
    {"Right steps over 〖81〗 whole, typing after it", "81 20", 0, "R 'x'", "81 78 20"},
    {"a part of a mark cannot be copied", "81", 0, "SR COPY E PASTE", "81 81"},
    // Deleting a mark removes exactly the bytes it carries.
    {"Backspace after 〖81〗 at the end", "41 81", -1, "BS", "41"},
    {"Backspace after two marks", "0D 81", -1, "BS BS", ""},
    {"Delete before a lone LF", "41 0A 42", 1, "DEL", "41 42"},
    {"Delete a NEC-selected duplicate", "41 ED 40 42", 1, "DEL", "41 42"},
    {"Backspace a NEC-selected duplicate", "ED 40", -1, "BS", ""},
    {"Delete a CR LF line break", "41 0D 0A 42", 1, "DEL", "41 42"},
    {"Backspace joins two lines", "41 0D 0A 42", 3, "BS", "41 42"},
    {"Delete at the end takes nothing", "41 81", -1, "DEL", "41 81"},
    {"Backspace at the start takes nothing", "0D 41", 0, "BS", "0D 41"},
    // The caret moves over marks as units.
    {"Left over a lone LF, then Backspace", "41 0A 42", -1, "L L BS", "0A 42"},
    {"Left over 〖81〗, typing before it", "41 81", -1, "L 'y'", "41 79 81"},
    {"Home and End around marks", "81 0D", 1, "H 'a' E 'b'", "61 81 0D 62"},
    {"typing between two marks", "0A 0D", 1, "'z'", "0A 7A 0D"},
    {"Enter after a lone LF", "41 0A", -1, "RET", "41 0A 0D 0A"},
    // Selections take whole marks.
    {"Shift+Left selects 〖81〗, typing replaces it", "41 81", -1, "SL 'y'", "41 79"},
    {"Shift+Right over two marks, Delete", "0D 81 0D 41", 0, "SR SR DEL", "0D 41"},
    {"Shift+Home from the end, Backspace", "41 0D 42", -1, "SH BS", ""},
    {"Shift+Left back over a duplicate", "41 ED 40", -1, "SL DEL", "41"},
    // Cut, copy and paste carry the bytes of marks.
    {"cut a lone CR and paste it at the end", "0D 41", 0, "SR CUT E PASTE", "41 0D"},
    {"cut everything and paste it twice", "0A ED 40 81", 0, "SE CUT PASTE PASTE",
     "0A ED 40 81 0A ED 40 81"},
    {"copy a duplicate beside itself", "FA 5B", 0, "SE COPY E PASTE", "FA 5B FA 5B"},
    {"paste over a selection", "41 0D 42", 0, "SR COPY R SR PASTE", "41 41 42"},
    // A caret put at a byte inside a character starts at the character.
    {"caret inside a kanji", "93 FA 96 7B", 3, "'x'", "93 FA 78 96 7B"},
    {"caret between CR and LF", "41 0D 0A 42", 2, "'x'", "41 78 0D 0A 42"},
};

}  // namespace kowabi::testing
