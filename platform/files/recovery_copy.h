// The old contents of a file that is about to be written in place, copied first to a file of
// their own on disk, so that a write cut short (a crash, a kill) loses nothing: the copy lies
// beside the file, or where its folder takes no new files, in a folder of the user's on the same
// file system, and has a name the next write of that file finds.
#pragma once

#include <sys/types.h>

#include <string>

struct stat;

namespace kowabi {

class RecoveryCopy {
  public:
    RecoveryCopy() = default;
    ~RecoveryCopy();  // closes; the copy itself stays unless Remove was called
    RecoveryCopy(const RecoveryCopy&) = delete;
    RecoveryCopy& operator=(const RecoveryCopy&) = delete;

    // A copy of target (whose status is st) that an earlier write left behind; empty when none.
    static std::string Leftover(const std::string& target, const struct stat& st);

    // Copies all of sourceFd's file, streamed, and syncs the copy before it gets its name.
    // 0, or the errno of the first place tried when no place took a copy.
    int Make(int sourceFd, const std::string& target, const struct stat& st);
    bool Made() const { return m_fd >= 0; }
    const std::string& Path() const { return m_path; }

    // Writes the copy back over targetFd and cuts it to the copy's length; 0 or the errno.
    int PutBack(int targetFd) const;
    // Removes the copy, once the target holds what it should and is synced.
    void Remove();

  private:
    int MakeIn(const std::string& folder, const std::string& name, int sourceFd,
               const struct stat& st, bool besideTarget);
    void Close();

    int m_folder = -1;
    int m_fd = -1;
    std::string m_name;  // in m_folder
    std::string m_path;  // for messages
};

}  // namespace kowabi
