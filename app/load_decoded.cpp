// The decoding load: the current file as URL-encoded form data, one field per line.
#include "app/main_dlg.h"
#include "convert/decoded_pieces.h"

void CMainDlg::LoadDecoded() {
    kowabi::DecodedPieces pieces;
    LoadDocument(pieces);
}
