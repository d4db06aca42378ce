// What the program says on its terminal: its usage, its version, a wrong option.
#pragma once

namespace kowabi::res {

// %1$s: the program's name; %2$s: the settings file in use.
inline constexpr char kUsageFormat[] =
    "Usage: %1$s [FILE]\n"
    "       %1$s [--] FILE\n"
    "Shows FILE, URL-encoded form data, decoded in an editable window; without FILE the\n"
    "window starts empty. Nothing after \"--\" is taken for an option, so a FILE whose name\n"
    "begins with '-' follows it.\n"
    "\n"
    "  -h, --help     show this text and exit\n"
    "      --version  show the version and the build stamp and exit\n"
    "\n"
    "Settings: %2$s\n"
    "  ($XDG_CONFIG_HOME/%1$s.ini, or ~/.config/%1$s.ini when XDG_CONFIG_HOME is not set)\n";

// %1$s: the program's name; %2$s: its version; %3$s: the build stamp.
inline constexpr char kVersionFormat[] = "%1$s %2$s\n%3$s\n";

// %1$s: the program's name; %2$s: the option as typed.
inline constexpr char kUnknownOptionFormat[] =
    "%1$s: unknown option '%2$s'\n"
    "Try '%1$s --help' for more information.\n";

}  // namespace kowabi::res
