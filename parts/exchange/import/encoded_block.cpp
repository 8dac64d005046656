// The encoded data block of a raw member: four printable characters for every
// three bytes, a header with the length and a 12-byte check block.
#include <cstdint>
#include <cstring>

#include "scanner_support.h"
// after zvqcmn40.h
#include "exchange_front.h"

namespace {

constexpr uint32_t kFault = 8;
constexpr uint16_t kInvalidCharacter = 1036, kEndedEarly = 1037, kCheckDiffers = 1039, kNoBuffer = 1308;
// A header length above this is refused like a failed allocation: no exchange
// file carries a raw member body anywhere near it.
constexpr uint32_t kLargestBody = 64u * 1024 * 1024;
constexpr int kCheckBytes = 12;
constexpr char kTag[] = ":BENCODE";

// The 6-bit value of a data character, -1 for an early end (blank or ":"), -2
// for any other character.
int valueOf(unsigned char c) {
  // The alphabet runs a-z, A-Z, dot, slash, 0-9 for the values 0 to 63. This is not the order of
  // standard Base64, so a library decoder would give other bytes.
  if (c >= 'a' && c <= 'z') return c - 'a';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 26;
  if (c == '.') return 52;
  if (c == '/') return 53;
  if (c >= '0' && c <= '9') return c - '0' + 54;
  if (c == ' ' || c == ':') return -1;
  return -2;
}

struct Decoder {
  esf::Walk walk;
  uint32_t lastLine = 0;  // the line of the last character taken
  MemberDescriptor* descriptor;

  Decoder(ProcedureContext* env, ValStream* file) : walk(env, file), descriptor(env->memberDescriptor) {
    lastLine = walk.work->inputLine;
  }

  // The record and line a message shows for a character of `line`.
  void locate(uint32_t line) {
    ImportWork* w = walk.work;
    const bool previous = w->inputLine > line;
    w->messageRecord = previous ? w->previousRecord : walk.state->currentRecord;
    w->messageLine = previous ? w->previousLine : w->inputLine;
  }
  uint32_t report(uint16_t number, uint32_t line, uint16_t column) {
    if (walk.stopped()) return kFault;
    MessageInsert inserts[2] = {};
    uint16_t count = 0;
    uint16_t columnValue = column;
    if (number == kInvalidCharacter) inserts[count++] = {nullptr, &columnValue, 2, 'X', 0};
    inserts[count++] = {nullptr, kTag, 8, 'C', 0};
    esf::chain(inserts, count);
    if (number == kCheckDiffers) {
      esf::issue(walk.env, nullptr, 0, number, 0, inserts, count);
    } else {
      locate(line);
      esf::issue(walk.env, walk.work->messageRecord, walk.work->messageLine, number, 0, inserts, count);
    }
    return kFault;
  }

  // Reads and decodes one group of four characters: 0 or 8.
  uint32_t group(unsigned char out[3], uint32_t* firstLine = nullptr) {
    unsigned char chars[4];
    uint16_t columns[4];
    uint32_t lines[4];
    int n = 0;
    while (n < 4 && !walk.atEnd()) {
      walk.step();
      if (walk.scan.result == kEsfStop) break;
      chars[n] = walk.scan.consumed;
      columns[n] = walk.work->columnIndex;
      lines[n] = walk.work->inputLine;
      if (columns[n] == 0) {
        columns[n] = kEsfLastTextIndex;
        --lines[n];
      }
      lastLine = lines[n];
      ++n;
    }
    if (firstLine != nullptr) *firstLine = n > 0 ? lines[0] : walk.work->inputLine;
    if (n < 4) return report(kEndedEarly, lastLine, 0);
    int q[4];
    for (int i = 0; i < 4; ++i) {
      q[i] = valueOf(chars[i]);
      if (q[i] == -1) return report(kEndedEarly, lines[i], 0);
      if (q[i] == -2) return report(kInvalidCharacter, lines[i], columns[i]);
    }
    // Four 6-bit values make 24 bits, and the casts drop the bits that went into the byte before.
    // The characters bcde have the values 1, 2, 3, 4 and give the bytes 4, 32 and 196.
    out[0] = static_cast<unsigned char>((q[0] << 2) | (q[1] >> 4));
    out[1] = static_cast<unsigned char>((q[1] << 4) | (q[2] >> 2));
    out[2] = static_cast<unsigned char>((q[2] << 6) | q[3]);
    return 0;
  }
};

}  // namespace

extern "C" uint32_t QYWPEFSG(ProcedureContext* env, ValStream* file) {
  Decoder d(env, file);
  auto* root = static_cast<EsfGatheredText*>(d.walk.state->memberRecords[0]);
  unsigned char header[6];
  uint32_t secondLine = 0;
  uint32_t result = d.group(header);
  if (result == 0) result = d.group(header + 3, &secondLine);
  char* buffer = nullptr;
  bool descriptorArea = false;
  uint32_t length = 0;
  if (result == 0) {
    // The length is stored low byte first in header bytes 2 to 5, across both groups. The bytes
    // 16, 2, 0, 0 give 528.
    length = header[2] | header[3] << 8 | header[4] << 16 | static_cast<uint32_t>(header[5]) << 24;
    if (length <= kLargestBody) {
      // Rounded up to a multiple of four, 10 to 12. An empty body still asks for four bytes below,
      // so that a null buffer can only mean a refused length or a failed allocation.
      const uint32_t room = (length + 3) & ~3u;
      if (d.descriptor != nullptr && d.descriptor->data && d.descriptor->size >= room) {
        buffer = d.descriptor->data.get();
        descriptorArea = true;
      } else {
        buffer = static_cast<char*>(CmnMalloc(room > 0 ? room : 4));
        // The descriptor's area is given up only once its replacement exists.
        if (buffer != nullptr && d.descriptor != nullptr && d.descriptor->data) {
          CmnFree(d.descriptor->data.get());
          d.descriptor->data = nullptr;
        }
      }
    }
    if (buffer == nullptr) {
      if (!d.walk.stopped()) {
        MessageInsert tag{nullptr, kTag, 8, 'C', 0};
        d.locate(secondLine);
        esf::issue(env, d.walk.work->messageRecord, d.walk.work->messageLine, kNoBuffer, 0, &tag, 1);
      }
      result = esf::noMemory(env);
    }
  }
  unsigned char fold[kCheckBytes] = {};
  if (result == 0) {
    uint32_t stored = 0;
    // A body of 10 bytes takes four groups, which is 12 bytes. The test on the stored count drops
    // the two surplus bytes and keeps them out of the fold too.
    const uint32_t groups = length / 3 + (length % 3 != 0 ? 1 : 0);
    for (uint32_t g = 0; g < groups && result == 0; ++g) {
      unsigned char bytes[3];
      result = d.group(bytes);
      for (int i = 0; i < 3 && result == 0 && stored < length; ++i, ++stored) {
        buffer[stored] = static_cast<char>(bytes[i]);
        fold[stored % kCheckBytes] ^= bytes[i];
      }
    }
  }
  // The fold is compared three bytes per group, and the first difference ends the loop. An empty
  // body leaves the fold at zero and so expects sixteen letters a.
  for (int g = 0; g < 4 && result == 0; ++g) {
    unsigned char bytes[3];
    result = d.group(bytes);
    if (result == 0 && std::memcmp(bytes, fold + 3 * g, 3) != 0) result = d.report(kCheckDiffers, 0, 0);
  }
  if (result == 0) {
    if (root != nullptr) {
      // The root may already hold this very area, which must then not be freed. Without a root, a
      // reused area stays with the descriptor and only a fresh buffer is released.
      if (root->text != nullptr && root->text != buffer) CmnFree(root->text);
      root->text = buffer;
      root->length = length;
    } else if (!descriptorArea) {
      CmnFree(buffer);  // no member to hold the body
    }
    return 0;
  }
  d.walk.skipToEnd();
  if (buffer != nullptr) {
    // The descriptor lets go of the area before it is freed, so that it keeps no pointer to
    // released storage.
    if (descriptorArea) d.descriptor->data = nullptr;
    CmnFree(buffer);
  }
  return result;
}
