// Advisory fcntl locks over a whole file, which network file systems honour too: an in-place
// writer holds the exclusive one for its whole write, readers a shared one for their read, so
// that no reader sees part of the old text and part of the new.
#pragma once

namespace kowabi {

// How long a reader or a writer waits for another's lock before it gives up: long enough for
// a slow share's write, short enough that a lock left held does not hang the window.
inline constexpr int kLockWaitMs = 10000;

// Locks all of fd's file for this open file description, shared (reading) or exclusive
// (writing), waiting up to waitMs for a conflicting lock to go. 0 when locked, or when the file
// system keeps no locks (then there is nothing to wait for); EAGAIN when the wait ran out; else
// the errno of the failure. The lock goes with the last descriptor of the open file.
int LockWholeFile(int fd, bool exclusive, int waitMs = kLockWaitMs);

}  // namespace kowabi
