// Names of unfinished files that a signal ending the program must not leave behind: SIGINT,
// SIGTERM and SIGHUP remove every registered file, then end the program as the signal would.
#pragma once

#include <string>

namespace kowabi {

// Registers folderFd/name until Forget; installs the handlers the first time (only for signals
// whose action is still the default, so an ignored SIGHUP stays ignored). False when every slot
// is taken, the name is too long, or a handler cannot be installed: the caller then has no
// guard and should not make such a file. folderFd must stay open while registered.
bool GuardStrayFile(int folderFd, const std::string& name);
// Ends the guard of folderFd/name (before the file is renamed or removed).
void ForgetStrayFile(int folderFd, const std::string& name);

}  // namespace kowabi
