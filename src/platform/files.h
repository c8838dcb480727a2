#pragma once
// File access by the program's own names ("Fonts\Arial.tga"): resource files come from a
// loose file on disk or else from the WAD archive; data files come from disk only. Names are
// resolved when opened (platform/paths.h) and prefixed with g_BaseDir.
#include <cstddef>
#include <cstdio>
#include <string>

// Resource files: loose files first, then the WAD archive.
void OpenWad(const char* directory, const char* baseName);
// Closes every part file; the entries stay known but can no longer be read.
void CloseWad();
// The whole file, or null (reported as "Could not open file %s"). The bytes belong to the
// archive and stay valid until the next call with another name; a zero byte follows them.
// When size is given it receives the number of bytes (0 on failure).
const unsigned char* LoadWholeFile(const char* name, size_t* size = nullptr);
bool ArchiveFileExists(const char* name);
// The loose file's size, else the size of the archive entry, else 0.
int ArchiveFileSize(const char* name);
// Tries baseName with ".BMP", ".JPG", ".TGA" in that order; on success copies the extension
// found, with its dot, into extension (room for 5 characters).
bool FindImageFile(const char* baseName, char* extension);

// Plain data files on disk.
FILE* OpenDataFile(const char* name, const char* mode);
bool DataFileExists(const char* name);
// The file's length; the read position is left where it was.
long DataFileLength(FILE* file);
void CloseDataFile(FILE* file);
// The whole file's bytes; false when there is none or it cannot be opened (text is then
// empty).
bool ReadDataFileText(const char* name, std::string& text);
// Writes the whole file beside the named one and renames it into place, so the named file
// is either the old one or the whole new one; false (and the old file kept) on failure.
bool ReplaceDataFile(const char* name, const std::string& contents);
