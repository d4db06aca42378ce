#include "platform/files/safe_file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/files/file_lock.h"
#include "platform/files/foreign_link.h"
#include "platform/files/path_parts.h"

namespace kowabi {
namespace {

// The errors with which a folder refuses a new file while its files may still be writable.
bool FolderForbidsCreating(int error) {
    return error == EACCES || error == EPERM || error == EROFS;
}

// The errors with which a share refuses to replace a file someone holds open.
bool RenameRefusedForNow(int error) {
    return error == EBUSY || error == EACCES || error == EPERM || error == ETXTBSY;
}

// A sticky folder lets only the owner of a file (or of the folder, or root) rename over it.
bool StickyKeepsIt(int folderFd, const struct stat& target) {
    struct stat folder {};
    if (fstat(folderFd, &folder) != 0 || !(folder.st_mode & S_ISVTX)) return false;
    const uid_t me = geteuid();
    return me != 0 && target.st_uid != me && folder.st_uid != me;
}

}  // namespace

std::string WriteResult::ErrorText() const {
    return error == 0 ? std::string() : std::strerror(error);
}

WriteResult WriteFileSafely(const std::string& path, std::string_view bytes,
                            const WriteOptions& options) {
    SafeFileWriter writer(options);
    (void)(writer.Open(path) && writer.Write(bytes) && writer.Commit());
    return writer.Result();
}

SafeFileWriter::~SafeFileWriter() {
    Abort();
}

void SafeFileWriter::Reset() {
    Abort();
    m_kind = Kind::kReplace;
    m_target.clear();
    m_noCopy = false;
    m_recoveryPath.clear();
    m_touched = false;
    m_failed = false;
    m_written = 0;
    m_outcome = WriteOutcome::kWritten;
    m_error = 0;
}

bool SafeFileWriter::Open(const std::string& path) {
    Reset();
    if (OpenTarget(path)) return true;
    Abort();  // nothing of the target was touched yet; what was opened is closed
    return false;
}

bool SafeFileWriter::OpenTarget(const std::string& path) {
    if (path == "-") return OpenStandardOutput();
    if (path.empty()) return Fail(ENOENT);
    if (path.find('\0') != std::string::npos) return Fail(EINVAL);  // names no file
    if (path.back() == '/') return Fail(EISDIR);
    if (const int error = ResolveLinks(path, LinkRule::kProtected, m_target)) return Fail(error);

    struct stat st {};
    const bool exists = stat(m_target.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) return Fail(errno);
    if (exists && S_ISDIR(st.st_mode)) return Fail(EISDIR);
    // The check open(2) makes; a rename needs only the folder and would skip it.
    if (exists && faccessat(AT_FDCWD, m_target.c_str(), W_OK, AT_EACCESS) != 0) return Fail(errno);
    if (exists && !S_ISREG(st.st_mode)) {
        return m_options.allowStreams ? OpenStream(m_target) : Fail(EINVAL);
    }

    int inPlaceReason = exists && st.st_nlink > 1 ? EMLINK : 0;
    if (inPlaceReason == 0) {
        bool refusedHere = false;
        if (CreateBeside(exists, st, refusedHere)) return true;
        if (!refusedHere) return false;
        inPlaceReason = m_error;
    }
    if (!m_options.allowInPlace) return Fail(inPlaceReason);
    m_failed = false;
    m_error = 0;
    return OpenInPlace();
}

bool SafeFileWriter::OpenStandardOutput() {
    m_kind = Kind::kStream;
    m_target.assign(1, '-');
    // A copy of the descriptor, so that Commit can check a close without closing stdout.
    m_fd = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
    return m_fd >= 0 || Fail(errno);
}

bool SafeFileWriter::OpenStream(const std::string& path) {
    m_kind = Kind::kStream;
    // Non-blocking open: a pipe nobody reads is an error rather than a wait without end.
    m_fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (m_fd < 0) return Fail(errno);
    const int flags = fcntl(m_fd, F_GETFL);
    if (flags < 0 || fcntl(m_fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return Fail(errno);
    return true;
}

bool SafeFileWriter::OpenInPlace() {
    m_kind = Kind::kInPlace;
    // No O_TRUNC: the old bytes stay until they are overwritten, and are copied first.
    m_fd = open(m_target.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (m_fd < 0) return Fail(errno);
    struct stat st {};
    if (fstat(m_fd, &st) != 0) return Fail(errno);
    if (!S_ISREG(st.st_mode)) return Fail(EINVAL);  // swapped for something else meanwhile
    // Held until the descriptor closes: no reader sees the file half written.
    if (const int error = LockWholeFile(m_fd, true)) return Fail(error);
    return MakeRecoveryCopy(st);
}

// The old contents on disk before the first byte goes in, never whole in memory.
bool SafeFileWriter::MakeRecoveryCopy(const struct ::stat& st) {
    m_recoveryPath = RecoveryCopy::Leftover(m_target, st);
    if (!m_recoveryPath.empty()) return Fail(EEXIST);  // the only whole old text, maybe
    const int error = m_copy.Make(m_fd, m_target, st);
    if (error == 0 || m_options.allowInPlaceWithoutCopy) return true;
    m_noCopy = true;
    return Fail(error);
}

bool SafeFileWriter::CreateBeside(bool exists, const struct ::stat& st, bool& refusedHere) {
    m_kind = Kind::kReplace;
    m_folder = open(FolderOf(m_target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_folder < 0) return Fail(errno);
    if (exists && StickyKeepsIt(m_folder, st)) {
        refusedHere = true;
        return Fail(EPERM);
    }
    // The kernel applies the umask to 0666, which is the mode a new file should get.
    const mode_t createMode = exists ? (st.st_mode & 0777) : 0666;
    if (const int error = m_new.Create(m_folder, NameOf(m_target), createMode,
                                       !m_options.faults.noUnnamedFiles)) {
        refusedHere = exists && FolderForbidsCreating(error);
        return Fail(error);
    }
    m_fd = m_new.Descriptor();
    if (!exists) return true;
    if (!KeepOwner(st) && !m_options.ownerMayChange) {
        refusedHere = true;
        Fail(EPERM);
        Abort();
        return false;
    }
    if (fchmod(m_fd, st.st_mode & 07777) == 0) return true;
    Fail(errno);
    Abort();
    return false;
}

// The owner first: changing it may clear set-id bits, which the mode then puts back.
bool SafeFileWriter::KeepOwner(const struct ::stat& st) {
    struct stat ours {};
    if (fstat(m_fd, &ours) != 0) return false;
    if (ours.st_uid == st.st_uid && ours.st_gid == st.st_gid) return true;
    return fchown(m_fd, st.st_uid, st.st_gid) == 0;
}

bool SafeFileWriter::Write(std::string_view bytes) {
    if (m_failed) return false;
    if (m_fd < 0) return Fail(EBADF);
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        std::size_t written = 0;
        if (!WriteSome(p, left, written)) {
            Abort();  // at once, so that Result() tells what became of the target
            return false;
        }
        p += written;
        left -= written;
    }
    return true;
}

// One write call, through the test seam; a short write is fine, EINTR is retried.
bool SafeFileWriter::WriteSome(const char* p, std::size_t n, std::size_t& written) {
    WriteFaults& faults = m_options.faults;
    if (faults.maxPerWrite != 0) n = std::min(n, faults.maxPerWrite);
    if (m_written >= faults.failAfter) return Fail(faults.writeError);
    // A disk that fills takes what fits first, so the write up to the limit goes through.
    n = std::min(n, faults.failAfter - m_written);
    for (;;) {
        ssize_t got = -1;
        if (faults.interruptions > 0) {
            --faults.interruptions;
            errno = EINTR;  // as a signal before any byte went out
        } else if (m_kind == Kind::kStream) {
            got = ::write(m_fd, p, n);
        } else {
            got = pwrite(m_fd, p, n, static_cast<off_t>(m_written));
        }
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Fail(errno);  // a write that fails wrote nothing
        if (got == 0) return Fail(EIO);   // no progress and no error: never wait forever
        m_touched = true;
        written = static_cast<std::size_t>(got);
        m_written += written;
        return true;
    }
}

bool SafeFileWriter::Commit() {
    if (m_fd < 0 && !m_failed) return Fail(EBADF);
    bool ok = !m_failed;
    if (ok) {
        switch (m_kind) {
            case Kind::kInPlace:
                ok = CommitInPlace();
                break;
            case Kind::kReplace:
                ok = CommitReplace();
                break;
            case Kind::kStream: {
                const int fd = m_fd;
                m_fd = -1;
                ok = close(fd) == 0 || Fail(errno);
                break;
            }
        }
    }
    if (!ok) {
        Abort();
        return false;
    }
    CloseQuietly();
    m_outcome = WriteOutcome::kWritten;
    return true;
}

bool SafeFileWriter::CommitInPlace() {
    const WriteFaults& faults = m_options.faults;
    if (faults.truncateError != 0) return Fail(faults.truncateError);
    if (ftruncate(m_fd, static_cast<off_t>(m_written)) != 0) return Fail(errno);
    m_touched = true;
    if (faults.syncError != 0) return Fail(faults.syncError);
    if (fsync(m_fd) != 0) return Fail(errno);
    m_copy.Remove();
    return true;
}

bool SafeFileWriter::CommitReplace() {
    if (m_options.faults.syncError != 0) return Fail(m_options.faults.syncError);
    if (fsync(m_fd) != 0) return Fail(errno);
    // The complete file gets a hidden name only now, for the rename to take it.
    if (const int error = m_new.Name()) return Fail(error);
    m_fd = -1;
    if (const int error = m_new.Close()) return Fail(error);
    if (!Rename()) return false;
    m_new.Published();
    // Makes the rename durable too; some file systems refuse fsync on a folder, and the bytes
    // are on disk by now, so a refusal does not fail the write.
    (void)fsync(m_folder);
    return true;
}

bool SafeFileWriter::Rename() {
    const std::string name = NameOf(m_target);
    for (int attempt = 0;; ++attempt) {
        int error = 0;
        if (m_options.faults.renameRefusals > 0) {
            --m_options.faults.renameRefusals;
            error = EBUSY;
        } else if (renameat(m_folder, m_new.TempName().c_str(), m_folder, name.c_str()) != 0) {
            error = errno;
        }
        if (error == 0) return true;
        if (attempt >= m_options.renameRetries || !RenameRefusedForNow(error)) return Fail(error);
        usleep(static_cast<useconds_t>(m_options.renameRetryDelayMs) * 1000);
    }
}

// Puts an in-place target's old contents back from the copy; says whether the target may now
// be damaged, and where the old contents are when it may.
void SafeFileWriter::Restore() {
    const bool restored =
        m_copy.Made() && !m_options.faults.restoreFails && m_copy.PutBack(m_fd) == 0;
    if (restored) {
        m_copy.Remove();
        m_outcome = WriteOutcome::kTargetKept;
        return;
    }
    m_outcome = WriteOutcome::kTargetMayBeDamaged;
    if (m_copy.Made()) m_recoveryPath = m_copy.Path();
}

void SafeFileWriter::Abort() {
    const bool active = m_fd >= 0 || m_folder >= 0;
    if (!active && !m_failed) return;
    if (m_outcome == WriteOutcome::kWritten) m_outcome = WriteOutcome::kTargetKept;
    if (m_kind == Kind::kInPlace && m_touched && m_fd >= 0) Restore();
    if (m_kind == Kind::kInPlace && !m_touched) m_copy.Remove();
    if (m_kind == Kind::kStream && m_touched) m_outcome = WriteOutcome::kTargetMayBeDamaged;
    CloseQuietly();
    if (m_error == 0) m_error = ECANCELED;  // dropped by the caller, not by a failure
}

void SafeFileWriter::CloseQuietly() {
    if (m_kind == Kind::kReplace) {
        m_new.Discard();  // closes m_fd; removes a new file never renamed
    } else if (m_fd >= 0) {
        close(m_fd);
    }
    if (m_folder >= 0) close(m_folder);
    m_fd = -1;
    m_folder = -1;
}

bool SafeFileWriter::Fail(int error) {
    if (!m_failed) m_error = error;  // the first failure is the one to report
    m_failed = true;
    if (m_outcome == WriteOutcome::kWritten) m_outcome = WriteOutcome::kTargetKept;
    return false;
}

}  // namespace kowabi
