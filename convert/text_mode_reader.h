#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "convert/byte_source.h"

namespace kowabi {

// Reads a file the way a Windows text-mode stream read with fgets does: each CR LF of the file
// arrives as one LF, a CR not followed by LF arrives unchanged, and a Ctrl-Z byte ends the
// input. The text comes in pieces of at most pieceBufferSize - 1 bytes; a piece ends after its
// first LF, when it is full, or at the end of the input.
class TextModeReader {
  public:
    static constexpr size_t kDefaultPieceBufferSize = 1024;
    // The most raw bytes held at once, and so the longest block, for the default piece size.
    static constexpr size_t kMaxHeld = 64 * 1024;
    // The byte that ends the input wherever it stands.
    static constexpr char kCtrlZ = 0x1A;

    // pieceBufferSize is the fgets buffer size; it counts the NUL fgets adds, so a piece holds at
    // most one byte less. Sizes below 2 are taken as 2.
    explicit TextModeReader(ByteSource& src, size_t pieceBufferSize = kDefaultPieceBufferSize);

    // The next piece, NUL bytes included; the view is valid until the next call. nullopt once the
    // input is over.
    std::optional<std::string_view> NextPiece();

    // The next pieces taken together, when decoding them as one gives the bytes decoding each
    // piece gives: the raw bytes held up to their last LF, cut before the first NUL or CR CR
    // (where pieces or text mode change what the decoder sees). Empty when the next piece must
    // come on its own (NextPiece), or the input is over. The view is valid until the next call.
    std::string_view NextBlock();

    // What ftell gives after the last piece: the raw file position, in bytes, just after the raw
    // bytes (a CR LF counts two) of the pieces delivered so far.
    int64_t Tell() const { return base_ + static_cast<int64_t>(pos_); }

  private:
    // Moves the bytes held to the front and reads until `want` bytes are held or the input ends.
    void Refill(size_t want);
    // The same from a source that lends its buffers: the bytes held go in front of the next one,
    // which becomes the buffer. Clears lends_ when the source does not lend.
    void RefillLent(size_t want);
    // Counts a Ctrl-Z in the n fresh bytes at p as the end; returns the bytes before it.
    size_t CutAtCtrlZ(const char* p, size_t n);

    ByteSource& src_;
    size_t maxPiece_;
    size_t capacity_;
    std::unique_ptr<char[]> own_;
    char* buf_;                // own_, or a buffer the source lent
    bool lends_ = true;        // until the source says it does not
    size_t pos_ = 0;           // first raw byte not yet delivered
    size_t end_ = 0;           // end of the raw bytes held
    int64_t base_ = 0;         // file position of buf_[0]
    bool done_ = false;        // the source is over, or a Ctrl-Z cut it
    bool afterPiece_ = false;  // the last thing handed out was a piece, not a block
};

// A piece is handed on as a NUL-terminated string: what counts of it ends at its first NUL.
std::string_view AsCString(std::string_view piece);

}  // namespace kowabi
