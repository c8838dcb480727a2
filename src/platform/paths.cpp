#include "platform/paths.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <vector>

namespace {

bool Exists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// The directory entry whose name equals component without regard to case, or "".
std::string MatchNoCase(const std::string& dir, const std::string& component)
{
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (d == nullptr) return {};
    std::string found;
    while (dirent* e = ::readdir(d)) {
        if (::strcasecmp(e->d_name, component.c_str()) == 0) {
            found = e->d_name;
            break;
        }
    }
    ::closedir(d);
    return found;
}

} // namespace

std::string ResolvePath(const std::string& name)
{
    std::string path = name;
    for (char& c : path)
        if (c == '\\') c = '/';
    if (path.empty() || Exists(path)) return path;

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
            std::string candidate = out + component;
            if (matching && !Exists(candidate)) {
                std::string match = MatchNoCase(out, component);
                if (!match.empty()) candidate = out + match;
                else matching = false;
            }
            out = candidate;
        } else {
            out += component;
        }
        if (!last) out += '/';
        pos = slash + 1;
    }
    return out;
}
