/*
 * Queries through stat, so links are followed; status stays untouched on a null, empty or failing
 * path.
 */
#include "platform/files/file_status.h"

#include <sys/stat.h>

bool CFile::GetStatus(const char* path, CFileStatus& status) {
    struct stat st {};
    if (path == nullptr || *path == '\0' || ::stat(path, &st) != 0) return false;
    status.m_size = st.st_size;
    status.m_mtime = st.st_mtime;
    return true;
}
