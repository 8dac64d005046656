#include "zip_archive.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "bounded_input.h"
#include "bytes.h"
#include "nav_db.h"
#include "page_template.h"
#include "stdio_file.h"

namespace {

constexpr uint32_t kEndSignature = 0x504B0506;
constexpr uint32_t kCentralSignature = 0x504B0102;
constexpr uint32_t kLocalSignature = 0x504B0304;
constexpr size_t kEndSize = 22, kCentralSize = 46, kLocalSize = 30;

}  // namespace

ZipArchive::ZipArchive(const char* path) {
  if (path) {
    path_ = path;
    hasPath_ = true;
  }
}

ZipArchive::~ZipArchive() {
  closeStream();
  clearMember();
}

void ZipArchive::clearMember() {
  std::free(data_);
  data_ = nullptr;
  size_ = 0;
  localHeaderOffset_ = 0;
  dataOffset_ = 0;
}

void ZipArchive::closeStream() {
  if (stream_) std::fclose(stream_);
  stream_ = nullptr;
}

int ZipArchive::open() {
  closeStream();
  if (!hasPath_ || path_.empty()) return NoPath;
  // Only a regular file is an archive: a pipe would be waited on, a device
  // read without end.
  if (platform::openRegularInput(path_, &stream_) != platform::InputOpen::Ok) return CannotOpen;
  if (std::fseek(stream_, 0, SEEK_END) != 0) {
    closeStream();
    return CannotOpen;
  }
  long end = std::ftell(stream_);
  fileLength_ = end < 0 ? 0 : uint64_t(end);
  // The end record sits at the end, after at most a comment: read the tail in
  // blocks and search each block backwards.
  const size_t kBlock = 8192;
  std::vector<unsigned char> block(kBlock + kEndSize);
  uint64_t blockEnd = fileLength_;
  while (blockEnd >= kEndSize) {
    uint64_t blockStart = blockEnd > kBlock + kEndSize ? blockEnd - kBlock - kEndSize : 0;
    size_t n = size_t(blockEnd - blockStart);
    if (std::fseek(stream_, long(blockStart), SEEK_SET) != 0 ||
        std::fread(block.data(), 1, n, stream_) != n)
      break;
    for (size_t i = n - kEndSize + 1; i-- > 0;) {
      if (readUInt32BE(block.data() + i) == kEndSignature) {
        centralDirectoryOffset_ = bytes::rd32(block.data() + i + 16);
        return Ok;
      }
    }
    if (blockStart == 0) break;
    blockEnd = blockStart + kEndSize - 1;  // overlap so no record straddles blocks unseen
  }
  closeStream();
  return NoDirectory;
}

template <typename Visit>
int ZipArchive::walkDirectory(Visit visit) {
  uint64_t offset = centralDirectoryOffset_;
  if (offset >= fileLength_ || std::fseek(stream_, long(offset), SEEK_SET) != 0) return NoMember;
  // The directory is read through a window that slides over it: a look-up in
  // a large archive touches a small buffer, not a copy of its whole directory.
  const size_t kWindow = 64 * 1024;
  std::vector<unsigned char> window(kWindow);
  uint64_t unread = fileLength_ - offset;
  size_t have = 0, at = 0;
  // Makes window[at, at + need) hold directory bytes; false at the file's end.
  auto fill = [&](size_t need) -> bool {
    if (have - at >= need) return true;
    std::memmove(window.data(), window.data() + at, have - at);
    have -= at;
    at = 0;
    if (need > window.size()) window.resize(need);
    size_t want = size_t(std::min<uint64_t>(window.size() - have, unread));
    size_t got = want ? std::fread(window.data() + have, 1, want, stream_) : 0;
    have += got;
    unread -= got;
    return have >= need;
  };
  std::string name;
  while (fill(kCentralSize)) {
    const unsigned char* e = window.data() + at;
    if (readUInt32BE(e) != kCentralSignature) return NoMember;
    size_t nameLength = bytes::rd16(e + 28), extraLength = bytes::rd16(e + 30), commentLength = bytes::rd16(e + 32);
    size_t total = kCentralSize + nameLength + extraLength + commentLength;
    if (!fill(total)) return NoMember;
    e = window.data() + at;  // the window may have moved
    name.assign(reinterpret_cast<const char*>(e + kCentralSize), nameLength);
    int r = visit(name, e);
    if (r >= 0) return r;
    at += total;
  }
  return NoMember;
}

int ZipArchive::readLocal(uint32_t localHeaderOffset, uint32_t centralSize) {
  unsigned char h[kLocalSize];
  if (!bytes::fits(localHeaderOffset, kLocalSize, fileLength_)) return Unreadable;
  if (std::fseek(stream_, long(localHeaderOffset), SEEK_SET) != 0 ||
      std::fread(h, 1, kLocalSize, stream_) != kLocalSize)
    return Unreadable;
  if (readUInt32BE(h) != kLocalSignature) return Unreadable;
  // Nothing is inflated: a compressed member's bytes are not its text.
  if (bytes::rd16(h + 8) != 0) return Unreadable;
  uint32_t size = bytes::rd32(h + 22);
  // Written with a trailing data descriptor, the local header carries no size.
  if ((bytes::rd16(h + 6) & 0x8) && size == 0) size = centralSize;
  uint64_t dataOffset = uint64_t(localHeaderOffset) + kLocalSize + bytes::rd16(h + 26) + bytes::rd16(h + 28);
  if (!bytes::fits(dataOffset, size, fileLength_)) return Unreadable;
  char* data = static_cast<char*>(std::malloc(size_t(size) + 1));
  if (!data) return Unreadable;
  if (std::fseek(stream_, long(dataOffset), SEEK_SET) != 0 ||
      std::fread(data, 1, size, stream_) != size) {
    std::free(data);
    return Unreadable;
  }
  data[size] = 0;
  clearMember();
  data_ = data;
  size_ = size;
  localHeaderOffset_ = localHeaderOffset;
  dataOffset_ = dataOffset;
  return Ok;
}

int ZipArchive::lookup(const char* name, bool checkOnly) {
  int r = open();
  if (r != Ok) return r;
  std::string wanted = name ? name : "";
  for (char& c : wanted) c = c == '\\' ? '/' : asciiLower(c);
  r = walkDirectory([&](const std::string& entryName, const unsigned char* e) -> int {
    if (bytes::rd32(e + 20) == 0 || entryName.size() != wanted.size()) return -1;
    for (size_t i = 0; i < wanted.size(); ++i)
      if (asciiLower(entryName[i]) != wanted[i]) return -1;
    if (checkOnly) return MemberExists;
    return readLocal(bytes::rd32(e + 42), bytes::rd32(e + 24));
  });
  closeStream();
  return r;
}

int ZipArchive::contains(const char* name) {
  clearMember();
  return lookup(name, true);
}

bool ZipArchive::exists() const {
  return stream_ != nullptr || (hasPath_ && fileExists(path_.c_str()));
}

int ZipArchive::readMember(const char* name, PageTemplate& page, bool keepName) {
  std::string n = name ? name : "";
  for (char& c : n)
    if (c == '\\') c = '/';
  int r = lookup(n.c_str(), false);
  if (r == Ok) {
    char* data = data_;
    size_t size = size_;
    data_ = nullptr;  // the template owns the bytes now
    page.setText(data, size ? size : std::strlen(data), true);
    page.hasName = keepName;
    page.name = keepName ? n : std::string();
  }
  page.result = r;
  return r;
}

std::vector<std::string> ZipArchive::listMembers(const char* pattern) {
  std::vector<std::string> result;
  TextString p(pattern ? pattern : "");
  p.replace("*.*", "*");
  p.replace("\\", "/");
  size_t fixedPart = std::strcspn(p.c_str(), "*?");
  if (open() != Ok) return result;
  walkDirectory([&](const std::string& entryName, const unsigned char*) -> int {
    std::string lower = entryName;
    for (char& c : lower) c = asciiLower(c);
    if (lower.size() >= fixedPart && lower.find('\0') == std::string::npos &&
        wildcardMatch(lower.c_str(), p.c_str(), '*', '?'))
      result.push_back(std::move(lower));
    return -1;
  });
  closeStream();
  return result;
}
