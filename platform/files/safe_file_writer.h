// One checked way to write a file: a failed write never costs the old contents without saying so.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files/pending_file.h"
#include "platform/files/recovery_copy.h"

struct stat;

namespace kowabi {

// Test seam: makes the system calls behind Write and Commit fail as a full or faulty disk would,
// so that callers' error paths can be exercised without a real fault.
struct WriteFaults {
    std::size_t maxPerWrite = 0;       // each write call takes at most this many bytes; 0: any
    std::size_t failAfter = SIZE_MAX;  // writes fail once this many bytes went through
    int writeError = ENOSPC;           // errno of those failures
    int interruptions = 0;             // the first this many write calls fail with EINTR
    int syncError = 0;                 // fsync of the new contents fails with this errno
    int truncateError = 0;             // cutting an in-place target to length fails so
    int renameRefusals = 0;            // the first this many renames fail with EBUSY
    bool restoreFails = false;         // putting an in-place target's old contents back fails
    bool noUnnamedFiles = false;       // the file system cannot make unnamed (O_TMPFILE) files
};

struct WriteOptions {
    // The caller accepts writing into the target itself where a replace cannot keep what the
    // target is: a folder that refuses new files, a target with several hard links (all of them
    // then see the new contents), one whose owner the writer cannot give a new file, or another
    // user's file in a sticky folder (which refuses a rename over it). Fit for documents the
    // user names; never for the profile.
    bool allowInPlace = false;
    // In place, the old contents are first copied to a file of their own (see RecoveryCopy);
    // where no copy can be made, Open refuses (Result().noCopy) unless this is set, which a
    // caller does only once the user has accepted writing without one.
    bool allowInPlaceWithoutCopy = false;
    // The new file may belong to the writer where the target's owner cannot be kept, rather
    // than the target being written in place: fit for a file that several users share, where
    // a whole replace matters more than who owns it.
    bool ownerMayChange = false;
    // The caller accepts a target that is not a regular file (a device, a pipe), written as a
    // stream: fit for a tool's output (-o /dev/stdout), never for a document, which a device
    // would swallow or (a disk) be destroyed by, with success reported.
    bool allowStreams = false;
    // A refused rename (EBUSY, EACCES, EPERM, ETXTBSY: a share holding the target open) is
    // tried again this many times, renameRetryDelayMs apart.
    int renameRetries = 0;
    int renameRetryDelayMs = 200;
    WriteFaults faults = {};
};

enum class WriteOutcome {
    kWritten,            // the target holds exactly the new bytes
    kTargetKept,         // failed; the target is byte for byte as it was (or still absent)
    kTargetMayBeDamaged  // failed, and the target may hold part of the new bytes
};

struct WriteResult {
    WriteOutcome outcome = WriteOutcome::kWritten;
    int error = 0;  // errno of the first failure; 0 when written
    // Open refused to write in place because no copy of the old contents could be made (error
    // says why); with the user's consent the caller may open again with
    // allowInPlaceWithoutCopy.
    bool noCopy = false;
    // A file holding the target's old contents, to be named to the user: a copy an earlier write
    // left behind (Open then refuses, EEXIST, until it is dealt with), or this write's own copy
    // when the target may be damaged.
    std::string recoveryPath;

    bool Ok() const { return outcome == WriteOutcome::kWritten; }
    // The failure in the system's words ("No space left on device"); empty when written.
    std::string ErrorText() const;
};

// Writes path whole. By default a new file is made beside the target (its name kept within the
// system's limit), written, synced, given the target's mode and owner, and renamed over it, so
// the target is either the old file or the new one; the new file has no name until it is
// complete, so that a writer killed half way leaves none behind (see PendingFile). With
// allowInPlace the writer may instead write into the target (see WriteOptions), holding an
// exclusive lock on it for the whole write (readers take a shared one: see FileByteSource); it
// copies the old contents to disk first and puts them back when the write fails, and says
// kTargetMayBeDamaged only when even that fails.
//
// Refused as open(2) would refuse the caller: a target the caller may not write (EACCES), a
// symbolic link, anywhere along the path, that the kernel's protected-symlink rule forbids
// following (a link in a sticky, world-writable folder owned by neither the caller nor the
// folder's owner: EACCES), a path holding a NUL byte (EINVAL), a folder
// (EISDIR). A link is followed and the file it leads to is replaced, the link kept; a dangling
// link creates the file it points to. A target that is not a regular file (a device, a pipe) is
// written as a stream, only with allowStreams (else EINVAL); a pipe without a reader is ENXIO.
WriteResult WriteFileSafely(const std::string& path, std::string_view bytes,
                            const WriteOptions& options = {});

// The same, in blocks: Open, Write as often as needed, then Commit. Each Write goes straight to
// the file, so callers hand it large blocks. "-" is standard output, written as a stream.
class SafeFileWriter {
  public:
    using Faults = WriteFaults;

    SafeFileWriter() = default;
    explicit SafeFileWriter(const WriteOptions& options) : m_options(options) {}
    // For the next Open: the options once the user has answered a question (noCopy).
    void SetOptions(const WriteOptions& options) { m_options = options; }
    ~SafeFileWriter();  // an uncommitted write is aborted
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    // Starts writing path; nothing of the target changes before the first Write. False, with
    // Result() telling why (the target kept), when it cannot.
    bool Open(const std::string& path);
    // Writes all of bytes; false once any write has failed, when the write is already undone
    // as far as it can be (Result() tells) and Commit fails too.
    bool Write(std::string_view bytes);
    // Puts the written bytes in place of the target; false when any step failed, the target
    // then as Result() says.
    bool Commit();
    // Drops what was written: the new file is removed, an in-place target gets its old contents
    // back.
    void Abort();

    // How the last Open ... Commit went.
    WriteResult Result() const { return {m_outcome, m_error, m_noCopy, m_recoveryPath}; }
    std::string Error() const { return Result().ErrorText(); }
    int ErrorNumber() const { return m_error; }

    // True while the bytes go straight into the target (in place or as a stream).
    bool InPlace() const { return m_fd >= 0 && m_kind != Kind::kReplace; }

  private:
    enum class Kind { kReplace, kInPlace, kStream };

    bool OpenTarget(const std::string& path);
    bool OpenStream(const std::string& path);
    bool OpenStandardOutput();
    bool OpenInPlace();
    bool CreateBeside(bool exists, const struct ::stat& st, bool& refusedHere);
    bool KeepOwner(const struct ::stat& st);
    bool WriteSome(const char* p, std::size_t n, std::size_t& written);
    bool MakeRecoveryCopy(const struct ::stat& st);
    bool CommitInPlace();
    bool CommitReplace();
    bool Rename();
    void Restore();
    bool Fail(int error);
    void Reset();
    void CloseQuietly();

    WriteOptions m_options;
    Kind m_kind = Kind::kReplace;
    int m_fd = -1;          // the file written: the new file, the target or the stream
    int m_folder = -1;      // the target's folder, for the new file's calls
    std::string m_target;   // the file the bytes end up in, links followed
    PendingFile m_new;      // a replace's new file (m_fd is its descriptor)
    RecoveryCopy m_copy;    // an in-place target's old contents
    bool m_noCopy = false;  // see WriteResult
    std::string m_recoveryPath;
    bool m_touched = false;  // an in-place or stream target has been changed
    bool m_failed = false;
    std::size_t m_written = 0;
    WriteOutcome m_outcome = WriteOutcome::kWritten;
    int m_error = 0;
};

}  // namespace kowabi
