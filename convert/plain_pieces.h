// The pieces of a file taken as plain lines, as the plain load does: each line of the file
// becomes a line of the document, ended by CR LF.
#pragma once

#include "convert/document_reader.h"

namespace kowabi {

// A line longer than a piece arrives in several pieces; they are joined into one line, so a
// long line saved and loaded again comes back as it was. A piece is cut at its first NUL; the
// line it belongs to still ends where the file's line does.
class PlainPieces : public PieceConverter {
  public:
    void Piece(std::string_view piece, std::string& text) override;
    void Finish(std::string& text) override;

  private:
    bool lineOpen_ = false;  // the last piece ended inside a line
};

}  // namespace kowabi
