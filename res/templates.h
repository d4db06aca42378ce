// The templates of the resource layer, gathered into the program's resource table.
#pragma once

#include "platform/resources.h"

namespace kowabi::res {
extern const DialogTemplate kMainDialog;
extern const MenuTemplate kMainMenu;
extern const IconResource kMainIcon;
extern const DialogTemplate kAboutDialog;
extern const DialogTemplate kQuickSaveDialog;
extern const DialogTemplate kFindDialog;
extern const DialogTemplate kTextViewDialog;
extern const MenuTemplate kTextViewMenu;
extern const DialogTemplate kNetFileDialog;
extern const DialogTemplate kNetOverwriteDialog;
}  // namespace kowabi::res
