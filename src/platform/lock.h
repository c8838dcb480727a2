#pragma once
// Named locks: a process-wide table of recursive timed mutexes by name.
struct NamedLock;
using MutexHandle = NamedLock*;

MutexHandle CreateLock(const char* name);
void LockMutex(MutexHandle handle);
void UnlockMutex(MutexHandle handle);
