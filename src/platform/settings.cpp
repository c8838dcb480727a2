/*
 * Reads and writes the program's settings through CRegistryFile, mapping named values of one
 * section onto the g_ globals. SettingsFilePath chooses the file. ReadInstallSettings reports
 * problems, changes into the install directory and sets g_Model, which ReadSettings then uses
 * while quietly reading the rest. WriteSettings and ProtectStoredPassword reload the current file,
 * change only their own values and save through a temporary file renamed into place. The proxy
 * password is stored as bytes protected with a key file beside the settings file, though a plain
 * text value is still accepted when read.
 */
#include "platform/settings.h"

#include "platform/paths.h"
#include "platform/protect.h"
#include "platform/registry_file.h"
#include "platform/sound.h"
#include "platform/trace.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

// Defaults that stay in force when the file or a value is missing or malformed. g_Model 2 means
// the sound volume is neither read nor written.
int g_Model = 0;
int g_FullScreen = 1;
int g_HelpMode = 1;
int g_ColourDepth32 = 1;
int g_ProxyType = 0;
std::string g_ProxyHost;
int g_ProxyPort = 0;
std::string g_ProxyUser;
std::string g_ProxyPass;
std::string g_RegistryHost = "login.tarnwick.example";
std::string g_WebSite = "http://www.tarnwick.example/";

namespace {

const char kSection[] = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\Tarnwick";
// Texts longer than this, and empty ones, count as absent.
constexpr size_t kMaxText = 254;            // what the value buffers of the program hold
// A bigger file fails to load rather than being cut short.
constexpr off_t kMaxFileSize = 1024 * 1024; // far beyond any real settings file

// Taken before main so that a relative TARNWICK_REGISTRY still names the same file after
// the install directory has become the current one.
const std::string g_StartDirectory = [] {
    char buffer[PATH_MAX];
    // Empty when getcwd fails; SettingsFilePath then returns a relative TARNWICK_REGISTRY as
    // given.
    return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}();

enum class Load { Ok, Missing, NotRegular, Failed };

// Refuses anything but a regular file before reading: opening a named pipe for reading would
// wait for a writer for ever, so the open does not block and the type is checked first.
Load LoadFile(const std::string& path, std::string* contents, int* error = nullptr)
{
    // O_NONBLOCK makes opening a pipe return at once, so the type check below can refuse it.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (error != nullptr) *error = errno;
        return errno == ENOENT ? Load::Missing : Load::Failed;
    }
    struct stat st;
    Load result = Load::Failed;
    // Preset so that the oversize path, where neither fstat nor read fails, reports EFBIG. Real
    // errors overwrite it.
    if (error != nullptr) *error = EFBIG;
    if (::fstat(fd, &st) != 0) {
        if (error != nullptr) *error = errno;
    } else if (!S_ISREG(st.st_mode)) {
        result = Load::NotRegular;
    } else if (st.st_size <= kMaxFileSize) {
        contents->clear();
        char buffer[8192];
        for (;;) {
            ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                if (error != nullptr) *error = errno;
                break;
            }
            if (n == 0) {
                result = Load::Ok;
                break;
            }
            contents->append(buffer, static_cast<size_t>(n));
            // Stops once past the limit in case the file grew after fstat. The result then stays
            // Failed.
            if (contents->size() > static_cast<size_t>(kMaxFileSize)) break;
        }
    }
    ::close(fd);
    return result;
}

// Start-up reads the file twice; only the first read tells the user what is wrong with it.
bool OpenKey(CRegistryFile* file, bool tellUser = false)
{
    std::string path = SettingsFilePath();
    std::string contents;
    if (path.empty()) {
        if (tellUser) TellUser("no settings file: neither TARNWICK_REGISTRY nor a home directory is set");
        return false;
    }
    int error = 0;
    switch (LoadFile(path, &contents, &error)) {
    case Load::Ok:
        file->Parse(contents);
        return true;
    case Load::Missing:
        if (tellUser) TellUser("no settings file %s; running with the defaults", path.c_str());
        return false;
    case Load::NotRegular:
        if (tellUser) TellUser("the settings file %s is not a regular file; ignored", path.c_str());
        return false;
    case Load::Failed:
        if (tellUser)
            TellUser("cannot read the settings file %s: %s", path.c_str(), std::strerror(error));
        return false;
    }
    return false;
}

// A non-empty text value that fits the program's buffers.
bool QueryText(const CRegistryFile& file, const char* name, std::string* out)
{
    RegValue value;
    // A value of the wrong type counts as absent, so "FullScreen"="1" is ignored by QueryNumber.
    if (!file.Get(name, &value) || value.type != RegType::Text) return false;
    if (value.text.empty() || value.text.size() > kMaxText) return false;
    *out = value.text;
    return true;
}

bool QueryNumber(const CRegistryFile& file, const char* name, int* out)
{
    RegValue value;
    if (!file.Get(name, &value) || value.type != RegType::Dword) return false;
    *out = static_cast<int>(value.dword);
    return true;
}

bool QueryPassword(const CRegistryFile& file, std::string* out)
{
    RegValue value;
    if (!file.Get("ProxyPass", &value)) return false;
    // Plain text is still accepted here; ProtectStoredPassword replaces it with protected bytes.
    if (value.type == RegType::Text) return QueryText(file, "ProxyPass", out); // kept from before protection
    if (value.type != RegType::Bytes) return false;
    std::string password;
    // Empty bytes fail here because they are shorter than a nonce and tag, so they read as no
    // password and g_ProxyPass keeps its value.
    if (!UnprotectText(value.bytes, SettingsKeyFilePath(), &password)) return false;
    // The decrypted text must fit the same limits as a text value, which can hold no NUL.
    if (password.size() > kMaxText || password.find('\0') != std::string::npos) return false;
    *out = std::move(password);
    return true;
}

int ModelFromText(const std::string& text)
{
    // The first match in this order wins, so a text containing both "Int" and "Mag" gives 1.
    if (text.find("Int") != std::string::npos) return 1;
    if (text.find("Dld") != std::string::npos) return 2;
    if (text.find("Mag") != std::string::npos) return 3;
    return 0;
}

// SaveFile reads this once per call.
std::atomic<SettingsWriteFault> s_WriteFault{SettingsWriteFault::None};

bool WriteAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Writes a temporary file beside the target and renames it into place, so the file is
// either the old one or the whole new one.
bool SaveFile(const std::string& path, const std::string& contents)
{
    std::string target = path;
    // Resolving the link means rename replaces the file it points to, not the link. When the file
    // does not exist yet, realpath fails and the path is used as given.
    if (char* real = ::realpath(path.c_str(), nullptr)) { // write through a symbolic link
        target = real;
        std::free(real);
    }
    mode_t mode = S_IRUSR | S_IWUSR;
    struct stat st;
    // Keeps the existing file's permissions; a new file gets 0600.
    if (::stat(target.c_str(), &st) == 0) mode = st.st_mode & 07777;

    std::string temp = target + ".XXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    const SettingsWriteFault fault = s_WriteFault.load();
    bool ok = ::fchmod(fd, mode) == 0;
    if (fault == SettingsWriteFault::Write) {
        // Writes half the contents and fails, so the temporary file is removed and the target is
        // left untouched.
        WriteAll(fd, contents.substr(0, contents.size() / 2)); // and then the disk is full
        ok = false;
    }
    // fsync runs before rename so the new contents are on disk before they replace the old file.
    ok = ok && WriteAll(fd, contents) && fault != SettingsWriteFault::Flush && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && fault != SettingsWriteFault::Rename && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

} // namespace

std::string SettingsFilePath()
{
    namespace fs = std::filesystem;
    const char* registry = std::getenv("TARNWICK_REGISTRY");
    if (registry != nullptr && registry[0] != '\0') {
        // Absolute paths are used as they are. A relative one is joined to the start directory, so
        // cfg.reg started from /home/u gives /home/u/cfg.reg.
        if (registry[0] == '/' || g_StartDirectory.empty()) return registry;
        return (fs::path(g_StartDirectory) / registry).string();
    }
    // Relative XDG paths are invalid and ignored.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/') return (fs::path(config) / "tarnwick" / "registry.reg").string();
    std::string home;
    if (const char* h = std::getenv("HOME"); h != nullptr && h[0] != '\0') {
        home = h;
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) {
        home = pw->pw_dir;
    }
    if (home.empty()) return {};
    return (fs::path(home) / ".config" / "tarnwick" / "registry.reg").string();
}

std::string SettingsKeyFilePath()
{
    std::string path = SettingsFilePath();
    if (path.empty()) return {};
    // The key sits beside the settings file, so /a/b/x.reg gives /a/b/tarnwick.key.
    return (std::filesystem::path(path).parent_path() / "tarnwick.key").string();
}

void ReadInstallSettings()
{
    CRegistryFile file(kSection);
    // With no readable file the globals keep their defaults and the directory is not changed.
    if (!OpenKey(&file, true)) return;

    std::string directory;
    if (!QueryText(file, "Install Dir", &directory)) {
        TellUser("the settings file %s has no \"Install Dir\"; the game files are looked for in %s",
                 SettingsFilePath().c_str(), g_StartDirectory.c_str());
    } else if (::chdir(directory.c_str()) != 0) {
        TellUser("cannot use the install directory %s (from %s): %s", directory.c_str(),
                 SettingsFilePath().c_str(), std::strerror(errno));
    }
    // Called after either outcome, because cached listings belong to the current directory.
    ForgetDirectoryListings();

    std::string model;
    // Without a usable "Model" the model falls back to 0.
    g_Model = QueryText(file, "Model", &model) ? ModelFromText(model) : 0;
}

void ReadSettings()
{
    CRegistryFile file(kSection);
    // Quiet, because ReadInstallSettings already told the user about the file.
    if (!OpenKey(&file)) return;

    int number;
    // Any nonzero number turns the setting on.
    if (QueryNumber(file, "FullScreen", &number)) g_FullScreen = number != 0;
    if (QueryNumber(file, "HelpMode", &number)) g_HelpMode = number != 0;
    // Only 16 selects 16-bit colour; any other number keeps 32.
    if (QueryNumber(file, "ColourDepth", &number)) g_ColourDepth32 = number != 16;
    // Depends on g_Model, which ReadInstallSettings sets, so that call must come first.
    if (g_Model != 2 && QueryNumber(file, "SoundVolume", &number)) SetSoundVolume(number);
    if (QueryNumber(file, "ProxyType", &number)) g_ProxyType = number;
    // QueryText writes only on success, so a missing value keeps the default.
    QueryText(file, "ProxyHost", &g_ProxyHost);
    if (QueryNumber(file, "ProxyPort", &number)) g_ProxyPort = number;
    QueryText(file, "ProxyUser", &g_ProxyUser);
    QueryPassword(file, &g_ProxyPass);
    QueryText(file, "RegistryHost", &g_RegistryHost);
    QueryText(file, "WebSite", &g_WebSite);
}

void SetSettingsWriteFaultForTests(SettingsWriteFault fault)
{
    s_WriteFault = fault;
}

void WriteSettings()
{
    std::string path = SettingsFilePath();
    if (path.empty()) return;
    std::string contents;
    Load loaded = LoadFile(path, &contents);
    // Covers both unreadable and oversized files, which are left as they are.
    if (loaded == Load::Failed) return; // rewriting what could not be read would lose it
    if (loaded == Load::Missing) {
        std::error_code ec;
        // Errors are ignored here; a missing directory then makes SaveFile fail when it creates
        // its temporary file.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    }

    CRegistryFile file(kSection);
    // Empty contents give no lines, so the first Set adds the section header.
    file.Parse(contents);
    auto dword = [](int v) { return RegValue::Dword(static_cast<uint32_t>(v)); };
    // Every value the program owns is set on each save; all other lines keep their text and place.
    file.Set("FullScreen", dword(g_FullScreen ? 1 : 0));
    file.Set("HelpMode", dword(g_HelpMode ? 1 : 0));
    file.Set("ColourDepth", dword(g_ColourDepth32 ? 32 : 16));
    if (g_Model != 2) file.Set("SoundVolume", dword(GetSoundVolume()));
    file.Set("ProxyType", dword(g_ProxyType));
    file.Set("ProxyPort", dword(g_ProxyPort));
    file.Set("ProxyHost", RegValue::Text(g_ProxyHost));
    file.Set("ProxyUser", RegValue::Text(g_ProxyUser));
    // No bytes (read as missing) for an empty password, and when it cannot be protected:
    // a password from before protection must not stay in the file in clear.
    std::vector<unsigned char> protectedPass;
    if (!g_ProxyPass.empty() && !ProtectText(g_ProxyPass, SettingsKeyFilePath(), &protectedPass))
        protectedPass.clear();
    file.Set("ProxyPass", RegValue::Bytes(std::move(protectedPass)));
    // A failed save is not reported here, and the old file stays.
    SaveFile(path, file.Contents());
}

void ProtectStoredPassword()
{
    std::string path = SettingsFilePath();
    std::string contents;
    // Does nothing unless the file loads in full.
    if (path.empty() || LoadFile(path, &contents) != Load::Ok) return;
    CRegistryFile file(kSection);
    file.Parse(contents);
    RegValue value;
    // A password that is absent, already protected or malformed is left alone.
    if (!file.Get("ProxyPass", &value) || value.type != RegType::Text) return;
    std::vector<unsigned char> protectedPass;
    if (!ProtectText(value.text, SettingsKeyFilePath(), &protectedPass)) {
        // Dropping the only copy of the password would lose it; it stays until it can be protected.
        TellUser("cannot protect the plain-text \"ProxyPass\" in %s", path.c_str());
        return;
    }
    // Set replaces the plain text line in place, so the clear copy leaves the file once the save
    // succeeds.
    file.Set("ProxyPass", RegValue::Bytes(std::move(protectedPass)));
    if (!SaveFile(path, file.Contents()))
        TellUser("cannot write the settings file %s: %s", path.c_str(), std::strerror(errno));
}
