#pragma once
// A locked list of records found by their ID text. The list does not own its records: they
// live until the process ends, whatever happens to the list.
#include "data/server_data.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

template <class T>
class CServerList : public CServerData {
public:
    CServerList() = default;
    explicit CServerList(const std::string& name) : CServerData(name) {}

    // Appends without looking for the ID; callers Find first.
    void Add(T* record, const std::string& id)
    {
        CRecordLock hold(*this);
        Entries.emplace_back(id, record);
        m_Index.emplace(id, record);  // an ID added again keeps its first record
    }

    // The record of the first entry of that ID (compared byte for byte), or null.
    T* Find(const std::string& id)
    {
        CRecordLock hold(*this);
        const auto it = m_Index.find(id);
        return it == m_Index.end() ? nullptr : it->second;
    }

    // Drops every entry; the records stay alive.
    void Clear()
    {
        CRecordLock hold(*this);
        Entries.clear();
        m_Index.clear();
    }

    size_t Count()
    {
        CRecordLock hold(*this);
        return Entries.size();
    }

private:
    // In the order of adding; the index finds the first entry of an ID without a walk.
    std::vector<std::pair<std::string, T*>> Entries;
    std::unordered_map<std::string, T*> m_Index;
};
