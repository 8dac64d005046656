// The receiver: reads the server's answer object by object, turns reply
// messages into queued replies of the record-level API and hands returned
// records, keys, numbers and counts to the caller's areas. Every length the
// server states is checked against its DSS and against the area it is read
// into before a byte is copied.
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "bytes.h"
#include "router_internal.h"

namespace ktwmain {

namespace {

constexpr uint16_t kRpyUnexpected = 0x1245;
constexpr uint16_t kRpyCompleted = 0x124B;
constexpr uint16_t kRpyQuiet = 0x121D;
constexpr uint8_t kUnexpectedObject = 3;
constexpr uint8_t kFormatMask = 0x0F;
constexpr uint8_t kFormatReply = 0x02;
constexpr uint8_t kFormatObject = 0x03;
constexpr uint32_t kObjectHead = 4;
constexpr uint32_t kCallerHead = 6;
constexpr uint32_t kLongestText = 255;
constexpr uint32_t kLongestClassName = 16;
constexpr uint32_t kLongestDiagnostic = 255;
constexpr uint32_t kTermFraming = 28;
constexpr uint32_t kReasonFraming = 11;

// The bits are combined in a mask per request: 0x33 in a table row, for example, is kRecord,
// kItem, kCollection and kCount. receiveObject tests the arriving object's bit against that mask
// before it looks at the value.
enum Accept : uint8_t {
  kRecord = 0x01, kItem = 0x02, kNumber = 0x04, kKey = 0x08, kCollection = 0x10, kCount = 0x20,
  kAttributes = 0x40,
};

// Where the replies of one request go.
struct Targets {
  // out moves forward past what was delivered while room shrinks by the same amount, so the two
  // together describe the part of the area that is still free. They must be changed as a pair.
  uint8_t* out = nullptr;  // the caller's area
  uint32_t room = 0;
  uint8_t accept = 0;
  // Counts deliveries rather than objects: a collection counts once whatever it holds, and a
  // number or key is counted only when no object of higher rank is accepted by the same request.
  uint32_t delivered = 0;
  uint32_t* countOut = nullptr;
  uint32_t* recordNumberOut = nullptr;
  // Ends the read loop in ReceiveReplies and, in the open chain, keeps the next reply from being
  // read.
  bool done = false;
  bool unload = false;      // a record that does not fit waits for the next call
  uint32_t* more = nullptr;
  bool keepData = false;    // the rest of the answer stays for the next call
  const RecioAttributeDescriptor* attributes = nullptr;  // where an attribute reply goes
};

// The int members are indexes into the caller's parameter words, not offsets in bytes. An areaWord
// of 0 means that the request has no area, as for code 11.
struct TargetRow {
  uint32_t code;
  int areaWord;   // address word; its length is the next word
  uint8_t mask;
  uint8_t optionMeaning;
  int countWord;  // where the number of records delivered goes (0: nowhere)
};

// Example: the row for code 9 takes the area address from word 3 and its length from word 4,
// accepts mask 0x33 and lets option bits 0x02, 0x04 and 0x08 matter. A code without a row keeps
// accept 0, so a data object in its answer ends in unexpected(), except for the two attribute
// queries handled separately.
constexpr TargetRow kTargets[] = {
    {9, 3, 0x33, 0x0E, 0},  {10, 5, 0x1C, 0x06, 0}, {11, 0, 0x04, 0x02, 0},
    {12, 4, 0x08, 0x04, 0}, {21, 3, 0x1F, 0x36, 0}, {28, 3, 0x1F, 0x36, 0},
    {22, 5, 0x1D, 0x26, 0}, {23, 3, 0x1D, 0x26, 0}, {25, 3, 0x1D, 0x26, 0},
    {26, 3, 0x1D, 0x26, 6}, {27, 3, 0x1D, 0x26, 6}, {29, 4, 0x1F, 0x2E, 0},
    {34, 4, 0x1F, 0x2E, 0}, {30, 4, 0x1B, 0x2C, 0}, {31, 3, 0x1F, 0x36, 6},
    {32, 4, 0x1D, 0x26, 0}, {36, 4, 0x1D, 0x26, 0}, {35, 3, 0x1F, 0x26, 6},
    {37, 4, 0x1B, 0x26, 0}, {38, 5, 0x33, 0x08, 8}, {39, 4, 0x33, 0x00, 6},
};

// The accepted objects narrowed by the caller's options.
uint8_t AdjustReplyFlags(uint8_t mask, uint8_t meaning, uint32_t options) {
  // meaning says which option bits count for this request; a bit outside it changes nothing.
  // Example for code 21, mask 0x1F and meaning 0x36: options 0x26 remove the item because 0x10 is
  // off, then record and item because 0x20 is on, and keep number and key, which leaves 0x1C.
  if (((meaning & 0x10) && !(options & 0x10)) || ((meaning & 0x08) && !(options & 0x08)))
    mask &= static_cast<uint8_t>(~kItem);
  // This bit works the other way round from the rest: setting it removes objects, while for the
  // others leaving the bit off removes them.
  if ((meaning & 0x20) && (options & 0x20)) mask &= static_cast<uint8_t>(~(kRecord | kItem));
  if ((meaning & 0x02) && !(options & 0x02)) mask &= static_cast<uint8_t>(~kNumber);
  if ((meaning & 0x04) && !(options & 0x04)) mask &= static_cast<uint8_t>(~kKey);
  return mask;
}

Targets PrepareReplyTargets(uint32_t code, RecioWord* words) {
  Targets t;
  for (const TargetRow& row : kTargets) {
    if (row.code != code) continue;
    if (row.areaWord != 0) {
      t.out = pointer<uint8_t>(words, row.areaWord);
      // A null area gets room 0 whatever length the caller states, so the later room checks also
      // hold for it.
      t.room = t.out != nullptr ? number(words, row.areaWord + 1) : 0;
    }
    // The options are in word 2, but in word 3 for code 38. Code 39 has no options word; 0 is
    // harmless there because its row has optionMeaning 0 and the mask stays 0x33.
    uint32_t options = code == 39 ? 0 : number(words, code == 38 ? 3 : 2);
    t.accept = AdjustReplyFlags(row.mask, row.optionMeaning, options);
    if (row.countWord != 0) t.countOut = pointer<uint32_t>(words, row.countWord);
    // Code 11 has no area, so the record number is stored straight into the variable that word 4
    // points to. Without option 0x02 the number is also removed from accept.
    if (code == 11 && (options & 0x02) != 0) t.recordNumberOut = pointer<uint32_t>(words, 4);
  }
  constexpr uint32_t kFnQueryFile = 7, kFnQueryPath = 8;
  if (code == kFnQueryFile || code == kFnQueryPath) {
    t.accept = kAttributes;
    t.attributes = pointer<const RecioAttributeDescriptor>(words, 3);
  }
  if (code == 38 || code == 39) {
    t.unload = true;
    t.more = pointer<uint32_t>(words, code == 38 ? 4 : 3);
    // Cleared before anything is read, so that a 1 after the call can only come from a record left
    // waiting in receiveObject.
    if (t.more != nullptr) *t.more = 0;
  }
  return t;
}

uint32_t tooSmall(Targets& t, uint32_t needed) {
  // The needed size goes to the current position of out, which lies behind objects already
  // delivered, and only if its 4 bytes fit. The caller gets it in addition to the queued reply.
  if (t.out != nullptr && t.room >= 4) std::memcpy(t.out, &needed, 4);
  t.done = true;
  return queued(LogRpyMsg(kRpyTooLong, Build_svrcod(kSevere), Build_srvdgn(1, 2u)), kSevere);
}

uint32_t unexpected(Targets& t) {
  t.done = true;
  return queued(LogRpyMsg(kRpyUnexpected, Build_svrcod(kError), Build_prccnvcd(kUnexpectedObject),
                          Build_reccnt(0), Build_srvdgn(1, 0u)),
                kError);
}

// A length the reply cannot be trusted with ends the conversation.
uint32_t framingFault(TILE* task, Targets& t) {
  // After a wrong length the start of the next object cannot be found, so the rest is not skipped;
  // the conversation is ended instead. The later drain steps test its failed flag for this reason.
  // Without a conversation there is nothing to end and no reply is queued.
  t.done = true;
  ACLE* c = task->comm.conversation;
  if (c == nullptr) return kSevere;
  c->failureReason = kReasonFraming;
  Trm_CM(c, kTermFraming);
  return queued(LogRpyMsg(kRpyNoTarget, Build_svrcod(kSevere), Build_srvdgn(1, kReasonFraming)),
                kSevere);
}

// Bytes of the current DSS that the object's value may use; all when the DSS
// goes on in further segments.
bool valueFits(const TCLE* e, uint32_t valueLength) {
  return e->continued || valueLength <= e->segmentLeft;
}

// Puts an object in the caller's form (u32 length, u16 code point, value).
void deliver(Targets& t, uint16_t codePoint, const uint8_t* value, uint32_t length) {
  // The stated length includes the 6 bytes of the head: a 4-byte number gives 10, the room
  // receiveObject asks for. No room is checked here, so the caller must have done it. memcpy is
  // used because out may be unaligned after a record of odd length.
  uint32_t total = kCallerHead + length;
  std::memcpy(t.out, &total, 4);
  std::memcpy(t.out + 4, &codePoint, 2);
  if (length != 0) std::memcpy(t.out + kCallerHead, value, length);
  t.out += total;
  t.room -= total;
}

// A key value in the caller's code page; the room was checked by the caller.
uint32_t deliverKey(OFLE* f, Targets& t, const uint8_t* value, uint32_t length) {
  constexpr uint16_t kKeyval = 0x1115;
  uint32_t written = 0;
  // An empty key needs no conversion and is delivered as a bare head with total 6.
  if (length != 0) {
    uint32_t rc = ConvertKey(f, value, length, t.out + kCallerHead, t.room - kCallerHead, false, &written);
    if (rc != kOk) {
      // out and room are still unchanged here, so a key that could not be converted does not
      // become part of the delivered data.
      t.done = true;
      return rc;
    }
  }
  // The total comes from the converted length, which need not equal the length on the wire; that
  // is why the head is written after the value.
  uint32_t total = kCallerHead + written;
  std::memcpy(t.out, &total, 4);
  std::memcpy(t.out + 4, &kKeyval, 2);
  t.out += total;
  t.room -= total;
  return kOk;
}

uint32_t readValue(TILE* task, uint32_t length) {
  // The value goes into the one receive buffer of the task, so it must be used up before the next
  // read overwrites it. A value that is too long is left unread; callers that want it skipped test
  // the size themselves first.
  if (length > task->receiveBufferSize) return kSevere;
  return GetData(task->comm.entry, task->receiveBuffer, length);
}

// The accepted-object bit of an object's code point (0: unknown object).
uint8_t acceptBit(uint16_t codePoint) {
  switch (codePoint) {
    case 0x144A: return kRecord;
    case 0x142D: return kItem;
    case 0x111D: return kNumber;
    case 0x1115: return kKey;
    case 0x1430: return kCollection;
    case 0x111A: return kCount;
    case 0x1424: return kAttributes;
    default: return 0;
  }
}

// A record collection: optionally RECCNT, RECNBR and KEYVAL, then a record
// or a record item, in this order, using up the collection exactly. It is
// read whole and laid out as a caller-form collection holding the parts.
uint32_t receiveCollection(TILE* task, Targets& t, uint32_t value) {
  TCLE* e = task->comm.entry;
  // The collection has to be in memory as a whole because its parts are checked and the full room
  // is computed before the first byte goes to the caller.
  if (value > task->receiveBufferSize) {
    TossData(e, value);
    t.done = true;
    return queued(LogRpyMsg(kRpyNoRoom, Build_svrcod(kSevere), Build_srvdgn(1, 0u)), kSevere);
  }
  uint32_t rc = value == 0 ? kOk : readValue(task, value);
  if (rc != kOk) return rc;
  const uint8_t* data = task->receiveBuffer;
  struct Part {
    uint16_t codePoint;
    const uint8_t* value;
    uint32_t length;
  };
  // next only moves forward through this list, so a part that is repeated or out of order finds no
  // match. Example: after 0x111D next is 2, and a following 0x111A runs to the end and is
  // unexpected. This also bounds count to the five entries of parts.
  constexpr uint16_t kOrder[] = {0x111A, 0x111D, 0x1115, 0x144A, 0x142D};
  Part parts[5];
  std::size_t count = 0, next = 0;
  uint32_t at = 0;
  bool last = false;  // a record or an item ends the collection
  while (at < value) {
    // Bytes after a record or item, or a rest shorter than a part's head, make the whole
    // collection unexpected.
    if (last || !bytes::fits(at, kObjectHead, value)) return unexpected(t);
    uint32_t n = bytes::rd16be(data + at);
    uint16_t cp = bytes::rd16be(data + at + 2);
    // The lower bound matters as much as the upper one: a length of 0 would leave at where it is
    // and the loop would not end, and the subtraction of the head below would wrap around.
    if (n < kObjectHead || !bytes::fits(at, n, value)) return unexpected(t);
    while (next < std::size(kOrder) && kOrder[next] != cp) ++next;
    if (next == std::size(kOrder)) return unexpected(t);
    ++next;
    bool fixed = cp == 0x111A || cp == 0x111D || cp == 0x142D;
    // These parts are later read with rd32be, so they must hold exactly 4 bytes of value.
    if (fixed && n != kObjectHead + 4) return unexpected(t);
    parts[count++] = {cp, data + at + kObjectHead, n - kObjectHead};
    last = cp == 0x144A || cp == 0x142D;
    at += n;
  }
  OFLE* f = task->currentOpenFile;
  // Starts with the head of the collection itself. Example: a record number and an empty key need
  // 6 + 10 + 6 = 22 bytes. Records and non-empty keys ask CallerRoom, as their converted size can
  // differ; it is given the wire length with the 4-byte head, as in receiveObject.
  uint32_t needed = kCallerHead;
  for (std::size_t i = 0; i < count; ++i)
    needed += parts[i].codePoint == 0x144A || (parts[i].codePoint == 0x1115 && parts[i].length != 0)
                  ? CallerRoom(f, parts[i].length + kObjectHead, parts[i].codePoint == 0x1115)
                  : kCallerHead + parts[i].length;
  // Checked for all parts at once, so a collection that does not fit leaves no partial layout in
  // the area. Nothing has to be skipped on the line, since the value was already read whole.
  if (t.out == nullptr || t.room < needed) return tooSmall(t, needed);
  // The place of the collection's head is remembered and stepped over; it can be filled only at
  // the end, when the converted lengths of the parts are known.
  uint8_t* head = t.out;
  t.out += kCallerHead;
  t.room -= kCallerHead;
  for (std::size_t i = 0; i < count; ++i) {
    const Part& p = parts[i];
    if (p.codePoint == 0x144A) {
      uint32_t written = 0;
      rc = ExchangeRecord(f, p.value, p.length, t.out + kCallerHead, t.room - kCallerHead, false,
                          &written);
      if (rc != kOk) {
        t.done = true;
        return rc;
      }
      uint32_t total = kCallerHead + written;
      std::memcpy(t.out, &total, 4);
      std::memcpy(t.out + 4, &p.codePoint, 2);
      t.out += total;
      t.room -= total;
    } else if (p.codePoint == 0x1115) {
      rc = deliverKey(f, t, p.value, p.length);
      if (rc != kOk) return rc;
    } else {
      // Numbers arrive big-endian and are handed over in the machine's own byte order.
      uint32_t number = bytes::rd32be(p.value);
      deliver(t, p.codePoint, reinterpret_cast<const uint8_t*>(&number), 4);
    }
  }
  auto total = static_cast<uint32_t>(t.out - head);
  const uint16_t collection = 0x1430;
  std::memcpy(head, &total, 4);
  std::memcpy(head + 4, &collection, 2);
  // One for the collection, not one per part. An empty collection also gets here, as a bare head
  // with total 6, and counts too.
  ++t.delivered;
  return kOk;
}

uint32_t receiveObject(TILE* task, Targets& t, uint16_t codePoint, uint32_t length) {
  TCLE* e = task->comm.entry;
  // The object's 4-byte head has been read by the caller, so only the value is left to skip. The
  // same head makes length at least 4 a precondition; otherwise the subtraction would wrap around.
  if ((t.accept & acceptBit(codePoint)) == 0) {
    TossData(e, length - kObjectHead);
    return unexpected(t);
  }
  uint32_t value = length - kObjectHead;
  auto skip = [&]() { return TossData(e, value); };
  switch (codePoint) {
    case 0x144A: {
      if (!(t.accept & kRecord)) return unexpected(t);
      // The longest record object that passes is 32004 bytes, which is 4 bytes of head and 32000
      // bytes of data.
      if (length >= 32005)
        return queued(LogRpyMsg(kRpyTooLong, Build_svrcod(kSevere), Build_srvdgn(1, 1u)), kSevere);
      uint32_t needed = CallerRoom(task->currentOpenFile, length);
      if (t.out == nullptr || t.room < needed) {
        // Only codes 38 and 39 come this way. The needed size is reported only when nothing was
        // delivered, because then the whole area is too small for even one record; otherwise the
        // next call simply continues with an empty area.
        if (t.unload) {
          // The record waits for the next call, which gets the rest.
          if (t.delivered == 0 && t.out != nullptr && t.room >= 4) std::memcpy(t.out, &needed, 4);
          if (t.more != nullptr) *t.more = 1;
          // The object's head is already taken from the stream and cannot be read again, so its
          // length and code point are kept in the task. The value itself stays unread. The length
          // fits 16 bits because longer records were turned away above.
          task->leftoverLength = static_cast<uint16_t>(length);
          task->leftoverCodePoint = codePoint;
          if (TCLE* entry = task->comm.entry) {
            // The marker on the entry is set under the owner's data lock; it names the open file
            // whose record is still waiting on that entry.
            std::lock_guard<std::mutex> hold(task->owner->dataLock);
            entry->unloadMarker = task->currentOpenFile;
          }
          t.done = true;
          // Stops ReceiveReplies from draining the entry, which would throw away the waiting
          // record and those behind it.
          t.keepData = true;
          return kOk;
        }
        skip();
        return tooSmall(t, needed);
      }
      if (value > task->receiveBufferSize)
        return queued(LogRpyMsg(kRpyNoRoom, Build_svrcod(kSevere), Build_srvdgn(1, 0u)), kSevere);
      uint32_t rc = readValue(task, value);
      if (rc != kOk) return rc;
      uint32_t written = 0;
      // The record is converted from the receive buffer directly to its final place behind the
      // head, which is filled in afterwards from the number of bytes written.
      rc = ExchangeRecord(task->currentOpenFile, task->receiveBuffer, value, t.out + kCallerHead,
                          t.room - kCallerHead, false, &written);
      if (rc != kOk) {
        t.done = true;
        return rc;
      }
      uint32_t total = kCallerHead + written;
      std::memcpy(t.out, &total, 4);
      std::memcpy(t.out + 4, &codePoint, 2);
      t.out += total;
      t.room -= total;
      ++t.delivered;
      return kOk;
    }
    case 0x111A:
      if (!(t.accept & (kCount | kCollection))) return skip();
      // A count outside a collection is only checked for its 8 bytes and then skipped; the caller
      // gets a count object only as part of a collection.
      if (length != 8) return unexpected(t);
      return skip();
    case 0x111D:
    case 0x142D: {
      bool isNumber = codePoint == 0x111D;
      if (!(t.accept & (isNumber ? (kCount | kNumber) : (kCount | kCollection)))) return skip();
      if (length != 8) return unexpected(t);
      uint8_t v[4];
      uint32_t rc = GetData(e, v, 4);
      if (rc != kOk) return rc;
      uint32_t n = bytes::rd32be(v);
      // With a variable of its own the number needs no area, gets no head and is not counted as
      // delivered.
      if (isNumber && t.recordNumberOut != nullptr) {
        *t.recordNumberOut = n;
        return kOk;
      }
      if (t.out == nullptr || t.room < 10) return tooSmall(t, 10);
      deliver(t, codePoint, reinterpret_cast<const uint8_t*>(&n), 4);
      // An item counts in either case. A number counts only where records are not accepted, so
      // that a number and its record do not count as two.
      if (!isNumber || !(t.accept & kRecord)) ++t.delivered;
      return kOk;
    }
    case 0x1115: {
      if (!(t.accept & kKey)) return unexpected(t);
      // The room is settled before the value is read, so a key that does not fit can still be
      // skipped on the line. An empty key needs just the 6-byte head.
      uint32_t needed = value == 0 ? kCallerHead : CallerRoom(task->currentOpenFile, length, true);
      if (t.out == nullptr || t.room < needed) {
        skip();
        return tooSmall(t, needed);
      }
      if (value > task->receiveBufferSize)
        return queued(LogRpyMsg(kRpyNoRoom, Build_svrcod(kSevere), Build_srvdgn(1, 0u)), kSevere);
      uint32_t rc = value == 0 ? kOk : readValue(task, value);
      if (rc != kOk) return rc;
      rc = deliverKey(task->currentOpenFile, t, task->receiveBuffer, value);
      if (rc != kOk) return rc;
      // The key counts by itself only when the request accepts neither records nor numbers, in
      // line with the rule for numbers above.
      if (!(t.accept & (kRecord | kNumber))) ++t.delivered;
      return kOk;
    }
    case 0x1424: {
      if (value > task->receiveBufferSize) {
        skip();
        t.done = true;
        return queued(LogRpyMsg(kRpyNoRoom, Build_svrcod(kSevere), Build_srvdgn(1, 0u)), kSevere);
      }
      uint32_t rc = value == 0 ? kOk : readValue(task, value);
      if (rc != kOk) return rc;
      // The attribute object is the whole answer, so reading stops here whether or not the
      // decoding succeeds.
      t.done = true;
      return DecodeAttributeBytes(task, task->receiveBuffer, value, t.attributes, HostText);
    }
    case 0x1430:
      return receiveCollection(task, t, value);
    default:
      skip();
      return unexpected(t);
  }
}

// One received reply message.
struct ReplyRecord {
  // Parameters that the message does not carry keep these zero or empty values, and
  // PostReplyMessage queues them as such.
  uint16_t codePoint = 0;
  uint16_t severity = 0;
  std::string diagnostic;
  std::string fileName, baseFileName, errorFileName, className, baseName;
  uint32_t recordCount = 0, recordNumber = 0;
  uint16_t codPnt = 0, accessMethod = 0, maxOpen = 0;
  uint8_t cursor = 0, dataLock = 0, keyDefCode = 0, conversionCode = 0, syntaxCode = 0;
  std::vector<uint16_t> intents;
};

// Cuts the text to limit and converts it in place of the zero-filled string; at ends up behind the
// last byte written and gives the final size. Text that cannot be converted becomes empty rather
// than failing the whole reply.
std::string hostText(TILE* task, const uint8_t* p, uint32_t length, uint32_t limit) {
  if (length > limit) length = limit;
  std::string out(length, '\0');
  auto* at = reinterpret_cast<uint8_t*>(out.data());
  if (FldXlate(task, p, length, &at, at + length, KTW_FROM_HOST) != kOk) return {};
  out.resize(static_cast<std::size_t>(at - reinterpret_cast<uint8_t*>(out.data())));
  return out;
}

void storeParameter(TILE* task, ReplyRecord& r, uint16_t codePoint, const uint8_t* v, uint32_t n) {
  // A value shorter than its type reads as 0 instead of reading past its end; bytes beyond the
  // type's size are ignored.
  auto u16 = [&]() -> uint16_t { return n >= 2 ? bytes::rd16be(v) : 0; };
  auto u32 = [&]() -> uint32_t { return n >= 4 ? bytes::rd32be(v) : 0; };
  auto byte = [&]() -> uint8_t { return n >= 1 ? v[0] : 0; };
  switch (codePoint) {
    case 0x000C: r.codPnt = u16(); break;
    case 0x1103: r.baseFileName = hostText(task, v, n, kLongestText); break;
    case 0x110E: case 0x114F: r.fileName = hostText(task, v, n, kLongestText); break;
    case 0x111A: r.recordCount = u32(); break;
    case 0x111D: r.recordNumber = u32(); break;
    case 0x1126: r.errorFileName = hostText(task, v, n, kLongestText); break;
    case 0x1134:
      // A repeated list replaces the earlier one. An odd last byte is dropped: 5 bytes give two
      // entries.
      r.intents.clear();
      for (uint32_t i = 0; i + 2 <= n; i += 2) r.intents.push_back(bytes::rd16be(v + i));
      break;
    case 0x113F: r.conversionCode = byte(); break;
    case 0x1140: case 0x1141: r.className = hostText(task, v, n, kLongestClassName); break;
    case 0x1149: r.severity = u16(); break;
    case 0x114A: r.syntaxCode = byte(); break;
    case 0x114E: r.accessMethod = u16(); break;
    case 0x1153:
      // The diagnostic is kept as raw bytes without conversion, cut to 255, and may contain zero
      // bytes; it is therefore passed on with its length.
      r.diagnostic.assign(reinterpret_cast<const char*>(v), n < kLongestDiagnostic ? n : kLongestDiagnostic);
      break;
    case 0x1157: r.maxOpen = u16(); break;
    case 0x115B: r.cursor = byte(); break;
    case 0x115C: r.dataLock = byte(); break;
    case 0x1164: r.keyDefCode = byte(); break;
    case 0x11D3: case 0x11D4: r.baseName = hostText(task, v, n, kLongestClassName); break;
    // Unknown parameters are ignored, so a reply that carries additional ones is still decoded.
    default: break;
  }
}

enum Field : uint8_t { ACC, INT, BAS, KDC, CNT, NBR, CUR, LCK, FIL, ERR, COD, MAX, PRC, SYN, CLS, BNM, NEW };

// Several code points share a row when their replies carry the same parameters. The order of
// fields is the order in which queue() passes them on, between severity and diagnostic.
struct PostRow {
  std::initializer_list<uint16_t> codePoints;
  std::initializer_list<Field> fields;
};

// A row may have at most six fields: with the severity in front and the diagnostic behind, the row
// for 0x1208 fills all eight slots of the array in queue().
const PostRow kPostRows[] = {
    {{0x1230, 0x1231}, {ACC}},
    {{0x1266, 0xF207, 0xF211, 0xF214, 0x125F, 0x1237, 0x121C, 0x1257}, {}},
    {{0x125C}, {INT}},
    {{0x123D}, {BAS, KDC}},
    {{0x1232}, {CNT}},
    {{0x1234}, {BAS}},
    {{0x1205, 0x1260, 0x123F, 0x126F, 0x1225, 0x124E}, {CUR, LCK, FIL}},
    {{0x1206, 0x1209, 0x120A, 0x1249, 0x124A, 0x1215, 0x1224, 0x124D}, {CUR, LCK, FIL, CNT, NBR}},
    {{0x1208}, {CUR, LCK, ERR, FIL, CNT, NBR}},
    {{0x125E, 0x1258, 0x1207, 0x120B, 0x123A, 0x1212, 0x120E, 0x122D, 0x1204}, {FIL}},
    {{0x123B, 0x120D, 0x121E, 0x125B}, {FIL, CNT}},
    {{0x125A}, {FIL, CUR, LCK, CNT, NBR}},
    {{0x120C}, {FIL, CUR, LCK, NBR, CNT}},
    {{0x120F, 0x123C, 0x1233}, {CUR, LCK, FIL, CNT}},
    {{0x1261}, {FIL, COD}},
    {{0x1250, 0x1251}, {COD}},
    {{0x1201}, {FIL, ERR, CUR, LCK}},
    {{0x1240}, {CUR, FIL, CNT, NBR}},
    {{0x124F}, {NEW}},
    {{0x1252, 0x1253}, {COD, CNT}},
    {{0x1244}, {FIL, MAX}},
    {{0x1245}, {PRC, CNT}},
    {{0x1259}, {FIL}},
    {{0x124C}, {SYN, CNT, COD}},
    {{0x1239}, {FIL, CLS, BAS, BNM}},
    {{0x1238}, {FIL, CLS, BAS, BNM}},
};

void* build(const ReplyRecord& r, Field f) {
  switch (f) {
    case ACC: return Build_accmthcl(r.accessMethod);
    case INT: return Build_accintls(static_cast<uint16_t>(r.intents.size()), r.intents.data());
    case BAS: return Build_basfilnm(r.baseFileName.c_str());
    case KDC: return Build_keydefcd(r.keyDefCode);
    case CNT: return Build_reccnt(r.recordCount);
    case NBR: return Build_recnbr(r.recordNumber);
    case CUR: return Build_csrposst(r.cursor);
    case LCK: return Build_dtalckst(r.dataLock);
    case FIL: return Build_filnam(r.fileName.c_str());
    case ERR: return Build_errfilnm(r.errorFileName.c_str());
    case COD: return Build_codpnt(r.codPnt);
    case MAX: return Build_maxopn(r.maxOpen);
    case PRC: return Build_prccnvcd(r.conversionCode);
    case SYN: return Build_synerrcd(r.syntaxCode);
    case CLS: return Build_mgmclsnm(r.className.c_str());
    case BNM: return Build_basmgmnm(r.baseName.c_str());
    // The new name has no member of its own; it is the reply's file name, queued as a different
    // object.
    case NEW: return Build_newfilnm(r.fileName.c_str());
  }
  return nullptr;
}

uint16_t queue(uint16_t codePoint, const ReplyRecord& r, std::initializer_list<Field> fields,
               bool diagnostic) {
  // Slots that stay unused are passed as null, since the call takes a fixed number of objects.
  void* o[8] = {};
  int n = 0;
  o[n++] = Build_svrcod(r.severity);
  for (Field f : fields) o[n++] = build(r, f);
  if (diagnostic)
    o[n++] = Build_srvdgn2(static_cast<uint16_t>(r.diagnostic.size()), r.diagnostic.data());
  return LogRpyMsg(codePoint, o[0], o[1], o[2], o[3], o[4], o[5], o[6], o[7]);
}

uint32_t PostReplyMessage(const ReplyRecord& r) {
  // This reply leaves no trace for the caller: nothing is queued and its severity is not returned.
  if (r.codePoint == kRpyQuiet) return kOk;
  uint16_t result;
  if (r.codePoint == 0xF216) {
    result = queue(r.codePoint, r, {FIL}, false);
  } else {
    const PostRow* row = nullptr;
    for (const PostRow& p : kPostRows)
      for (uint16_t cp : p.codePoints)
        if (cp == r.codePoint) row = &p;
    // A code point without a row is still reported, under kRpyAbendCode, with cursor, lock and
    // count plus the server's severity and diagnostic.
    result = row != nullptr ? queue(r.codePoint, r, row->fields, true)
                            : queue(kRpyAbendCode, r, {CUR, LCK, CNT}, true);
  }
  // A nonzero result from queueing takes precedence; otherwise the server's severity becomes the
  // result of the request.
  return result != 0 ? result : r.severity;
}

uint32_t DecodeReplyMessage(TILE* task, Targets& t, uint16_t codePoint, uint32_t length) {
  TCLE* e = task->comm.entry;
  uint32_t left = length - kObjectHead;
  switch (codePoint) {
    // These code points are not decoded: the parameters are skipped and the caller sees an
    // unexpected object instead.
    case 0x1211: case 0x1242: case 0x1255: case 0x1256: case 0x1257:
      TossData(e, left);
      return unexpected(t);
    case kRpyCompleted:
      // Queues nothing and discards its parameters. The open chain recognizes this reply by its
      // code point, not by the result returned here.
      return TossData(e, left);
    default: break;
  }
  ReplyRecord r;
  r.codePoint = codePoint;
  // left counts the bytes of the message not yet read, without its own head. Example: length 20
  // leaves 16; a 6-byte and a 10-byte parameter bring it to 0. A rest of 1 to 3 bytes cannot be a
  // parameter and is a framing fault.
  while (left >= kObjectHead) {
    uint8_t head[4];
    uint32_t rc = GetData(e, head, 4);
    if (rc != kOk) return rc;
    uint32_t n = bytes::rd16be(head);
    uint16_t cp = bytes::rd16be(head + 2);
    // A length beyond left would reach into the next object, and one below 4 would wrap around in
    // the next subtraction.
    if (n < kObjectHead || n > left) return framingFault(task, t);
    uint32_t value = n - kObjectHead;
    if (value > task->receiveBufferSize) return framingFault(task, t);
    rc = GetData(e, task->receiveBuffer, value);
    if (rc != kOk) return rc;
    storeParameter(task, r, cp, task->receiveBuffer, value);
    left -= n;
  }
  if (left != 0) return framingFault(task, t);
  return PostReplyMessage(r);
}

void drain(TCLE* e) {
  // The guard bounds the loop to 1048576 rounds in case dataAvailable does not fall; a failed toss
  // ends it at once.
  for (int guard = 0; e != nullptr && e->dataAvailable && guard < 1 << 20; ++guard)
    if (TossData(e, 0xFFFF) != kOk) break;
}

uint32_t openNotAnswered() {
  return queued(LogRpyMsg(kRpyAbendCode, Build_svrcod(kError), Build_dtalckst(1), Build_csrposst(1),
                          Build_reccnt(0), Build_srvdgn(1, 0u)),
                kError);
}

// The open's key definition (elements of 14 bytes) in the caller's form in a
// block of the open file's pool: n x 14 bytes make n elements; bytes that do
// not make a whole element are left out.
uint32_t keepKeyDefinition(TILE* task, const uint8_t* data, uint32_t length) {
  constexpr uint32_t kWire = 14, kCaller = 16;
  constexpr uint16_t kKeydef = 0x1114, kElement = 0x140F;
  OFLE* f = task->currentOpenFile;
  // Example: 30 bytes give n = 2 with 2 bytes left over, and a block of 6 + 2 x 16 = 38 bytes.
  // With no whole element the open file's keyDefinition is left as it was.
  uint32_t n = length / kWire;
  if (f == nullptr || n == 0) return kOk;
  uint32_t size = kCallerHead + n * kCaller;
  auto* out = static_cast<uint8_t*>(GetMemory(&f->poolId, size, RECIO_KEPT));
  if (out == nullptr) return LogOutofMemory();
  bytes::wr32(out, size);
  bytes::wr16(out + 4, kKeydef);
  for (uint32_t i = 0; i < n; ++i) {
    const uint8_t* e = data + i * kWire;
    uint8_t* c = out + kCallerHead + i * kCaller;
    // An element grows from 14 to 16 bytes because its length takes 4 bytes in the caller's form
    // and 2 on the wire. The first 4 wire bytes are not copied; length and code point are written
    // anew.
    bytes::wr32(c, kCaller);
    bytes::wr16(c + 4, kElement);
    bytes::wr16(c + 6, bytes::rd16be(e + 4));
    bytes::wr16(c + 8, bytes::rd16be(e + 6));
    bytes::wr16(c + 10, bytes::rd16be(e + 8));
    bytes::wr32(c + 12, bytes::rd32be(e + 10));
  }
  // Set only once the block is complete; ReceiveOpenReplies takes a non-null pointer as the sign
  // that there are fields to scale.
  f->keyDefinition = out;
  return kOk;
}

// Reads one reply message of the open chain; *codePoint gets its code point.
uint32_t openReply(TILE* task, Targets& t, uint16_t* codePoint) {
  TCLE* e = task->comm.entry;
  *codePoint = 0;
  // The chain ended before the expected reply came. A reply is queued here so that the open does
  // not fail without a message.
  if (e == nullptr || !e->dataAvailable) return openNotAnswered();
  uint8_t head[4];
  uint32_t rc = GetData(e, head, 4);
  if (rc != kOk) return rc;
  uint32_t length = bytes::rd16be(head);
  *codePoint = bytes::rd16be(head + 2);
  if (length < kObjectHead || !valueFits(e, length - kObjectHead)) return framingFault(task, t);
  uint8_t format = e->header[3] & kFormatMask;
  if (format == kFormatReply) return DecodeReplyMessage(task, t, *codePoint, length);
  if (format == kFormatObject && *codePoint == 0x1424) {
    // The key definition the open asked for, kept with the open file.
    uint32_t value = length - kObjectHead;
    // A value too short to hold the head of a key definition is not an error; it is skipped below
    // and the open goes on without one.
    if (value >= kObjectHead) {
      uint8_t first[4];
      rc = GetData(e, first, 4);
      if (rc != kOk) return rc;
      value -= kObjectHead;
      uint32_t keyLength = bytes::rd16be(first);
      // The inner length must fit what is left of the outer object. Example: a value of 36 leaves
      // 32 after the inner head; an inner length of 32 means 28 bytes of key data, two elements,
      // and 4 bytes that are skipped at the end.
      if (bytes::rd16be(first + 2) != 0x1114 || keyLength < kObjectHead || keyLength - kObjectHead > value) {
        TossData(e, value);
        return openNotAnswered();
      }
      uint32_t keyData = keyLength - kObjectHead;
      if (keyData > task->receiveBufferSize) {
        TossData(e, value);
        return queued(LogRpyMsg(kRpyNoRoom, Build_svrcod(kSevere), Build_srvdgn(1, 0u)), kSevere);
      }
      rc = keyData == 0 ? kOk : readValue(task, keyData);
      if (rc != kOk) return rc;
      value -= keyData;
      rc = keepKeyDefinition(task, task->receiveBuffer, keyData);
      // What follows the key data is skipped even on failure, so the stream stands at the end of
      // this object.
      if (rc != kOk) {
        TossData(e, value);
        return rc;
      }
    }
    return TossData(e, value);
  }
  return KTW_Abend("WQJYRCV");
}

uint32_t ReceiveOpenReplies(TILE* task, RecioWord* words) {
  Targets t;
  auto* handle = pointer<uint32_t>(words, 2);
  OFLE* f = task->currentOpenFile;
  uint16_t codePoint = 0;
  uint32_t result = openReply(task, t, &codePoint);
  // The attribute answer's failure is the caller's, not the open's.
  uint32_t attributeResult = kOk;
  bool declared = false, opened = false;
  // Up to three replies are read, and their order carries the meaning: completion in the second
  // place means that the name was declared, in the third that the file is open. A result of 5 or
  // more, or done, breaks off the chain.
  if (result < 5 && !t.done) {
    result = worst(result, openReply(task, t, &codePoint));
    declared = codePoint == kRpyCompleted;
    if (declared && result < 5 && !t.done) {
      result = worst(result, openReply(task, t, &codePoint));
      opened = codePoint == kRpyCompleted;
    }
  }
  if (opened && f != nullptr) {
    // The map can be selected only after the open succeeded. If that fails, opened is taken back
    // and the open is undone below as if the server had refused it.
    uint32_t selected = SelectFileMap(task, f);
    if (selected > kWarning) {
      result = worst(result, selected);
      opened = false;
    } else if (f->keyDefinition != nullptr) {
      // The key definition came before the map was known: its fields are
      // put in the caller's form now.
      uint32_t size = bytes::rd32(f->keyDefinition);
      // The number of elements is recovered from the stored size: a block of 38 bytes gives (38 -
      // 6) / 16 = 2.
      uint32_t mapped = ScaleKeyFields(f, f->keyDefinition + kCallerHead, (size - kCallerHead) / 16, false);
      if (mapped > kWarning) {
        result = worst(result, mapped);
        opened = false;
      }
    }
  }
  if (opened && f != nullptr) {
    // The handle is the 4 bytes of the declared name, not a pointer. It is set before the
    // attribute answer is read, since a failure there does not undo the open.
    std::memcpy(handle, f->declaredName, 4);
    auto* attributes = pointer<const RecioAttributeDescriptor>(words, 6);
    TCLE* e = task->comm.entry;
    if (attributes != nullptr && e != nullptr && e->dataAvailable) {
      // The answer to the attribute request that followed the open.
      uint8_t head[4];
      uint32_t rc = GetData(e, head, 4);
      if (rc != kOk) return worst(result, rc);  // the open stands; its entry stays
      uint32_t length = bytes::rd16be(head);
      uint16_t cp = bytes::rd16be(head + 2);
      uint8_t format = e->header[3] & kFormatMask;
      if (length < kObjectHead || !valueFits(e, length - kObjectHead)) {
        rc = framingFault(task, t);
      } else if (format == kFormatObject && cp == 0x1424) {
        // The targets used for the open chain accept no data objects, so they are set up for the
        // attribute object before receiveObject tests them.
        t.accept = kAttributes;
        t.attributes = attributes;
        rc = receiveObject(task, t, cp, length);
      } else if (format == kFormatReply) {
        rc = DecodeReplyMessage(task, t, cp, length);
      } else {
        rc = KTW_Abend("WQJYRCV");
      }
      // Kept apart from result so that it reaches the caller through the return value without
      // setting openFailed.
      attributeResult = rc;
    }
  } else {
    *handle = 0;
    // The chain can end without completion although no reply had a severity; the caller must not
    // get kOk together with a zero handle.
    if (result == kOk) result = openNotAnswered();
    // The rest of the old answer must go first, or it would be taken for the answer to the request
    // sent below.
    drain(task->comm.entry);
    if (declared && f != nullptr && task->comm.conversation != nullptr &&
        !task->comm.conversation->failed && task->sendBuffer != nullptr) {
      // Forget the declared name the server accepted.
      uint8_t undeclare[18] = {0x00, 0x12, 0xD0, 0x01, 0x00, 0x01, 0x00, 0x0C, 0x10,
                               0x2D, 0x00, 0x08, 0x11, 0x36};
      // The declared name fills the last 4 of the 18 bytes, offsets 14 to 17.
      std::memcpy(undeclare + 14, f->declaredName, 4);
      std::memcpy(task->sendBuffer, undeclare, sizeof undeclare);
      // The answer is discarded, as the open has already failed and its result stands. It is
      // waited for only when both sends went through.
      if (Xmit(task->comm.entry, &task->comm, task->sendBuffer, sizeof undeclare) == kOk &&
          Xmit(task->comm.entry, &task->comm, nullptr, 0) == kOk)
        drain(task->comm.entry);
    }
  }
  if (result > kOk) task->openFailed = 1;
  // Leaves the entry without old data, so that the next request does not read the remains of this
  // answer. A failed conversation is not read any more.
  if (task->comm.conversation != nullptr && !task->comm.conversation->failed) drain(task->comm.entry);
  return worst(result, attributeResult);
}

}  // namespace

uint32_t ReceiveReplies(TILE* task, uint32_t code, RecioWord* words) {
  constexpr uint32_t kFnOpen = 16;
  // The open has a fixed chain of replies and its own handling of the handle; the loop below
  // serves the other requests.
  if (code == kFnOpen) return ReceiveOpenReplies(task, words);
  Targets t = PrepareReplyTargets(code, words);
  uint32_t result = kOk;
  TCLE* e = task->comm.entry;
  constexpr uint32_t kFnUnloadNext = 39;
  // The stream stands at the value of this record because its head was read in the earlier call.
  // Reading a head first, as the loop does, would take record data for a length and code point.
  if (code == kFnUnloadNext && task->leftoverLength != 0) {
    // The record announced at the end of the last batch comes first.
    uint16_t length = task->leftoverLength, codePoint = task->leftoverCodePoint;
    // Cleared before the call, because receiveObject stores both again when the record does not
    // fit this time either. Clearing afterwards would lose the waiting record.
    task->leftoverLength = 0;
    task->leftoverCodePoint = 0;
    result = receiveObject(task, t, codePoint, length);
    if (result >= 5) t.done = true;
  }
  while (!t.done && e != nullptr && e->dataAvailable) {
    uint8_t head[4];
    uint32_t rc = GetData(e, head, 4);
    if (rc != kOk) {
      result = worst(result, rc);
      break;
    }
    uint32_t length = bytes::rd16be(head);
    uint16_t codePoint = bytes::rd16be(head + 2);
    uint8_t format = e->header[3] & kFormatMask;
    // Checked before the object is handled, so the functions called below can subtract the 4-byte
    // head without wrapping around.
    if (length < kObjectHead || !valueFits(e, length - kObjectHead)) {
      result = worst(result, framingFault(task, t));
      break;
    }
    if (e->needHeader && length == kObjectHead && format == kFormatObject) {
      // An object without data: only an empty key or attribute reply is expected.
      rc = codePoint == 0x1115 || codePoint == 0x1424 ? receiveObject(task, t, codePoint, length)
                                                      : KTW_Abend("WQJYRCV");
    } else if (format == kFormatReply) {
      rc = DecodeReplyMessage(task, t, codePoint, length);
    } else if (format == kFormatObject) {
      rc = receiveObject(task, t, codePoint, length);
    } else {
      rc = KTW_Abend("WQJYRCV");
      t.done = true;
    }
    result = worst(result, rc);
    // Results below 5 let the loop go on, so warnings can be followed by further objects; worst()
    // keeps the gravest result for the return.
    if (rc >= 5) t.done = true;
  }
  if (!t.keepData && task->comm.conversation != nullptr && !task->comm.conversation->failed)
    drain(e);
  // Written after failures too, so the caller knows how many complete deliveries precede the
  // failing one.
  if (t.countOut != nullptr) *t.countOut = t.delivered;
  constexpr uint32_t kFnUnloadFirst = 38;
  if (code == kFnUnloadFirst) {
    auto* handle = pointer<uint32_t>(words, 2);
    OFLE* f = task->currentOpenFile;
    // The handle is given out only when a record is waiting for code 39. If all records fitted or
    // the request failed, it is 0 and there is nothing to continue.
    if (result <= kWarning && t.more != nullptr && *t.more != 0 && f != nullptr)
      std::memcpy(handle, f->declaredName, 4);
    else
      *handle = 0;
  }
  constexpr uint32_t kFnLoadFirst = 13;
  if (code == kFnLoadFirst) {
    auto* handle = pointer<uint32_t>(words, 2);
    OFLE* f = task->currentOpenFile;
    // For this code the caller decides: only with bit 0x01 in word 3 does a successful request
    // return a handle for further calls; otherwise it is 0.
    if (result <= kWarning && (number(words, 3) & 0x01) != 0 && f != nullptr)
      std::memcpy(handle, f->declaredName, 4);
    else
      *handle = 0;
  }
  return result;
}

}  // namespace ktwmain
