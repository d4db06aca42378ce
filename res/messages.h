// The program's own texts, exactly as the user reads them.
#pragma once

namespace kowabi::res {

inline constexpr char kSection[] = "Kowabi";
inline constexpr char kKeyReadOnly[] = "ReadOnly";
inline constexpr char kKeyDefaultFolder[] = "DefaultFolder";
inline constexpr char kKeyNetworkFile[] = "NetworkFile";
inline constexpr char kKeyWindow[] = "Window";
// The document's encoding: auto, or a code page used for every load (932, 65001, 20932).
inline constexpr char kKeyEncoding[] = "Encoding";
inline constexpr char kKeyReferences[] = "References";

inline constexpr char kTitleApp[] = "Kowabi";
inline constexpr char kTitleFile[] = "Kowabi - %s";
inline constexpr char kTitleProgress[] = "Kowabi (%d%%)";
inline constexpr char kTitleNetworkClipboard[] = "Kowabi - NetworkClipboard";

inline constexpr char kMenuReadOnly[] = "&Read only";

// The buttons of every message box: in the language of the texts above them, whatever the
// locale, so that a text or the help can name them as they are shown.
inline constexpr char kButtonOk[] = "OK";
inline constexpr char kButtonYes[] = "はい(&Y)";
inline constexpr char kButtonNo[] = "いいえ(&N)";
inline constexpr char kButtonCancel[] = "キャンセル";

inline constexpr char kMsgCannotOpen[] = "ファイル [%s] が開けません.";
inline constexpr char kMsgTooLarge[] = "ファイルサイズが大きいので、途中で終わります.";
inline constexpr char kMsgSetNetworkFileFirst[] =
    "最初にネットワークファイルの設定を行ってください.";
inline constexpr char kMsgCannotWrite[] = "ファイル [%s] へ書き込めません.";
// Added to the line above when even putting the old contents back failed.
inline constexpr char kMsgMayBeDamaged[] = "ファイルが壊れている可能性があります.";
// Asked before a save when the text holds characters its code page cannot hold: the file, the
// page, how many, the first (itself, its code point) and its character reference.
inline constexpr char kMsgAskUnheld[] =
    "[ %s ] へ保存します.\n"
    "%s で書けない文字が %d 個あります (最初の文字: %s U+%04X).\n\n"
    "はい: 文字参照 (%s など) で書きます.\n"
    "いいえ: \"?\" で書きます.\n"
    "キャンセル: 保存しません.";
inline constexpr char kCaptionUnheld[] = "書けない文字の確認";
// Added when a file holds the old contents: one this write made, or one an earlier write that
// was cut short left behind (the write is then refused until the user deals with it).
inline constexpr char kMsgOldTextKept[] = "元の内容は [%s] に残っています.";
// Asked before a write in place for which no copy of the old contents could be made: a failure
// or a crash half way would then lose the old text.
inline constexpr char kMsgAskWithoutCopy[] =
    "[ %s ] の元の内容の控えを作れません. 控えなしで上書きしますか?";

inline constexpr char kFileFilter[] = "All File(*.*)|*.*||";
inline constexpr char kMsgAskDecode[] = "デコードしますか?";
inline constexpr char kCaptionLoadMethod[] = "読み込み方法の確認";
inline constexpr char kMsgAskOverwrite[] = "[ %s ] へ上書き保存しますか？";
inline constexpr char kCaptionOverwrite[] = "上書き保存の確認";

inline constexpr char kMsgAskNew[] = "新規作成しますか?";
inline constexpr char kCaptionNew[] = "新規作成";
inline constexpr char kMsgCannotOpenClipboard[] = "クリップボードが開けません.";
inline constexpr char kMsgNoFileViewed[] = "閲覧中のファイルがありません";
inline constexpr char kFolderBrowserTitle[] = "Choose Folder";

inline constexpr char kBuildStampFormat[] = "KOWABI %s %s";

}  // namespace kowabi::res
