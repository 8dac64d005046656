// Single members of a component archive, looked up by name without unpacking
// the archive. Only stored (uncompressed) members can be read.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "text_string.h"

class PageTemplate;

class ZipArchive {
public:
  enum Result {
    Ok = 0, NoPath = 1, CannotOpen = 2, NoDirectory = 3, NoMember = 4, Unreadable = 5,
    MemberExists = 213
  };
  explicit ZipArchive(const char* path);
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  int open();
  int lookup(const char* name, bool checkOnly);
  int contains(const char* name);
  bool exists() const;
  int readMember(const char* name, PageTemplate& page, bool keepName);
  // The names of the members that match the pattern ("*", "?"; either
  // separator), lower-cased, in directory order. A name may hold blanks.
  std::vector<std::string> listMembers(const char* pattern);

  // The member record of the last lookup.
  uint32_t memberSize() const { return size_; }
  const char* memberData() const { return data_; }
  uint32_t centralDirectoryOffset() const { return centralDirectoryOffset_; }

private:
  void clearMember();
  void closeStream();
  // Walks the central directory; visit(name, entry) answers true to stop.
  template <typename Visit>
  int walkDirectory(Visit visit);
  int readLocal(uint32_t localHeaderOffset, uint32_t centralSize);

  std::string path_;
  bool hasPath_ = false;
  FILE* stream_ = nullptr;
  uint64_t fileLength_ = 0;
  uint32_t centralDirectoryOffset_ = 0;
  uint32_t size_ = 0;
  char* data_ = nullptr;
  uint32_t localHeaderOffset_ = 0;
  uint64_t dataOffset_ = 0;
};
