/*
 * Encrypts and decrypts short texts with libsodium secretbox under a per-user key kept in its own
 * file. ProtectText loads the key, creating the file when needed, and returns a random nonce
 * followed by the authenticated box. UnprotectText splits that same layout and opens it, but only
 * with a key file that already exists. A Key wipes itself when it goes out of scope, and the
 * decrypted scratch buffer is wiped as well. sodium_init runs once, on the first call of either
 * function.
 */
#include "platform/protect.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <utility>

namespace {

// The destructor wipes the key on every way out of a caller, including early failure returns.
struct Key {
    unsigned char bytes[crypto_secretbox_KEYBYTES];
    ~Key() { sodium_memzero(bytes, sizeof bytes); }
};

bool SodiumReady()
{
    // A function-local static runs sodium_init once; if it fails, every later call reports false
    // as well.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

bool ReadAll(int fd, unsigned char* buffer, size_t size)
{
    size_t done = 0;
    // Loops because read may return fewer bytes than asked. Reaching end of file before size bytes
    // counts as failure, so a short file never yields a partly filled key.
    while (done < size) {
        ssize_t n = ::read(fd, buffer + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool WriteAll(int fd, const unsigned char* buffer, size_t size)
{
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, buffer + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// A key file is a regular file of exactly the key's size, owned by this user. One that others
// may read is closed to them before use.
bool LoadKey(const std::string& path, Key* key)
{
    // O_NOFOLLOW makes the open fail when the last component is a symbolic link.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
              st.st_size == static_cast<off_t>(sizeof key->bytes);
    // 077 selects the group and other bits, so mode 0644 becomes 0600. If that chmod fails, the
    // key is refused.
    if (ok && (st.st_mode & 077) != 0) ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    ok = ok && ReadAll(fd, key->bytes, sizeof key->bytes);
    ::close(fd);
    return ok;
}

// Writes a fresh key beside its final name and links it into place, so a reader never sees
// half a key and two writers agree on one.
bool CreateKey(const std::string& path, Key* key)
{
    // The key is drawn before the file exists. If linking loses to another writer, the caller's
    // second LoadKey overwrites these bytes with the winner's key.
    randombytes_buf(key->bytes, sizeof key->bytes);
    std::string temp = path + ".XXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC); // mode 0600
    if (fd < 0) return false;
    bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && WriteAll(fd, key->bytes, sizeof key->bytes) &&
              ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    // link, unlike rename, fails when path already exists, so a key that is present is never
    // replaced. The temporary name is removed either way.
    ok = ok && ::link(temp.c_str(), path.c_str()) == 0;
    ::unlink(temp.c_str());
    return ok;
}

} // namespace

bool ProtectText(const std::string& text, const std::string& keyFile, std::vector<unsigned char>* out)
{
    if (!SodiumReady()) return false;
    Key key;
    // Loads an existing key, otherwise creates one. If creating fails because another process
    // linked first, loads again.
    if (!LoadKey(keyFile, &key) && !(CreateKey(keyFile, &key) || LoadKey(keyFile, &key))) return false;

    // For a 5-byte text the result holds NONCEBYTES of nonce, then MACBYTES of tag, then 5 bytes
    // of ciphertext.
    std::vector<unsigned char> bytes(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + text.size());
    randombytes_buf(bytes.data(), crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(bytes.data() + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                          bytes.data(), key.bytes);
    *out = std::move(bytes);
    return true;
}

bool UnprotectText(const std::vector<unsigned char>& bytes, const std::string& keyFile, std::string* out)
{
    if (!SodiumReady()) return false;
    // Anything shorter cannot hold a nonce and a tag. This includes the empty bytes written for an
    // empty password.
    if (bytes.size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) return false;
    Key key;
    // Never creates a key here: a new key could not open bytes made under an earlier one.
    if (!LoadKey(keyFile, &key)) return false;

    const unsigned char* box = bytes.data() + crypto_secretbox_NONCEBYTES;
    size_t boxSize = bytes.size() - crypto_secretbox_NONCEBYTES;
    size_t plainSize = boxSize - crypto_secretbox_MACBYTES;
    std::vector<unsigned char> plain(plainSize + 1); // never empty, so data() is a real buffer
    bool ok = crypto_secretbox_open_easy(plain.data(), box, boxSize, bytes.data(), key.bytes) == 0;
    if (ok) out->assign(plain.begin(), plain.begin() + static_cast<std::ptrdiff_t>(plainSize));
    // Wiped whether or not opening succeeded.
    sodium_memzero(plain.data(), plain.size());
    return ok;
}
