// The folder browser: Qt's own directory chooser, with no owner window.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kowabi::qt {

// The object name of the chooser while it runs, so a test can find it.
inline constexpr char kFolderBrowserName[] = "kowabiFolderBrowser";

// Runs the chooser captioned `title`, modal over the whole program: the chosen folder's path
// in the system's encoding, or nothing when it was cancelled.
std::optional<std::string> RunFolderBrowser(std::string_view title, std::string_view startFolder);

}  // namespace kowabi::qt
