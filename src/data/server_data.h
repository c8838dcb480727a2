#pragma once
// The base of every record of the data store: a named lock and a few arrival flags.
// Records with equal names lock the same mutex.
#include "platform/lock.h"

#include <string>

class CServerData {
public:
    // No lock: for copies and records that only one thread touches.
    CServerData() = default;
    explicit CServerData(const std::string& name);
    virtual ~CServerData() = default;
    // Copies share the source's lock and take its flags.
    CServerData(const CServerData&) = default;
    CServerData& operator=(const CServerData&) = default;

    // Waits for the record's lock (does nothing while working offline).
    void Lock();
    void Unlock();

    MutexHandle Mutex = nullptr;
    bool Locked = false;
    bool Named = false;
    bool NewInit = false;     // General: an INIT reply has been stored
    bool NewTeam = false;     // TeamList: a TEAM reply has been stored
    bool NewPlayer = false;   // PlayerList: a PLAYER reply has been stored
    bool NewManager = false;  // ManagerList: a MANAGER reply has been stored
};

// Holds a record's lock for a scope.
class CRecordLock {
public:
    explicit CRecordLock(CServerData& record) : m_Record(record) { m_Record.Lock(); }
    ~CRecordLock() { m_Record.Unlock(); }
    CRecordLock(const CRecordLock&) = delete;
    CRecordLock& operator=(const CRecordLock&) = delete;

private:
    CServerData& m_Record;
};

// A copy of the record taken under its lock.
template <class Record>
Record CopyUnderLock(Record& record)
{
    CRecordLock hold(record);
    return record;
}

// Records made while the program runs live until it ends, whatever list drops them; they
// are kept here so that they stay reachable.
void KeepRecord(CServerData* record);

template <class T>
T* MakeRecord(const std::string& id)
{
    T* record = new T(id);
    KeepRecord(record);
    return record;
}
