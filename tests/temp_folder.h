#pragma once

// A fresh folder for one test, and its removal afterwards.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace kowabi::testing {

inline std::filesystem::path MakeTempFolder(const std::string& prefix) {
    std::string tmpl = ::testing::TempDir() + prefix + "_XXXXXX";
    if (::mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("cannot make " + tmpl);
    return tmpl;
}

// Removes the folder with everything in it, also when a test left it read-only.
inline void RemoveTempFolder(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(dir, ignored);
}

}  // namespace kowabi::testing
