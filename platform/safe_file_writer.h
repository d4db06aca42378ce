// One checked way to write a file: the old contents stay whole until the new ones are on disk.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kowabi {

// Writes a new file beside the target, created exclusively in the same folder, and renames it
// over the target once every byte is written and synced, with the target's permission bits. Any
// failure removes the new file and leaves the target as it was.
//
// Where the folder lets nobody create a file but the target exists and may be written, the
// writer writes into the target itself and cuts it to the new length at Commit. A target that is
// not a regular file (a device, a pipe) and "-" (standard output) are written in place too,
// with no rename and no sync.
//
// Each Write goes straight to the file, so callers hand it large blocks.
class SafeFileWriter {
  public:
    // Test seam: makes the system calls behind Write and Commit fail as a full or faulty disk
    // would, so that callers' error paths can be exercised.
    struct Faults {
        std::size_t maxPerWrite = 0;       // each write call takes at most this many bytes; 0: any
        std::size_t failAfter = SIZE_MAX;  // writes fail once this many bytes went through
        int writeError = ENOSPC;           // errno of those failures
        int interruptions = 0;             // the first this many write calls fail with EINTR
        int syncError = 0;                 // fsync fails with this errno; 0: it does not
    };

    SafeFileWriter() = default;
    explicit SafeFileWriter(const Faults& faults) : m_faults(faults) {}
    ~SafeFileWriter();  // an uncommitted file is aborted
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    // Starts writing path ("-" is standard output). False, with Error set, when it cannot.
    bool Open(const std::string& path);
    // Writes all of bytes; false once any write has failed.
    bool Write(std::string_view bytes);
    // Puts the written bytes in place of the target; false when any step failed, after which
    // the new file is gone.
    bool Commit();
    // Drops what was written: the new file is removed; an in-place target keeps what reached it.
    void Abort();

    // What went wrong last, in the system's words ("No space left on device"); empty if nothing.
    std::string Error() const;
    int ErrorNumber() const { return m_error; }

    // True while the bytes go straight into the target rather than into a new file.
    bool InPlace() const { return m_fd >= 0 && m_tempPath.empty(); }
    // True when fd is open on the very file that this writer writes in place: reading it while
    // writing would read back what is being written.
    bool IsInPlaceTarget(int fd) const;

  private:
    bool OpenStandardOutput();
    bool OpenInPlace(const std::string& target, bool regular);
    bool CreateBeside(const std::string& target, bool exists, unsigned mode, unsigned uid,
                      unsigned gid);
    bool WriteSome(const char* p, std::size_t n, std::size_t& written);
    bool Sync();
    bool Fail(int error);
    void CloseQuietly();

    Faults m_faults;
    int m_fd = -1;
    std::string m_target;             // where the bytes end up
    std::string m_tempPath;           // the new file beside it; empty when writing in place
    bool m_truncateAtCommit = false;  // a regular file written in place
    bool m_sync = false;              // fsync before the file counts as written
    bool m_failed = false;
    std::size_t m_written = 0;
    int m_error = 0;
};

}  // namespace kowabi
