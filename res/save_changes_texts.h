// What the program asks before its text is lost or a file is cut short.
#pragma once

namespace kowabi::res {

// %s: the document's file, its whole path.
inline constexpr char kMsgAskSaveChanges[] = "[ %s ] への変更を保存しますか？";
inline constexpr char kMsgAskSaveChangesNoFile[] = "テキストへの変更を保存しますか？";
inline constexpr char kCaptionSaveChanges[] = "変更の保存の確認";

// Over Write after a load that stopped at the length limit. %s: the file's whole path.
inline constexpr char kMsgAskOverwriteCut[] =
    "[ %s ] にはウィンドウに表示されている以上の内容があります。\n"
    "上書き保存すると、表示されていない部分は失われます。上書き保存しますか？";

}  // namespace kowabi::res
