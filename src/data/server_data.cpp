#include "data/server_data.h"

#include <mutex>
#include <vector>

CServerData::CServerData(const std::string& name) : Mutex(CreateLock(name.c_str())), Named(true) {}

void CServerData::Lock()
{
    LockMutex(Mutex);
    Locked = true;
}

void CServerData::Unlock()
{
    // Cleared while still held, so that the next owner's write cannot be overtaken.
    Locked = false;
    UnlockMutex(Mutex);
}

void KeepRecord(CServerData* record)
{
    static std::mutex* guard = new std::mutex;
    static std::vector<CServerData*>* kept = new std::vector<CServerData*>;
    std::lock_guard<std::mutex> hold(*guard);
    kept->push_back(record);
}
