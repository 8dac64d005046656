// The generator's file streams: each remembers its file's name and turns every
// failure into a numbered condition naming the file.
#pragma once

#include <cstddef>
#include <string>

#include "astring.h"
#include "gentypes.h"

class OutputFile;
using OutputManip = OutputFile& (*)(OutputFile&);

inline constexpr int kModeInput = 1;
inline constexpr int kModeOutput = 2;  // creates or truncates

class OutputFile {
 public:
  OutputFile() = default;
  explicit OutputFile(const AString& name) { open(name, kModeOutput, 0); }
  ~OutputFile();  // closes with the check; a failure is reported, never thrown
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Keeps the name and opens for output, creating missing directories.
  void open(const AString& name, int mode, int protection);
  void close();
  bool isOpen() const { return fd_ >= 0; }
  bool fail() const { return failed_; }
  // No error state (an unopened stream has none either).
  bool good() const { return !failed_; }
  const AString& name() const { return name_; }

  OutputFile& operator<<(const char* text);
  OutputFile& operator<<(const AString& text) { return write(text.c_str(), text.length()); }
  OutputFile& operator<<(char c) { return write(&c, 1); }
  OutputFile& operator<<(unsigned char c) { return write(reinterpret_cast<const char*>(&c), 1); }
  OutputFile& operator<<(int v);
  OutputFile& operator<<(unsigned long v);
  OutputFile& operator<<(OutputManip m) { return m(*this); }

  // Writes bytes (buffered); a failure is message 60.
  OutputFile& write(const char* data, size_t length);
  // Hands the buffered bytes to the system; a failure is message 60.
  void flushChecked();
  // Unchecked flush.
  void flush();
  // Whether every end of line hands the line to the system at once: the
  // trace stream is, so that a run that stops short leaves its last lines.
  void setFlushEachLine(bool on) { flushEachLine_ = on; }
  bool flushEachLine() const { return flushEachLine_; }
  // Bytes written so far (unchecked position query).
  long tell() const { return written_ + static_cast<long>(buffer_.size()); }

 private:
  bool drain(int* error);

  int fd_ = -1;
  bool failed_ = false;
  bool flushEachLine_ = false;
  AString name_;
  std::string buffer_;
  long written_ = 0;
};

// End of line: kept in the buffer, which is handed to the system when it is
// full, at a flush and at close (and at once on a stream that flushes each
// line). And flush.
OutputFile& yendl(OutputFile& f);
OutputFile& yflush(OutputFile& f);

// The longest line the generator reads from a template or control file.
inline constexpr size_t kMaxInputLineBytes = 64 * 1024;

// An input file: opening requires a regular file (anything else stops the run
// with a message naming the file, before a byte is read).
class InputFile {
 public:
  InputFile() = default;
  explicit InputFile(const AString& name) { open(name, kModeInput, 0); }
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  void open(const AString& name, int mode, int protection);
  void close();
  bool isOpen() const { return fd_ >= 0; }
  bool eof() const { return eof_; }
  const AString& name() const { return name_; }

  // Formatted reads: blanks are skipped, then a word or a decimal number is
  // read. A word goes to a caller's buffer of `size` bytes and is cut to fit.
  InputFile& readWord(char* buffer, size_t size);
  InputFile& operator>>(int& value);
  InputFile& operator>>(long& value);

  // Reads up to 256 bytes into the string (up to a zero byte among them).
  void doRead(AString& text);
  // Reads one line (without its delimiter) into the buffer of `size` bytes;
  // false at the end of the file.
  bool doGetline(char* buffer, int size, char delimiter = '\n');
  // Reads one whole line without its LF (and a CR before it); false at the end
  // of the file when no byte was left. A line longer than kMaxInputLineBytes
  // stops the run with a message naming the file and the line.
  bool readLine(std::string& line);

 private:
  int nextByte(int* error);
  int peekByte(int* error);
  bool readToken(std::string& token);
  [[noreturn]] void lineTooLong();

  int fd_ = -1;
  bool eof_ = false;
  long lines_ = 0;  // lines read by readLine
  AString name_;
  char buf_[4096];
  size_t pos_ = 0, len_ = 0;
};

ABoolean findFile(const AString& name, const AString& directory, AString& result);
ABoolean findFileNoCnd(const AString& name, const AString& directory, AString& result);
ABoolean makeDirectory(const AString& path);

// What tells that a file on disk was replaced or rewritten, without reading
// it: device, file number, size and modification time.
struct FileIdentity {
  unsigned long long device = 0;
  unsigned long long inode = 0;
  long long size = 0;
  long long modifiedSeconds = 0;
  long long modifiedNanoseconds = 0;
  bool operator==(const FileIdentity&) const = default;
};
// False when the path names no regular file.
bool fileIdentity(const std::string& path, FileIdentity& id);

// A path as the system receives it ("\" or "/") in the form the system calls take.
std::string systemPath(const AString& path);
