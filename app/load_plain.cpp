// The plain load: the current file's lines as they are, each ended by CR LF.
#include "app/main_dlg.h"
#include "convert/plain_pieces.h"

void CMainDlg::LoadPlain() {
    kowabi::PlainPieces pieces;
    LoadDocument(pieces);
}
