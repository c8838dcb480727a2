#include "screens/competition/local_copy.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/trace.h"
#include "platform/wad_archive.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool WriteAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

std::string JoinLocalCopyFields(const std::vector<std::string>& fields)
{
    std::string text;
    for (const std::string& field : fields) {
        if (field.empty()) {
            text += ' ';
        } else {
            for (char c : field) text += (c == '~' || c == '\r' || c == '\n') ? ' ' : c;
        }
        text += '~';
    }
    return text;
}

std::vector<std::string> SplitLocalCopyFields(const std::string& text)
{
    std::string body = text;
    while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) body.pop_back();

    std::vector<std::string> fields;
    size_t at = 0;
    while (at < body.size()) {
        if (body[at] == '~') {
            ++at;
            continue;
        }
        const size_t end = body.find('~', at);
        std::string field = body.substr(at, end == std::string::npos ? std::string::npos : end - at);
        fields.push_back(field == " " ? std::string() : field);
        if (end == std::string::npos) break;
        at = end;
    }
    return fields;
}

bool WriteLocalCopy(const std::string& name, const std::vector<std::string>& fields)
{
    const std::string target = ResolvePath(std::string(g_BaseDir) + name);
    std::string temp = target + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        DebugOut("Could not open file %s", target.c_str());
        return false;
    }
    bool ok = ::fchmod(fd, 0644) == 0 && WriteAll(fd, JoinLocalCopyFields(fields));
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    ForgetDirectoryListings();
    if (!ok) {
        ::unlink(temp.c_str());
        DebugOut("Could not write file %s", target.c_str());
    }
    return ok;
}

bool ReadLocalCopy(const std::string& name, std::vector<std::string>& fields)
{
    FILE* file = OpenDataFile(name.c_str(), "rt");
    if (file == nullptr) return false;
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
    CloseDataFile(file);
    fields = SplitLocalCopyFields(text);
    return true;
}
