#include "dialogs/net_view_text.h"

#include <string>

#include "platform/text_read_file.h"

namespace {
constexpr std::size_t kPieceBuffer = 1024;  // pieces of at most 1023 bytes

bool IsLineEnd(char c) {
    return c == '\n' || c == '\r';
}

void AppendLine(std::string& line, CString& text) {
    for (int removed = 0; removed < 2 && !line.empty() && IsLineEnd(line.back()); ++removed)
        line.pop_back();
    text += CString(std::move(line));
    text += "\r\n";
    line.clear();
}
}  // namespace

bool ReadNetViewText(const char* path, CString& text) {
    kowabi::TextReadFile file(kPieceBuffer);
    if (!file.Open(path)) return false;
    text.Empty();
    std::string line;
    bool open = false;  // a line has begun and not ended yet
    while (std::optional<std::string_view> piece = file.NextPiece()) {
        const std::string_view whole = *piece;
        if (whole.empty()) continue;
        line.append(whole.substr(0, whole.find('\0')));
        open = true;
        // A full piece without its LF is the middle of a longer line.
        if (whole.back() == '\n' || whole.size() < kPieceBuffer - 1) {
            AppendLine(line, text);
            open = false;
        }
    }
    if (open) AppendLine(line, text);
    file.Close();
    return true;
}
