// The protected "ProxyPass" and the key file beside the settings file. The first byte chooses
// the key file: bit 0 a whole key of the next 32 bytes, else that many bytes as the first byte
// says (mod 40); bit 1 leaves the file open to others, which the reader must close. The rest
// is the protected value as the settings file holds it. It must come back only under the key
// it was made with, and a value protected under the key must come back as it was.
#include "own_folder.h"
#include "platform/protect.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr size_t kKeySize = 32;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string keyFile = std::string(fuzz::OwnFolder()) + "/tarnwick.key";
    if (size == 0) return 0;

    const bool wholeKey = (data[0] & 1) != 0;
    const size_t keyBytes = std::min<size_t>(wholeKey ? kKeySize : data[0] % 40, size - 1);
    ::unlink(keyFile.c_str());
    const int fd = ::open(keyFile.c_str(), O_WRONLY | O_CREAT | O_EXCL, (data[0] & 2) ? 0644 : 0600);
    if (fd < 0) std::abort();
    if (::write(fd, data + 1, keyBytes) != static_cast<ssize_t>(keyBytes)) std::abort();
    ::close(fd);
    if ((data[0] & 2) != 0) ::chmod(keyFile.c_str(), 0644);
    const bool usable = keyBytes == kKeySize;

    const std::vector<unsigned char> stored(data + 1 + keyBytes, data + size);
    std::string plain = "unchanged";
    if (UnprotectText(stored, keyFile, &plain)) {
        if (!usable || plain.size() + 40 != stored.size()) std::abort();
    } else if (plain != "unchanged") {
        std::abort();
    }

    // The same bytes as a password, protected and read back under the key in the file.
    const std::string password(stored.begin(), stored.end());
    std::vector<unsigned char> sealed;
    if (ProtectText(password, keyFile, &sealed) != usable) std::abort();
    if (usable) {
        std::string back;
        if (!UnprotectText(sealed, keyFile, &back) || back != password) std::abort();
        struct stat st;
        if (::stat(keyFile.c_str(), &st) != 0 || (st.st_mode & 077) != 0) std::abort();
    }
    return 0;
}
