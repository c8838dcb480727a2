#pragma once
#include <cstddef>
#include <cstdio>

// Resource files: loose files first, then the WAD archive.
void OpenWad(const char* directory, const char* baseName);
void CloseWad();
// The bytes belong to the archive and stay valid until the next call with another name.
// When size is given it receives the number of bytes.
const unsigned char* LoadWholeFile(const char* name, size_t* size = nullptr);
bool ArchiveFileExists(const char* name);
int ArchiveFileSize(const char* name);
bool FindImageFile(const char* baseName, char* extension);

// Plain data files on disk.
FILE* OpenDataFile(const char* name, const char* mode);
bool DataFileExists(const char* name);
long DataFileLength(FILE* file);
void CloseDataFile(FILE* file);
