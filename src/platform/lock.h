#pragma once
// Named locks: a process-wide table of recursive timed mutexes by name. The same name always
// gives the same mutex; handles stay valid until the process ends.
struct NamedLock;
using MutexHandle = NamedLock*;

// Null (and reported) only when the lock cannot be made.
MutexHandle CreateLock(const char* name);
// Nothing while working offline. Otherwise waits for the mutex; each time the wait runs out
// the timeout is reported and the wait begins again, so the caller always holds it after.
void LockMutex(MutexHandle handle);
// Releases only what this thread's matching LockMutex took, whatever the offline flag has
// done since; a release of something not taken is reported when online.
void UnlockMutex(MutexHandle handle);

// The wait after which LockMutex reports a timeout (30000 ms); tests shorten it.
void SetLockTimeoutForTests(unsigned milliseconds);
