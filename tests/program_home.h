#pragma once

// What a test needs to run the whole program in-process: a fresh folder standing for the
// user's home (HOME, the profile's folder, files to open) and the program's command line.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/temp_folder.h"

namespace kowabi::testing {

// The command line as the entry point gets it: the program's name, then `args`.
class CommandLine {
  public:
    explicit CommandLine(std::vector<std::string> args) : m_strings(std::move(args)) {
        m_strings.insert(m_strings.begin(), "/usr/bin/kowabi");
        for (std::string& s : m_strings) m_argv.push_back(s.data());
    }
    int argc() const { return static_cast<int>(m_argv.size()); }
    char** argv() { return m_argv.data(); }

  private:
    std::vector<std::string> m_strings;
    std::vector<char*> m_argv;
};

class ProgramHome {
  protected:
    // Makes the folder and points HOME, the profile's folder and Quick Save's default at it.
    void MakeHome(const std::string& prefix) {
        dir = MakeTempFolder(prefix);
        ::setenv("HOME", dir.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        ::setenv("TEMP", "/var/tmp/kowabi-quick", 1);
    }
    void RemoveHome() const { RemoveTempFolder(dir); }

    std::filesystem::path WriteFile(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path path = dir / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // The bytes of the file, or nothing if it cannot be read.
    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string ReadProfile() const { return ReadFile(dir / "config" / "kowabi.ini"); }
    // The profile without the main window's place, which every run that closes it stores.
    std::string ProfileApartFromPlace() const {
        std::stringstream in(ReadProfile());
        std::string line, kept;
        while (std::getline(in, line)) {
            if (line.rfind("Window=", 0) != 0) kept += line + '\n';
        }
        return kept;
    }
    void WriteProfile(const std::string& text) const {
        std::filesystem::create_directories(dir / "config");
        std::ofstream(dir / "config" / "kowabi.ini", std::ios::binary) << text;
    }

    std::filesystem::path dir;  // a fresh folder for files, HOME and the profile
};

}  // namespace kowabi::testing
