// Growable byte buffers, line streams over C stream files, and the device table.
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "bounded_input.h"
#include "cmn_internal.h"

namespace {

constexpr uint32_t kBlobStep = 4096;

// Rounds up to whole steps: 0 stays 0, 1 and 4096 give 4096, 4097 gives 8192.
uint32_t roundUp(uint64_t n) { return static_cast<uint32_t>((n + kBlobStep - 1) / kBlobStep * kBlobStep); }

uint32_t blobLength(const ValBlob* b) { return b->start == nullptr ? 0 : static_cast<uint32_t>(b->end - b->start); }

const CmnDeviceRow kDevices[] = {
#include "devices.inc"
};
constexpr size_t kDeviceRows = sizeof(kDevices) / sizeof(kDevices[0]);

bool isLead(uint8_t b) { return NLS_IsChrDBCS12(cmn::nlsVars(), reinterpret_cast<const char*>(&b)) != 0; }

// EIO stands in when errno is still 0, so a failure never comes back as 0, the success code. The
// callers clear errno before they touch the stream, or an old error would be reported.
uint32_t streamError() { return errno != 0 ? static_cast<uint32_t>(errno) : static_cast<uint32_t>(EIO); }

}  // namespace

extern "C" {

// --- blobs ---------------------------------------------------------------------

uint32_t ValCreateBlob(ValBlob** out) {
  if (out == nullptr) return 8;
  *out = static_cast<ValBlob*>(CmnMalloc(sizeof(ValBlob)));
  return *out == nullptr ? 8 : 0;
}

// Takes over an existing area without copying it. The capacity is assumed to be the length rounded
// up, so the area must really be that large: for 5000 bytes the blob counts 8192 with 3192 free,
// and ValAddToBlob fills those without a new allocation. The area must also come from CmnMalloc,
// since later calls may resize or free it.
uint32_t ValRecreateBlob(ValBlob** out, char* area, uint32_t length) {
  if (out == nullptr) return 8;
  ValBlob* b = static_cast<ValBlob*>(CmnMalloc(sizeof(ValBlob)));
  *out = b;
  if (b == nullptr) return 8;
  b->start = area;
  b->end = area + length;
  b->capacity = roundUp(length);
  b->free = b->capacity - length;
  return 0;
}

uint32_t ValAddToBlob(ValBlob* blob, const void* bytes, uint32_t count) {
  if (blob == nullptr) return 8;
  if (count == 0) return 0;
  // Taken before the area can move, because the old end pointer means nothing in a new block.
  uint32_t length = blobLength(blob);
  if (blob->free < count) {
    // The area grows in steps of 4096 to just hold the new bytes. When that
    // fails the blob keeps its old area and content.
    uint64_t want = roundUp(uint64_t{length} + count);
    if (want > UINT32_MAX) return 8;
    char* area = static_cast<char*>(blob->start == nullptr ? CmnMalloc(static_cast<uint32_t>(want))
                                                           : cmn::reallocate(blob->start, static_cast<uint32_t>(want)));
    if (area == nullptr) return 8;
    blob->start = area;
    blob->end = area + length;
    blob->capacity = static_cast<uint32_t>(want);
    blob->free = blob->capacity - length;
  }
  std::memcpy(blob->end, bytes, count);
  blob->end += count;
  blob->free -= count;
  return 0;
}

uint32_t ValAddStrToBlob(ValBlob* blob, const char* text) {
  if (text == nullptr) return 0;
  return ValAddToBlob(blob, text, static_cast<uint32_t>(std::strlen(text)));
}

// Cuts bytes off the end; a count beyond the length empties the blob. The area shrinks with it:
// 5000 bytes less 1000 leaves 4000, so the capacity falls from 8192 to 4096 with 96 free. At
// length 0 the area is freed, and the next ValAddToBlob allocates a new one.
uint32_t ValShortenBlob(ValBlob* blob, uint32_t count) {
  if (blob == nullptr) return 8;
  uint32_t length = blobLength(blob);
  uint32_t newLength = length - (count < length ? count : length);
  uint32_t newCapacity = roundUp(newLength);
  if (newCapacity != blob->capacity && blob->start != nullptr) {
    if (newCapacity == 0) {
      CmnFree(blob->start);
      blob->start = nullptr;
      blob->capacity = 0;
    } else {
      // A smaller area that cannot be had leaves the larger one in place.
      char* area = static_cast<char*>(cmn::reallocate(blob->start, newCapacity));
      if (area != nullptr) {
        blob->start = area;
        blob->capacity = newCapacity;
      }
    }
  }
  // Set from the area actually held, which may have moved, gone, or stayed large after a failed
  // shrink, so end and free agree with it in each case.
  blob->end = blob->start == nullptr ? nullptr : blob->start + newLength;
  blob->free = blob->capacity - newLength;
  return 0;
}

uint32_t ValBlobSize(const ValBlob* blob) { return blob == nullptr ? 0 : blobLength(blob); }

char* ValBlobContents(const ValBlob* blob) { return blob == nullptr ? nullptr : blob->start; }

// Frees the header only. The byte area lives on, so the caller fetches it with ValBlobContents
// beforehand and releases it later with ValFreeExBlobContents.
uint32_t ValFreeBlobWrapper(ValBlob* blob) {
  if (blob == nullptr) return 0;
  blob->start = nullptr;
  blob->end = nullptr;
  CmnFree(blob);
  return 0;
}

uint32_t ValFreeExBlobContents(char* area) {
  CmnFree(area);
  return 0;
}

// --- line streams ----------------------------------------------------------------

ValStream* valfopen(const char* name, const char* mode) {
  if (name == nullptr || mode == nullptr) return nullptr;
  auto* s = static_cast<ValStream*>(CmnMalloc(sizeof(ValStream)));
  if (s == nullptr) return nullptr;
  // A stream opened to be read is a regular file: opening a pipe would wait
  // for its writer, a device would be read without end, a folder gives no
  // lines.
  if (mode[0] == 'r' && std::strchr(mode, '+') == nullptr) {
    int fd = -1;
    s->file = nullptr;
    if (platform::openRegularInputFd(name, &fd) == platform::InputOpen::Ok) {
      s->file = ::fdopen(fd, mode);
      // A failed fdopen does not take over the descriptor, so it has to be closed here.
      if (s->file == nullptr) ::close(fd);
    }
  } else {
    s->file = std::fopen(name, mode);
  }
  if (s->file == nullptr) {
    CmnFree(s);
    return nullptr;
  }
  // Bit 1 turns on the double-byte handling in valfgets. It is fixed at opening, so a later change
  // of fDbcs does not switch a stream that is already open.
  s->flags = cmn::nlsVars()->fDbcs != 0 ? 1 : 0;
  return s;
}

// Wraps a FILE that the caller opened; the second argument is ignored. valfdclose drops the
// wrapper and leaves the FILE open, while valfclos closes both.
ValStream* valfdopen(FILE* stream, uint32_t) {
  if (stream == nullptr) return nullptr;
  auto* s = static_cast<ValStream*>(CmnMalloc(sizeof(ValStream)));
  if (s == nullptr) return nullptr;
  s->file = stream;
  s->flags = cmn::nlsVars()->fDbcs != 0 ? 1 : 0;
  return s;
}

uint32_t valfclos(ValStream* stream) {
  if (stream == nullptr) return 0;
  if (stream->file != nullptr) std::fclose(stream->file);
  CmnFree(stream);
  return 0;
}

uint32_t valfdclose(ValStream* stream) {
  CmnFree(stream);
  return 0;
}

uint32_t valfread(void* buffer, uint32_t size, uint32_t count, ValStream* stream) {
  if (stream == nullptr || stream->file == nullptr || buffer == nullptr) return 0;
  return static_cast<uint32_t>(std::fread(buffer, size, count, stream->file));
}

// The buffer goes out as a single item, so 1 means all of it was accepted; a partial write and a
// size of 0 both give 0.
uint32_t valfwrit(const void* buffer, uint32_t size, ValStream* stream) {
  if (stream == nullptr || stream->file == nullptr || buffer == nullptr) return 0;
  return std::fwrite(buffer, size, 1, stream->file) == 1 ? 1 : 0;
}

// Reads up to and including a newline, or until the buffer is full or the file ends; at the end of
// the file the result is 0 with a length of 0. The kind tells how the piece ends: 2 on a lead
// byte, 3 on the second byte of a character, otherwise 1.
uint32_t valfgets(ValStream* stream, char* buffer, uint32_t size, uint32_t* length, uint32_t* kind) {
  if (kind != nullptr) *kind = 1;
  if (length != nullptr) *length = 0;
  if (stream == nullptr || stream->file == nullptr) return EBADF;
  if (size == 0) return 0;
  FILE* f = stream->file;
  bool aware = (stream->flags & 1) != 0;
  bool nextIsSecond = aware && (stream->flags & 2) != 0;  // the previous call ended on a lead byte
  // A size of 1 stores one byte without an ending zero; a larger buffer keeps its last position
  // for the zero.
  uint32_t max = size == 1 ? 1 : size - 1;
  uint32_t n = 0;
  bool lastLead = false, lastSecond = false;
  errno = 0;
  // The stream is locked once for the line, not once for every byte.
  flockfile(f);
  while (n < max) {
    int c = getc_unlocked(f);
    if (c == EOF) break;
    if (c == 0x1A) {
      // The end-of-file mark as the file's last byte ends the line unstored.
      int after = getc_unlocked(f);
      if (after == EOF) break;
      std::ungetc(after, f);
    }
    bool second = nextIsSecond;
    // The byte after a lead byte is a second byte whatever its value, so it is not tested as a
    // lead again.
    bool lead = aware && !second && isLead(static_cast<uint8_t>(c));
    if (lead && n == max - 1 && size > 1) {
      std::ungetc(c, f);  // never split a character between two calls
      break;
    }
    buffer[n++] = static_cast<char>(c);
    lastLead = lead;
    lastSecond = second;
    nextIsSecond = lead;
    // A 0x0A that is the second half of a character does not end the line.
    if (c == '\n' && !second) break;
  }
  const bool failed = ferror_unlocked(f) != 0;
  funlockfile(f);
  if (size > 1) buffer[n] = 0;
  if (length != nullptr) *length = n;
  if (aware) {
    // Bit 2 carries a half character to the next call. With a size of 1, the first call stores the
    // lead byte, reports 2 and sets the bit; the next one sees it, reports 3 and leaves it clear.
    stream->flags &= ~2u;
    if (n > 0 && lastLead) {
      if (kind != nullptr) *kind = 2;
      stream->flags |= 2u;
    } else if (n > 0 && lastSecond) {
      if (kind != nullptr) *kind = 3;
    }
  }
  if (failed) return streamError();
  return 0;
}

// Writes nothing to the file: the byte is pushed back and is the next one read. The C library
// guarantees room for only one such byte between reads.
uint32_t valfputs(ValStream* stream, uint32_t byte) {
  if (stream == nullptr || stream->file == nullptr) return EBADF;
  errno = 0;
  if (std::ungetc(static_cast<int>(byte & 0xFF), stream->file) == EOF) return streamError();
  return 0;
}

// --- device table -------------------------------------------------------------------

const CmnDeviceRow* CmnDeviceQueryRow(uint32_t code) {
  for (const CmnDeviceRow& row : kDevices)
    if (row.code == code) return &row;
  return nullptr;
}

const char* CmnDeviceQueryName(uint32_t row, uint32_t* columns, uint32_t* rows) {
  // The argument is matched against the code of each row and is not an index. Values from 24 up
  // give null even if a row has that code.
  const CmnDeviceRow* d = row < 24 ? CmnDeviceQueryRow(row) : nullptr;
  if (d == nullptr) return nullptr;
  if (columns != nullptr) *columns = d->maxColumns;
  if (rows != nullptr) *rows = d->maxRows;
  return d->name;
}

uint32_t CmnDeviceQueryDBCS(const char* selection) {
  if (selection == nullptr) return 0;
  size_t n = strnlen(selection, 24);  // a shorter text selects nothing past its end
  return (n > 22 && selection[22] == 'S') || (n > 23 && selection[23] == 'S') ? 1 : 0;
}

uint32_t CmnDeviceQueryCode(const char* name) {
  if (name == nullptr) return 255;
  char key[8] = {};
  // At most 7 characters count, which leaves the key's last byte zero for the comparison. Trailing
  // blanks are then removed, so a blank-padded name still finds its row.
  size_t n = strnlen(name, 7);
  std::memcpy(key, name, n);
  while (n > 0 && key[n - 1] == ' ') key[--n] = 0;
  for (size_t i = 0; i < kDeviceRows; ++i)
    if (std::strcmp(kDevices[i].name, key) == 0) return kDevices[i].code;
  return 255;
}

}  // extern "C"
