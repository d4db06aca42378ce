#include "convert/html_tag_blanking.h"

namespace kowabi {

void BlankHtmlTagBytes(std::string& text) {
    // Bytes, not characters: a Shift-JIS trail byte is never '<' or '>', so each byte of a
    // double-byte character inside a tag simply becomes a space of its own.
    bool insideTag = false;
    for (char& c : text) {
        if (c == '<') {
            c = ' ';
            insideTag = true;
        } else if (c == '>') {
            c = ' ';
            insideTag = false;
        } else if (insideTag) {
            c = ' ';
        }
    }
}

}  // namespace kowabi
