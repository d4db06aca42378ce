#include "convert/text_mode_reader.h"

#include <algorithm>
#include <cstring>

#include "convert/clean_prefix.h"

namespace kowabi {

TextModeReader::TextModeReader(ByteSource& src, size_t pieceBufferSize)
    : src_(src),
      maxPiece_(std::max<size_t>(pieceBufferSize, 2) - 1),
      // Room for a full piece plus the byte after it, which decides a CR LF at its end.
      capacity_(std::max(kMaxHeld, 2 * (maxPiece_ + 1))),
      // Twice that for lent buffers: a few lent bytes join up to capacity_ bytes held.
      own_(new char[2 * capacity_]),
      buf_(own_.get()) {}

size_t TextModeReader::CutAtCtrlZ(const char* p, size_t n) {
    // The input ends at a Ctrl-Z: what follows it is dropped and the source not read again.
    if (const void* z = std::memchr(p, kCtrlZ, n)) {
        done_ = true;
        return static_cast<size_t>(static_cast<const char*>(z) - p);
    }
    return n;
}

void TextModeReader::RefillLent(size_t want) {
    while (!done_ && end_ - pos_ < want) {
        const std::optional<std::span<char>> lent = src_.Lend(capacity_);
        if (!lent) {
            lends_ = false;  // at the first call, before any buffer was lent
            return;
        }
        if (lent->empty()) {
            done_ = true;
            return;
        }
        const size_t held = end_ - pos_;  // less than want, and so than the room asked for
        const size_t n = lent->size();
        if (n >= held) {
            // The reader goes on in the new buffer, the bytes held put in front of it.
            char* start = lent->data() - held;
            std::memmove(start, buf_ + pos_, held);
            base_ += static_cast<int64_t>(pos_);
            buf_ = start;
            pos_ = 0;
            end_ = held + CutAtCtrlZ(lent->data(), n);
            continue;
        }
        // A few bytes (a pipe's): they join the bytes held in the reader's own buffer, which
        // are then not moved again for each of them.
        if (buf_ != own_.get() || pos_ != 0) {
            std::memmove(own_.get(), buf_ + pos_, held);
            base_ += static_cast<int64_t>(pos_);
            buf_ = own_.get();
            pos_ = 0;
            end_ = held;
        }
        std::memcpy(buf_ + end_, lent->data(), n);
        end_ += CutAtCtrlZ(buf_ + end_, n);
    }
}

void TextModeReader::Refill(size_t want) {
    if (lends_) RefillLent(want);
    if (lends_) return;
    std::memmove(buf_, buf_ + pos_, end_ - pos_);
    base_ += static_cast<int64_t>(pos_);
    end_ -= pos_;
    pos_ = 0;
    while (!done_ && end_ < want) {
        char* fresh = buf_ + end_;
        size_t n = src_.Read(fresh, capacity_ - end_);
        if (n == 0) {
            done_ = true;
            break;
        }
        end_ += CutAtCtrlZ(fresh, n);
    }
}

std::optional<std::string_view> TextModeReader::NextPiece() {
    // At least one byte more than a full piece, which decides a CR LF at its end.
    if (end_ - pos_ <= maxPiece_ && !done_) Refill(maxPiece_ + 1);
    size_t avail = end_ - pos_;
    if (avail == 0) return std::nullopt;

    // A CR LF can only be the end of a piece, so the bytes before it are raw bytes unchanged,
    // and the piece can be handed out in place: the CR is overwritten by the LF.
    char* s = buf_ + pos_;
    size_t window = std::min(avail, maxPiece_);
    size_t len = window;
    size_t used = window;
    if (auto* lf = static_cast<char*>(std::memchr(s, '\n', window))) {
        len = used = static_cast<size_t>(lf - s) + 1;
        if (len >= 2 && lf[-1] == '\r') {
            lf[-1] = '\n';
            --len;
        }
    } else if (avail > window && s[window - 1] == '\r' && s[window] == '\n') {
        // The CR LF straddles the full-piece mark: its LF is the piece's last byte.
        s[window - 1] = '\n';
        used = window + 1;
    }
    pos_ += used;
    afterPiece_ = true;
    return std::string_view(s, len);
}

std::string_view TextModeReader::NextBlock() {
    if (end_ - pos_ < capacity_ / 2 && !done_) Refill(capacity_);
    char* s = buf_ + pos_;
    size_t avail = end_ - pos_;
    // A CR LF just after a piece could follow a CR the decoder saw last (a NUL may have cut the
    // piece there): as one LF it pairs with that CR, as CR LF it would end one more field.
    if (avail == 0 || (afterPiece_ && s[0] == '\r')) return {};
    size_t clean = text_mode::CleanPrefix(s, std::min(avail, kMaxHeld));
    // Ending after an LF keeps the pieces after the block where they would have been.
    const void* lf = memrchr(s, '\n', clean);
    if (lf == nullptr) return {};
    size_t len = static_cast<size_t>(static_cast<const char*>(lf) - s) + 1;
    pos_ += len;
    afterPiece_ = false;
    return std::string_view(s, len);
}

std::string_view AsCString(std::string_view piece) {
    if (piece.empty()) return piece;
    const void* nul = std::memchr(piece.data(), '\0', piece.size());
    if (nul == nullptr) return piece;
    return piece.substr(0, static_cast<const char*>(nul) - piece.data());
}

}  // namespace kowabi
