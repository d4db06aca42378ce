#include "dialogs/net_view_text.h"

#include <algorithm>
#include <string>

#include "platform/files/text_read_file.h"
#include "res/document_limits.h"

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

bool ReadNetViewText(const char* path, CString& text, bool* tooLarge) {
    if (tooLarge != nullptr) *tooLarge = false;
    kowabi::TextReadFile file(kPieceBuffer);
    if (!file.Open(path)) return false;
    text.Empty();
    std::string line;
    bool open = false;     // a line has begun and not ended yet
    std::size_t read = 0;  // bytes of pieces, the NUL bytes a piece drops included
    while (std::optional<std::string_view> piece = file.NextPiece()) {
        const std::string_view whole = *piece;
        if (whole.empty()) continue;
        // Past the limit the view stops, as the loads do, with as much as they would show; bytes
        // it drops count too, so that a file of NUL bytes ends as soon.
        const std::size_t shown = static_cast<std::size_t>(text.GetLength()) + line.size();
        if (std::max(shown, read) > kowabi::kMaxDocumentBytes) {
            if (tooLarge != nullptr) *tooLarge = true;
            break;
        }
        read += whole.size();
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
