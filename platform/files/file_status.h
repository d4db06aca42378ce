// A file's status, queried by path.
#pragma once

#include <cstdint>

struct CFileStatus {
    std::int64_t m_size = 0;   // bytes
    std::int64_t m_mtime = 0;  // seconds since the epoch
};

class CFile {
  public:
    // false when the path names nothing that can be queried.
    static bool GetStatus(const char* path, CFileStatus& status);
};
