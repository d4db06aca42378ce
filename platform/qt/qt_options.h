// Qt's own command-line options (-platform, -style, -display, ...): what QApplication takes
// out of the command line, so that the rest can be judged before the window system starts.
#pragma once

#include <vector>

namespace kowabi::qt {

// argv without Qt's options and their values, followed by a null pointer (not counted).
std::vector<char*> WithoutQtOptions(int argc, char** argv);

}  // namespace kowabi::qt
