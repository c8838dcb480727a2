#include "platform/paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <atomic>
#include <cctype>
#include <ctime>
#include <map>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

std::atomic<uint64_t> g_DirectoryReads{0};

// A listing is trusted only once the directory has been left alone this long before it was
// read: file times are coarse, so a file added in the same tick as an earlier change (and
// after the read) would leave the time unchanged.
constexpr long long kSettleNs = 1000000000LL;

struct Listing {
    timespec mtime{};
    timespec ctime{}; // also tells a new directory that got the inode of a removed one apart
    bool settled = false;
    std::unordered_set<std::string> exact;
    std::unordered_map<std::string, std::string> byLower; // the first entry in directory order
};

std::mutex g_ListingsLock;
std::map<std::pair<dev_t, ino_t>, Listing> g_Listings;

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

bool ReadListing(const std::string& dir, Listing& listing)
{
    ++g_DirectoryReads;
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr) return false;
    listing.exact.clear();
    listing.byLower.clear();
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        listing.byLower.emplace(Lower(name), name);
        listing.exact.insert(std::move(name));
    }
    ::closedir(d);
    return true;
}

// The spelling under which component exists in dir (exact first, then without regard to
// case), or "" when it does not. The listing is read again whenever the directory changed.
std::string FindEntry(const std::string& dir, const std::string& component)
{
    const std::string path = dir.empty() ? "." : dir;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};

    std::lock_guard<std::mutex> hold(g_ListingsLock);
    Listing& listing = g_Listings[{st.st_dev, st.st_ino}];
    auto equal = [](const timespec& a, const timespec& b) {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    };
    const bool same = listing.settled && equal(listing.mtime, st.st_mtim) && equal(listing.ctime, st.st_ctim);
    if (!same) {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        if (!ReadListing(path, listing)) {
            g_Listings.erase({st.st_dev, st.st_ino});
            return {};
        }
        listing.mtime = st.st_mtim;
        listing.ctime = st.st_ctim;
        listing.settled = Nanoseconds(now) - Nanoseconds(st.st_mtim) > kSettleNs;
    }
    if (listing.exact.count(component) != 0) return component;
    auto it = listing.byLower.find(Lower(component));
    return it == listing.byLower.end() ? std::string() : it->second;
}

} // namespace

std::string ResolvePath(const std::string& name, bool* found)
{
    std::string path = name;
    for (char& c : path)
        if (c == '\\') c = '/';
    if (found != nullptr) *found = false;
    if (path.empty()) return path;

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
                std::string match = FindEntry(out, component);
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

uint64_t DirectoryReads()
{
    return g_DirectoryReads.load();
}
