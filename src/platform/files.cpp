/*
 * Maps the program's relative file names onto paths under g_BaseDir and reaches two stores with
 * them: resource files, which LoadWholeFile, ArchiveFileExists and ArchiveFileSize look up through
 * g_WadArchive, and data files, which are opened from disk with stdio after ResolvePath.
 * ArchiveFileSize checks a loose file with OpenLooseFile before it asks the archive. LoadWholeFile
 * remembers one successful result in g_LastLoadedName, g_LastLoadedData and g_LastLoadedSize, so
 * loading the same name again skips the archive. Calls that may create or rename files on disk
 * then drop cached directory listings through ForgetDirectoryListings.
 */
#include "platform/files.h"

#include "platform/paths.h"
#include "platform/trace.h"
#include "platform/wad_archive.h"

#include <sys/stat.h>

#include <climits>
#include <cstring>
#include <string>

namespace {

std::string WithBase(const char* name)
{
    // The two parts are joined as they stand, with no separator added, so any separator has to
    // come from g_BaseDir itself.
    return std::string(g_BaseDir) + name;
}

} // namespace

void OpenWad(const char* directory, const char* baseName)
{
    g_WadArchive.Open(directory, baseName);
}

void CloseWad()
{
    g_WadArchive.Close();
}

const unsigned char* LoadWholeFile(const char* name, size_t* size)
{
    const std::string path = WithBase(name);
    // A hit needs data to be remembered and the whole prefixed path to match. It hands back the
    // same pointer without asking the archive again.
    if (g_LastLoadedData != nullptr && path == g_LastLoadedName) {
        if (size != nullptr) *size = g_LastLoadedSize;
        return g_LastLoadedData;
    }
    size_t length = 0;
    const unsigned char* data = g_WadArchive.ReadFile(path.c_str(), &length);
    if (size != nullptr) *size = length;
    // A failure leaves the remembered entry as it was, so the last good load can still be served.
    if (data == nullptr) {
        ReportError("Could not open file %s", path.c_str());
        return nullptr;
    }
    // A name too long to remember is simply read again next time.
    if (path.size() < sizeof g_LastLoadedName) {
        // Copying size() + 1 bytes takes the terminator too, which is why the test above is a
        // strict <.
        std::memcpy(g_LastLoadedName, path.c_str(), path.size() + 1);
        g_LastLoadedData = data;
        g_LastLoadedSize = length;
    }
    return data;
}

bool ArchiveFileExists(const char* name)
{
    return g_WadArchive.Exists(WithBase(name).c_str());
}

int ArchiveFileSize(const char* name)
{
    const std::string path = WithBase(name);
    uint64_t size = 0;
    // A loose file wins over an archive entry of the same name. Sizes beyond INT_MAX, such as a 3
    // GiB file, come back as INT_MAX.
    if (FILE* f = OpenLooseFile(path, &size)) {
        std::fclose(f);
        return size > INT_MAX ? INT_MAX : static_cast<int>(size);
    }
    const int index = g_WadArchive.Find(path.c_str());
    // An unknown name gives 0, the same answer as an empty file.
    if (index < 0) return 0;
    const uint32_t entrySize = g_WadArchive.Entry(index).uncompressedSize;
    return entrySize > INT_MAX ? INT_MAX : static_cast<int>(entrySize);
}

bool FindImageFile(const char* baseName, char* extension)
{
    // The first extension that exists wins, so with both X.BMP and X.TGA present the answer is
    // ".BMP". The copy is four characters plus the terminator.
    static const char* const extensions[] = {".BMP", ".JPG", ".TGA"};
    for (const char* ext : extensions) {
        if (ArchiveFileExists((std::string(baseName) + ext).c_str())) {
            std::strcpy(extension, ext);
            return true;
        }
    }
    return false;
}

FILE* OpenDataFile(const char* name, const char* mode)
{
    const std::string path = WithBase(name);
    // Text and binary modes are the same here; "t" is dropped rather than passed on.
    std::string stdioMode;
    // For example, "rt" becomes "r" and "r+t" becomes "r+".
    for (const char* m = mode; *m != '\0'; ++m)
        if (*m != 't') stdioMode += *m;
    FILE* f = std::fopen(ResolvePath(path).c_str(), stdioMode.c_str());
    // A writing, appending or updating mode may create the file, so cached directory listings are
    // dropped. A read-only open leaves them.
    if (f != nullptr && stdioMode.find_first_of("wa+") != std::string::npos) ForgetDirectoryListings();
    if (f != nullptr) {
        // A directory opens for reading here, but is no data file.
        struct stat st;
        if (::fstat(fileno(f), &st) != 0 || S_ISDIR(st.st_mode)) {
            std::fclose(f);
            f = nullptr;
        }
    }
    // Every failure is reported here once, including the rejected directory.
    if (f == nullptr) ReportError("Could not open file %s", path.c_str());
    return f;
}

bool DataFileExists(const char* name)
{
    uint64_t size = 0;
    // Only the disk is asked, so a name that exists only inside the WAD archive counts as absent.
    FILE* f = OpenLooseFile(WithBase(name), &size);
    if (f == nullptr) return false;
    std::fclose(f);
    return true;
}

long DataFileLength(FILE* file)
{
    if (file == nullptr) return 0;
    const long position = std::ftell(file);
    // A null file, an unreadable position or a failed seek all give 0. The old position is
    // restored only after the seek to the end has worked.
    if (position < 0 || std::fseek(file, 0, SEEK_END) != 0) return 0;
    const long length = std::ftell(file);
    std::fseek(file, position, SEEK_SET);
    return length < 0 ? 0 : length;
}

void CloseDataFile(FILE* file)
{
    if (file != nullptr) std::fclose(file);
}

bool ReadDataFileText(const char* name, std::string& text)
{
    text.clear();
    // Checking first lets a missing file return false quietly, without OpenDataFile's error
    // report.
    if (!DataFileExists(name)) return false;
    FILE* file = OpenDataFile(name, "rb");
    if (file == nullptr) return false;
    char chunk[4096];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, got);
    CloseDataFile(file);
    return true;
}

bool ReplaceDataFile(const char* name, const std::string& contents)
{
    const std::string target = ResolvePath(WithBase(name));
    const std::string temp = target + ".new";
    FILE* file = std::fopen(temp.c_str(), "wb");
    if (file == nullptr) {
        ReportError("Could not open file %s", temp.c_str());
        return false;
    }
    bool ok = std::fwrite(contents.data(), 1, contents.size(), file) == contents.size();
    // fflush and fclose are called before "&& ok" is tested, so both run even after a short write
    // and the handle is always released.
    ok = std::fflush(file) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    // The rename happens only when the temporary file was fully written, flushed and closed, so
    // the target is replaced in one step.
    ok = ok && std::rename(temp.c_str(), target.c_str()) == 0;
    // Listings are dropped whether or not the write worked, because the temporary file was created
    // in either case.
    ForgetDirectoryListings();
    if (!ok) {
        // Only the leftover temporary file is deleted. The target was never written to.
        std::remove(temp.c_str());
        ReportError("Could not write file %s", target.c_str());
    }
    return ok;
}
