// The code page of the document: the bytes of edit 1000 and of every loaded or saved file.
// It is handed to the window system's edits from here, and only from here.
#pragma once

constexpr int kDocumentCodePage = 932;
