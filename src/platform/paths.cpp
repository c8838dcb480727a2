#include "platform/paths.h"

#include "platform/clock.h"

#include <dirent.h>
#include <sys/stat.h>

#include <atomic>
#include <cctype>
#include <ctime>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

std::atomic<uint64_t> g_DirectoryReads{0};
std::atomic<uint64_t> g_Generation{1};

// A listing is trusted only once the directory has been left alone this long before it was
// read: file times are coarse, so a file added in the same tick as an earlier change (and
// after the read) would leave the time unchanged.
constexpr long long kSettleNs = 1000000000LL;
// A directory left alone this long (an install nobody is changing; long enough that no test
// writes into a folder made for it) is looked at again (one stat) at most every kRecheckMs: a look-up costs no system call in between, and a file
// added from outside is found within that time. Any other directory is looked at on every
// look-up, so what was just made beside a running program is found at once.
constexpr long long kQuietNs = 120 * 1000000000LL;
constexpr uint32_t kRecheckMs = 100;

struct Directory {
    dev_t dev = 0;
    ino_t ino = 0;
    timespec mtime{};
    timespec ctime{}; // also tells a new directory that got the inode of a removed one apart
    bool settled = false;
    bool quiet = false;
    uint32_t checkedAt = 0;
    bool listed = false;
    std::unordered_set<std::string> exact;
    std::unordered_map<std::string, std::string> byLower; // the first entry in directory order
    // Component -> the spelling that exists ("" for none), kept while the directory is settled.
    std::unordered_map<std::string, std::string> answers;
};

std::mutex g_Lock;
// Keyed by the directory's path as the walk spells it ("." for the current directory,
// "Pics/", "/tmp/x/").
std::unordered_map<std::string, Directory> g_Directories;

std::string Lower(const std::string& text)
{
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

long long Nanoseconds(const timespec& t)
{
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

bool Same(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool Recent(const Directory& d, uint32_t now)
{
    return now - d.checkedAt < kRecheckMs;
}

// Records what stat said of the directory at key; whatever was learnt of it before is
// dropped when it changed or was not yet settled.
Directory& Note(const std::string& key, const struct stat& st, uint32_t now)
{
    Directory& d = g_Directories[key];
    const bool same = d.settled && d.dev == st.st_dev && d.ino == st.st_ino && Same(d.mtime, st.st_mtim) &&
                      Same(d.ctime, st.st_ctim);
    timespec wall{};
    ::clock_gettime(CLOCK_REALTIME, &wall);
    d.quiet = Nanoseconds(wall) - Nanoseconds(st.st_mtim) > kQuietNs;
    if (!same) {
        if (key == "." && (d.dev != st.st_dev || d.ino != st.st_ino)) {
            // The current directory is another one: every relative path means something else.
            for (auto it = g_Directories.begin(); it != g_Directories.end();)
                it = it->first.empty() || it->first[0] == '/' || &it->second == &d ? std::next(it) : g_Directories.erase(it);
        }
        d.dev = st.st_dev;
        d.ino = st.st_ino;
        d.mtime = st.st_mtim;
        d.ctime = st.st_ctim;
        d.settled = Nanoseconds(wall) - Nanoseconds(st.st_mtim) > kSettleNs;
        d.listed = false;
        d.exact.clear();
        d.byLower.clear();
        d.answers.clear();
        ++g_Generation;
    }
    d.checkedAt = now;
    return d;
}

// The directory at key, looked at again unless it is quiet and was looked at lately; null
// when it is no directory.
Directory* Check(const std::string& key, uint32_t now)
{
    auto it = g_Directories.find(key);
    if (it != g_Directories.end() && it->second.quiet && Recent(it->second, now)) return &it->second;
    struct stat st;
    if (::stat(key.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        if (it != g_Directories.end()) {
            g_Directories.erase(it);
            ++g_Generation;
        }
        return nullptr;
    }
    return &Note(key, st, now);
}

bool ReadListing(const std::string& dir, Directory& d)
{
    ++g_DirectoryReads;
    DIR* handle = ::opendir(dir.c_str());
    if (handle == nullptr) return false;
    d.exact.clear();
    d.byLower.clear();
    while (dirent* e = ::readdir(handle)) {
        std::string name = e->d_name;
        d.byLower.emplace(Lower(name), name);
        d.exact.insert(std::move(name));
    }
    ::closedir(handle);
    d.listed = true;
    return true;
}

// The spelling under which component exists in dir (exact first, then without regard to
// case), or "" when it does not. dir is the walk's path so far ("" or ending in "/").
std::string FindEntry(const std::string& dir, const std::string& component, uint32_t now)
{
    const std::string key = dir.empty() ? "." : dir;
    const std::string child = dir + component;
    // A folder under its exact spelling, seen lately: nothing to ask of its parent. Relative
    // paths go through the current directory's check, which notices a change of directory.
    if (!dir.empty() && dir[0] == '/') {
        auto it = g_Directories.find(child + "/");
        if (it != g_Directories.end() && it->second.quiet && Recent(it->second, now)) return component;
    }
    Directory* d = Check(key, now);
    if (d == nullptr) return {};
    if (d->settled) {
        auto known = d->answers.find(component);
        if (known != d->answers.end()) return known->second;
    }

    std::string answer;
    struct stat st;
    if (d->listed && d->exact.count(component) != 0) {
        answer = component;
    } else if (!d->listed && ::stat(child.c_str(), &st) == 0) {
        // The exact spelling exists: no need to read the whole directory (say, /tmp).
        answer = component;
        if (S_ISDIR(st.st_mode)) Note(child + "/", st, now); // elements stay where they are
    } else {
        if (!d->listed && !ReadListing(key, *d)) return {};
        auto it = d->byLower.find(Lower(component));
        if (it != d->byLower.end()) answer = it->second;
    }
    if (d->settled) d->answers.emplace(component, answer);
    else d->listed = false; // an unsettled listing is read again next time
    if (!d->quiet) ++g_Generation; // what it says may change before it is looked at again
    return answer;
}

} // namespace

std::string ResolvePath(const std::string& name, bool* found)
{
    std::string path = name;
    for (char& c : path)
        if (c == '\\') c = '/';
    if (found != nullptr) *found = false;
    if (path.empty()) return path;

    const uint32_t now = GetTime();
    std::lock_guard<std::mutex> hold(g_Lock);
    // Walk component by component; once one cannot be matched the rest keep their spelling.
    std::string out;
    size_t pos = 0;
    if (path[0] == '/') {
        out = "/";
        pos = 1;
    }
    bool matching = true;
    while (pos <= path.size()) {
        size_t slash = path.find('/', pos);
        if (slash == std::string::npos) slash = path.size();
        std::string component = path.substr(pos, slash - pos);
        bool last = slash >= path.size();
        if (!component.empty() && component != "." && component != "..") {
            if (matching) {
                std::string match = FindEntry(out, component, now);
                if (!match.empty()) component = match;
                else matching = false;
            }
            out += component;
        } else {
            out += component;
        }
        if (!last) out += '/';
        pos = slash + 1;
    }
    if (found != nullptr) *found = matching;
    return out;
}

void ForgetDirectoryListings()
{
    std::lock_guard<std::mutex> hold(g_Lock);
    g_Directories.clear();
    ++g_Generation;
}

uint64_t DirectoryGeneration()
{
    // Quiet directories are trusted for kRecheckMs; whatever was derived from them is too.
    static std::atomic<uint32_t> epochStart{0};
    const uint32_t now = GetTime();
    uint32_t start = epochStart.load();
    if (now - start >= kRecheckMs && epochStart.compare_exchange_strong(start, now)) ++g_Generation;
    return g_Generation.load();
}

uint64_t DirectoryReads()
{
    return g_DirectoryReads.load();
}
