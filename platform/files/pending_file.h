// A new file in a folder that has no name until it is complete, so that a writer killed half way
// leaves nothing behind: made unnamed (O_TMPFILE) and linked in at the end. Where the file
// system cannot make unnamed files it has a hidden random name from the start, which SIGINT,
// SIGTERM and SIGHUP remove. A writer holds a lock on its file until the file has its final
// name; a hidden name that no writer holds so (one that SIGKILL left, in the moment between
// naming and renaming, or before the rename in the named fallback) is removed by the next
// file made for the same name.
#pragma once

#include <sys/types.h>

#include <string>

namespace kowabi {

class PendingFile {
  public:
    PendingFile() = default;
    ~PendingFile();  // a file never given its name is removed
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // Makes the file in folderFd (which must stay open) with mode (the umask applies), for
    // writing; its hidden name, when it needs one, is made from nameHint. 0 or the errno.
    // Without unnamedAllowed it is named from the start, as where the file system cannot make
    // unnamed files (a test seam).
    int Create(int folderFd, const std::string& nameHint, mode_t mode, bool unnamedAllowed = true);
    int Descriptor() const { return m_fd; }

    // Gives the file a hidden name of its own in the folder, for a rename to take it; the
    // name stays guarded until Published or Discard. 0 or the errno.
    int Name();
    const std::string& TempName() const { return m_name; }
    // Links the complete file in as `name`, which must not exist yet (EEXIST). 0 or the errno.
    int LinkAs(const std::string& name);
    // The file has its final name now (renamed by the caller): nothing is removed any more.
    void Published();
    // Closes the descriptor; 0 or the errno of the close.
    int Close();
    // Removes what was made and closes it.
    void Discard();

  private:
    int CreateNamed(const std::string& nameHint, mode_t mode);

    int m_folder = -1;
    int m_fd = -1;
    int m_lockFd = -1;   // keeps the writer's lock after m_fd closes, until the final name
    std::string m_hint;  // what its hidden name is made from
    std::string m_name;  // its hidden name in m_folder; empty while it has none
    bool m_unnamed = false;
};

// ".name.k3x9qa": hidden, random so that writers do not collide, cut so that the folder can
// hold it however long name is.
std::string HiddenTempName(const std::string& name);

}  // namespace kowabi
