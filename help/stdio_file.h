// One small stream class over a C-library stream, and the file helpers of the
// help tools (copy, existence, directories, wildcard names, byte order).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class StdioFile {
public:
  enum State : uint8_t { Open = 0, OpenFailed = 1, NotOpened = 2, Closed = 3 };

  StdioFile();
  StdioFile(const char* path, const char* mode, int timeoutSeconds);
  explicit StdioFile(FILE* stream);  // wraps an open stream; not closed by us
  virtual ~StdioFile();
  StdioFile(const StdioFile&) = delete;
  StdioFile& operator=(const StdioFile&) = delete;

  virtual bool open(const char* path, const char* mode);
  virtual long tell();
  virtual long size();
  virtual bool reopen(const char* path, const char* mode);
  virtual void close();
  virtual void closeAndForget();
  virtual void flush();
  virtual size_t read(void* buffer, size_t size, size_t count);
  virtual bool isStandardStream() const;
  virtual size_t write(const void* buffer, size_t size, size_t count);
  virtual int seek(long offset, int whence);
  virtual int openWithRetry(const char* path, const char* mode, int timeoutSeconds);
  virtual bool exists() const;

  bool isOpen() const { return state_ == Open; }
  uint8_t state() const { return state_; }
  int lastError() const { return lastError_; }
  const std::string& name() const { return name_; }
  FILE* stream() const { return stream_; }

private:
  FILE* stream_ = nullptr;
  int lastError_ = 0;
  uint8_t state_ = NotOpened;
  bool ownsStream_ = true;
  std::string name_;
};

bool fileExists(const char* path);
int copyFile(const char* source, const char* target);
int makeDirectory(const char* path);
int changeDirectory(const char* path);
bool wildcardMatch(const char* name, const char* pattern, char anyRun, char anyOne);
uint32_t readUInt32BE(const unsigned char* bytes);
int32_t readIntLE(const unsigned char* bytes, int width);
long findInCString(const char* text, long start, const char* needle);
long findLastInCString(const char* text, const char* needle);

// A directory's files and subdirectories that match a pattern, sorted (files
// first, then by lower-cased name), optionally with some levels below it.
struct DirectoryEntry {
  int kind = 1;  // 1 file, 2 directory
  std::string name;
  std::string prefix;  // path relative to the listed directory; empty at the top level
  uint64_t size = 0;
  uint32_t created = 0, modified = 0;
};

class DirectoryList {
public:
  DirectoryList(const char* directory, const char* pattern, int kind, int depth,
                bool includeAll);
  ~DirectoryList() = default;

  void resetCursors();
  char* nextFileName(bool advance);       // malloc'd copy, caller frees; nullptr at the end
  char* nextDirectoryName(bool advance);  // the same for directories
  int fileCount() const { return files_; }
  int directoryCount() const { return directories_; }
  int entryCount() const { return int(entries_.size()); }
  const std::vector<DirectoryEntry>& entries() const { return entries_; }
  int removeAll(bool removeDirectory);

private:
  void build(const std::string& directory, const std::string& pattern, int kind, int depth,
             bool includeAll, const std::string& prefix);
  std::vector<DirectoryEntry> entries_;
  size_t allCursor_ = 0, fileCursor_ = 0, directoryCursor_ = 0;
  std::string directory_;
  int files_ = 0, directories_ = 0;
};

// The process-wide scan behind DirectoryList: one scan at a time.
const DirectoryEntry* findFirstFile(const char* pattern);
const DirectoryEntry* findNextFile();
void findClose();
