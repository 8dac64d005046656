// Building the requests of the handle commands in the send buffer of the
// request's conversation: one DSS per request with its parameter objects,
// each parameter written by one row of a table.
#include <cstring>
#include <string>

#include "bytes.h"
#include "router_internal.h"

namespace ktwmain {

namespace {

// A DSS head is a 16-bit length, the magic byte, a format byte and a 16-bit correlation id. Each
// object inside it has a four-byte head of length and code point.
constexpr std::size_t kDssHead = 6;
constexpr std::size_t kCommandHead = 4;
constexpr uint8_t kDssMagic = 0xD0;
constexpr uint8_t kFormatRequest = 0x01;
constexpr uint16_t kCorrelation = 2;
constexpr uint8_t kTrue = 0xF1;
constexpr uint8_t kFalse = 0xF0;

constexpr uint16_t kDclnam = 0x1136;
constexpr uint16_t kReccnt = 0x111A;
constexpr uint16_t kRecnbr = 0x111D;
constexpr uint16_t kKeyval = 0x1115;
constexpr uint16_t kRelation = 0x110A;
constexpr uint16_t kRelationEqual = 0x1447;

constexpr uint16_t kRpyLevel = 0x1250;
constexpr uint16_t kRpyZeroRecordNumber = 0x1224;
constexpr uint16_t kRpyWrongObject = 0x1253;
constexpr uint16_t kRpyKeyLength = 0x122D;

// Where a request is written: position and last usable byte.
struct Buffer {
  uint8_t* start = nullptr;
  uint8_t* at = nullptr;
  uint8_t* last = nullptr;
};

// The result is never below kSevere, since queued() returns the larger of the queuing result and
// the severity it is given.
uint32_t noRoom() {
  return queued(LogRpyMsg(kRpyNoRoom, Build_svrcod(kSevere), Build_srvdgn(1, 0u)), kSevere);
}

uint32_t badValue(uint16_t codePoint) {
  return queued(LogRpyMsg(kRpyBadValue, Build_svrcod(kError), Build_codpnt(codePoint),
                          Build_reccnt(0), Build_srvdgn(1, 0u)),
                kError);
}

// Room for n more bytes at the position.
bool fits(const Buffer& b, std::size_t n) {
  // `last` is itself usable, hence the + 1. With a full buffer `at` is one past `last`: the
  // difference -1 wraps as std::size_t, the + 1 brings it back to 0, and any n above 0 is refused.
  return n == 0 || static_cast<std::size_t>(b.last - b.at) + 1 >= n;
}

// The length on the wire counts its own four-byte head and must fit in 16 bits. writeU32 of
// kReccnt with 5 gives total 8 and the bytes 00 08 11 1A 00 00 00 05. On failure the position does
// not move and nothing is written.
uint32_t writeParameter(Buffer& b, uint16_t codePoint, const uint8_t* value, std::size_t length) {
  std::size_t total = kCommandHead + length;
  if (total > 0xFFFF || !fits(b, total)) return noRoom();
  bytes::wr16be(b.at, static_cast<uint16_t>(total));
  bytes::wr16be(b.at + 2, codePoint);
  if (length != 0) std::memcpy(b.at + kCommandHead, value, length);
  b.at += total;
  return kOk;
}

uint32_t writeByte(Buffer& b, uint16_t codePoint, uint8_t value) {
  return writeParameter(b, codePoint, &value, 1);
}

uint32_t writeU32(Buffer& b, uint16_t codePoint, uint32_t value) {
  uint8_t v[4];
  bytes::wr32be(v, value);
  return writeParameter(b, codePoint, v, sizeof v);
}

uint32_t writeU16(Buffer& b, uint16_t codePoint, uint16_t value) {
  uint8_t v[2];
  bytes::wr16be(v, value);
  return writeParameter(b, codePoint, v, sizeof v);
}

OFLE* openFile(TILE* task) { return task->currentOpenFile; }

std::string fileName(TILE* task) {
  OFLE* f = openFile(task);
  return f != nullptr && f->remoteFileName != nullptr ? f->remoteFileName : "";
}

// The key of a caller object (u32 length with head, u16 code point, key).
uint32_t writeKey(Buffer& b, TILE* task, uint16_t codePoint, const uint8_t* object) {
  // The caller's head has six bytes where the wire's has four. The limit 261 is that head plus 255
  // bytes of key.
  constexpr uint32_t kObjectHead = 6, kLongest = 261;
  if (object == nullptr)
    return queued(LogRpyMsg(kRpyArgument, Build_svrcod(kSevere), Build_srvdgn(1, 2u)), kSevere);
  uint32_t length = bytes::rd32(object);
  uint16_t given = bytes::rd16(object + 4);
  // The object must carry the code point that the table row expects, so two key arguments passed
  // in the wrong order are refused here.
  if (given != codePoint)
    return queued(LogRpyMsg(kRpyWrongObject, Build_svrcod(kSevere), Build_codpnt(given),
                            Build_reccnt(0), Build_srvdgn(1, 0u)),
                  kSevere);
  // A key value needs at least one byte, so its shortest object is 7. Other key objects may
  // consist of the head alone.
  uint32_t shortest = codePoint == kKeyval ? kObjectHead + 1 : kObjectHead;
  if (length < shortest || length > kLongest)
    return queued(LogRpyMsg(kRpyKeyLength, Build_svrcod(kSevere), Build_filnam(fileName(task).c_str()),
                            Build_srvdgn(1, 0u)),
                  kSevere);
  // Only code points other than kKeyval get here with a bare head; the parameter is then left out
  // of the request instead of being sent empty.
  if (length == kObjectHead) return kOk;
  OFLE* f = openFile(task);
  // Without a file map, or for a key object that is not a key value, the bytes go out as the
  // caller gave them.
  if (codePoint != kKeyval || f == nullptr || f->fileMap == nullptr)
    return writeParameter(b, codePoint, object + kObjectHead, length - kObjectHead);
  // A key value travels in the host's code page, as records do.
  if (!fits(b, kCommandHead + 1)) return noRoom();
  // The room behind the object head, which the check above makes at least 1. It is capped at 65531
  // so that the key plus its head still fits the 16-bit length.
  std::size_t left = static_cast<std::size_t>(b.last - b.at) + 1 - kCommandHead;
  auto room = static_cast<uint32_t>(left < 0xFFFF - kCommandHead ? left : 0xFFFF - kCommandHead);
  uint32_t written = 0;
  // The key is converted straight into its place behind the head. The head is filled afterwards
  // because the converted length may differ from the caller's, and on failure the position stays
  // where it was.
  uint32_t rc = ConvertKey(f, object + kObjectHead, length - kObjectHead, b.at + kCommandHead, room,
                           true, &written);
  if (rc != kOk) return rc;
  bytes::wr16be(b.at, static_cast<uint16_t>(written + kCommandHead));
  bytes::wr16be(b.at + 2, codePoint);
  b.at += kCommandHead + written;
  return kOk;
}

// One parameter of a request.
enum class Kind : uint8_t {
  Dclnam,     // the open file's declared name
  FlagSet,    // `value` when the options bit is set
  FlagClear,  // `value` when the options bit is clear
  Selector,   // 0x1104: 0xF0 when the options bit 0x10 is set (selector 1)
  Count,      // RECCNT from a word
  Number,     // RECNBR from a word (zero was refused before)
  U32Word,    // a u32 from a word
  Key,        // a key object from a word
  Relation,   // 0x110A from a word
};

// `bit` and `value` serve the flag and selector kinds; `word` serves the kinds that read an
// argument and is 1-based. {Kind::Count, kReccnt, 0, 0, 4} thus writes word 4 of the call.
struct Param {
  Kind kind;
  uint16_t codePoint;
  uint32_t bit = 0;
  uint8_t value = 0;
  int word = 0;
};

constexpr Param kDcl{Kind::Dclnam, kDclnam};
// Options are tested one bit at a time. For code 9, options 0x05 write 0x1160 (bit 0x04) and
// 0x1146 (bit 0x01), both with 0xF1, while 0x1155 and 0x111E are left out.
constexpr Param p1155{Kind::FlagSet, 0x1155, 0x08, kTrue};
constexpr Param p1160{Kind::FlagSet, 0x1160, 0x04, kTrue};
constexpr Param p111E{Kind::FlagSet, 0x111E, 0x02, kTrue};
constexpr Param p1146{Kind::FlagSet, 0x1146, 0x01, kTrue};
constexpr Param p115F{Kind::FlagSet, 0x115F, 0x80, kTrue};
// Setting this bit sends 0xF0 and clearing it sends nothing, the reverse value of most flags
// around it.
constexpr Param p1128{Kind::FlagSet, 0x1128, 0x20, kFalse};
constexpr Param p1150{Kind::FlagSet, 0x1150, 0x40, kTrue};
constexpr Param p1156{Kind::FlagSet, 0x1156, 0x100, kTrue};
constexpr Param p1104{Kind::Selector, 0x1104, 0x10, kFalse};

// Writes at most one parameter. kOk also covers a parameter that was left out, so a caller can't
// tell from the result whether the position moved. The open file must not be null; ExecuteSingle
// checks it before the loop.
uint32_t write(Buffer& b, TILE* task, const RecioWord* words, uint32_t options, const Param& p) {
  switch (p.kind) {
    case Kind::Dclnam:
      return writeParameter(b, kDclnam, openFile(task)->declaredName, 4);
    case Kind::FlagSet:
      return (options & p.bit) != 0 ? writeByte(b, p.codePoint, p.value) : kOk;
    case Kind::FlagClear:
      return (options & p.bit) == 0 ? writeByte(b, p.codePoint, p.value) : kOk;
    case Kind::Selector:
      return (options & p.bit) != 0 ? writeByte(b, p.codePoint, p.value) : kOk;
    case Kind::Count:
      return writeU32(b, kReccnt, number(words, p.word));
    case Kind::Number:
      return writeU32(b, kRecnbr, number(words, p.word));
    case Kind::U32Word:
      return writeU32(b, p.codePoint, number(words, p.word));
    case Kind::Key:
      return writeKey(b, task, p.codePoint, pointer<const uint8_t>(words, p.word));
    case Kind::Relation: {
      uint32_t relation = number(words, p.word);
      switch (relation) {
        // The equal relation is accepted but not written; the four others are sent as a 16-bit
        // value, and anything else is refused with the code point of the parameter.
        case kRelationEqual: return kOk;
        case 0x1445: case 0x1446: case 0x144B: case 0x144C:
          return writeU16(b, kRelation, static_cast<uint16_t>(relation));
        default: return badValue(kRelation);
      }
    }
  }
  return kOk;
}

// `params` refers to an array that lives as long as the table, because the rows are initialised in
// place. A Request built inside a function and returned would refer to an array that is gone. All
// words are 1-based, so 0 is free to mean "none".
struct Request {
  uint32_t code;
  uint16_t command;
  int optionWord;             // 0: none
  uint16_t minimumLevel;      // below it: reply 0x1250
  // Names the same word as the row's Kind::Number parameter, so the check in ExecuteSingle covers
  // exactly the value that is written later.
  int recordNumberWord;       // non-zero: a zero record number is refused
  std::initializer_list<Param> params;
  int recordsWord = 0;        // non-zero: the caller's record objects follow
  int countWord = 0;          // their number (0: one record)
  uint8_t mask = 0;           // record object kinds allowed
};

constexpr Param p1163{Kind::FlagSet, 0x1163, 0x800, kFalse};
constexpr Param p1124{Kind::FlagSet, 0x1124, 0x400, kTrue};
constexpr Param p1161{Kind::FlagSet, 0x1161, 0x200, kFalse};
constexpr uint8_t kMaskRecord = 0x01;
constexpr uint8_t kMaskItem = 0x02;

// Parameters go out in the order of the row. Where a row has both a RECCNT parameter and a count
// word, they name the same word (4 for code 10), so the count announced is the number of objects
// sent; change them together. Code 15 has no count word and sends one record. Rows are found by
// their code, so their order is free, but a code must stand only once because the first match
// wins.
const Request kRequests[] = {
    {6, 0x100E, 0, 0, 0, {kDcl}},
    {10, 0x1024, 2, 0, 0, {kDcl, p1163, p1124, p1160, p111E, {Kind::Count, kReccnt, 0, 0, 4}},
     3, 4, kMaskRecord | kMaskItem},
    {11, 0x1032, 2, 0, 0, {kDcl, p1163, p1124, p111E, {Kind::Count, kReccnt, 0, 0, 5}},
     3, 5, kMaskRecord},
    {12, 0x1008, 2, 0, 6,
     {kDcl, p1124, p1160, {Kind::Number, kRecnbr, 0, 0, 6}, {Kind::Count, kReccnt, 0, 0, 7}},
     3, 7, kMaskRecord | kMaskItem},
    {15, 0x100F, 2, 0, 0, {kDcl, p1161}, 3, 0, kMaskRecord},
    {9, 0x1007, 2, 0, 0, {kDcl, p1155, p1160, p111E, p1146}},
    {18, 0x1014, 0, 0, 0, {kDcl}},
    {19, 0x1015, 0, 0, 0, {kDcl}},
    {21, 0x1016, 2, 0, 0, {kDcl, p115F, p1128, p1104, p1160, p111E, p1146}},
    {22, 0x1017, 2, 0, 0,
     {kDcl, p115F, p1128, p1160, p111E, p1146, {Kind::Key, kKeyval, 0, 0, 3},
      {Kind::Relation, kRelation, 0, 0, 4}}},
    {23, 0x1037, 2, 0, 0, {kDcl, p115F, p1128, p1160, p111E, p1146}},
    {24, 0x1025, 0, 0, 0, {kDcl, {Kind::Key, 0x1130, 0, 0, 2}, {Kind::Key, 0x112F, 0, 0, 3}}},
    {25, 0x1039, 2, 0, 0, {kDcl, p115F, p1128, p1160, p111E, p1146}},
    {26, 0x103B, 2, 0, 0, {kDcl, p115F, p1150, p1128, p1160, p111E, p1146, {Kind::Count, kReccnt, 0, 0, 5}}},
    {27, 0x103C, 2, 0, 0, {kDcl, p115F, p1128, p1160, p111E, p1146, {Kind::Count, kReccnt, 0, 0, 5}}},
    {28, 0x101C, 2, 0, 0, {kDcl, p115F, p1128, p1104, p1160, p111E, p1146}},
    {29, 0x101D, 2, 0, 0,
     {kDcl, p1156, p115F, p1128, p1155, p1160, p111E, p1146, {Kind::U32Word, 0x1109, 0, 0, 3}}},
    {30, 0x1013, 2, 0, 3,
     {kDcl, p1156, p115F, p1128, p1155, p1160, p1146, {Kind::Number, kRecnbr, 0, 0, 3}}},
    {31, 0x101E, 2, 0, 0,
     {kDcl, p115F, p1150, p1128, p1104, p1160, p111E, p1146, {Kind::Count, kReccnt, 0, 0, 5}}},
    {32, 0x1042, 2, 0, 0, {kDcl, p115F, p1128, p1160, p111E, p1146, {Kind::Key, kKeyval, 0, 0, 3}}},
    {34, 0x101F, 2, 0, 0,
     {kDcl, p1156, p115F, p1128, p1155, p1160, p111E, p1146, {Kind::U32Word, 0x1109, 0, 0, 3}}},
    {35, 0x1020, 2, 0, 0,
     {kDcl, p115F, p1128, p1104, p1160, p111E, p1146, {Kind::Count, kReccnt, 0, 0, 5}}},
    {36, 0x101B, 2, 0, 0, {kDcl, p1128, p1160, p111E, {Kind::Key, kKeyval, 0, 0, 3}}},
    {37, 0x100C, 2, 0, 3, {kDcl, p1156, p1128, p1155, p1160, {Kind::Number, kRecnbr, 0, 0, 3}}},
    {40, 0x103D, 0, 0, 0, {kDcl}},
    {43, 0x1005, 0, 2, 0, {kDcl}},
    {48, 0x1056, 0, 4, 0, {kDcl}},
};

// Null means the table has no such code. executorOf uses this to tell whether ExecuteSingle can
// serve it.
const Request* requestOf(uint32_t code) {
  for (const Request& r : kRequests)
    if (r.code == code) return &r;
  return nullptr;
}

// The task's send buffer, as large as its conversation's send limit.
bool sendBuffer(TILE* task, Buffer* b) {
  ACLE* c = task->comm.conversation;
  uint32_t size = c != nullptr && c->maxSendLimit != 0 ? c->maxSendLimit : kDefaultReceiveBuffer;
  if (task->sendBuffer == nullptr || task->sendBufferSize < size) {
    // The new area is obtained before the old one is freed, so on failure the task keeps a valid
    // buffer and a matching size.
    auto* area = static_cast<uint8_t*>(GetMemory(&task->owner->poolId, size, RECIO_KEPT));
    if (area == nullptr) return false;
    if (task->sendBuffer != nullptr) FreeMemory(task->owner->poolId, task->sendBuffer, RECIO_KEPT);
    task->sendBuffer = area;
    task->sendBufferSize = size;
  }
  b->start = b->at = task->sendBuffer;
  b->last = task->sendBuffer + task->sendBufferSize - 1;
  return true;
}

// The second Xmit, with no data, is the flush. It is made only when the data itself was accepted.
uint32_t send(TILE* task, const Buffer& b) {
  auto length = static_cast<uint32_t>(b.at - b.start);
  uint32_t rc = Xmit(task->comm.entry, &task->comm, b.start, length);
  if (rc == kOk) rc = Xmit(task->comm.entry, &task->comm, nullptr, 0);
  return rc;
}

constexpr uint8_t kFormatChainedRequest = 0x51;
constexpr uint8_t kFormatMoreObjects = 0x53;
constexpr uint8_t kFormatLastObject = 0x03;
constexpr uint16_t kRecordData = 0x144A;
constexpr uint16_t kRecordItem = 0x142D;
constexpr uint32_t kLongestRecord = 32000;
// Caller objects have a 32-bit length and a 16-bit code point, so they are two bytes longer than
// on the wire. A caller record of length 86 holds 80 bytes of data and becomes an object of 84
// when conversion keeps its length.
constexpr uint32_t kCallerObjectHead = 6;
constexpr uint16_t kRpyShortRecord = 0x1215;
constexpr uint16_t kRpyItemRefused = 0x1206;
constexpr uint16_t kRpySyntax = 0x124C;
constexpr uint16_t kRecordCollection = 0x1430;
constexpr uint8_t kMaskCollection = 0x10;

// Declared ahead because the two functions call each other. The nesting stops at one level, since
// a collection passes on a mask without kMaskCollection.
uint32_t AddRecordCollection(TILE* task, const uint8_t** cursor, Buffer& b, bool* full);

// Fills in a head that was reserved earlier, once the end and what follows are known. The length
// counts the head itself: a DSS of 24 bytes starts 00 18 D0.
void closeDss(uint8_t* start, const uint8_t* end, uint8_t format) {
  bytes::wr16be(start, static_cast<uint16_t>(end - start));
  start[2] = kDssMagic;
  start[3] = format;
  bytes::wr16be(start + 4, kCorrelation);
}

uint32_t wrongObject(uint16_t codePoint, uint16_t severity) {
  return queued(LogRpyMsg(kRpyWrongObject, Build_svrcod(severity), Build_codpnt(codePoint),
                          Build_reccnt(0), Build_srvdgn(1, 0u)),
                severity);
}

uint32_t recordRefusal(TILE* task, uint16_t reply) {
  return queued(LogRpyMsg(reply, Build_svrcod(kError), Build_csrposst(kTrue), Build_dtalckst(kTrue),
                          Build_filnam(fileName(task).c_str()), Build_reccnt(0), Build_recnbr(0),
                          Build_srvdgn(1, 0u)),
                kError);
}

// Appends the caller's next record object; *full when it must go into the
// next buffer.
uint32_t AddRecordObject(TILE* task, const uint8_t** cursor, Buffer& b, bool* full, uint8_t mask) {
  // When the object is added, the cursor moves past it. When `full` is set, the result is kOk and
  // neither the cursor nor the position has moved, so the same object can be tried again in the
  // next buffer.
  const uint8_t* object = *cursor;
  if (object == nullptr)
    return queued(LogRpyMsg(kRpyArgument, Build_svrcod(kSevere), Build_srvdgn(1, 1u)), kSevere);
  uint32_t length = bytes::rd32(object);
  uint16_t codePoint = bytes::rd16(object + 4);
  if (codePoint == kRecordData && (mask & kMaskRecord) != 0) {
    // A record without data is refused, which also keeps the subtraction below from wrapping.
    if (length <= kCallerObjectHead) return recordRefusal(task, kRpyShortRecord);
    uint32_t data = length - kCallerObjectHead;
    uint32_t wire = 0;
    // Conversion may change the length, so both the record limit and the room are checked against
    // the wire length and not the caller's.
    uint32_t checked = WireLength(openFile(task), data, &wire);
    if (checked != kOk) return checked;
    if (wire > kLongestRecord)
      return queued(LogRpyMsg(kRpyTooLong, Build_svrcod(kSevere), Build_srvdgn(1, 1u)), kSevere);
    if (!fits(b, kCommandHead + wire)) {
      ACLE* c = task->comm.conversation;
      // The 10 bytes are a DSS head and an object head. A record of 32000 therefore needs a send
      // limit of at least 32010; below that a fresh buffer would not hold it either, and it fails
      // at once instead of being reported as full.
      if (c != nullptr && c->maxSendLimit >= wire + 10) {
        *full = true;
        return kOk;
      }
      return noRoom();
    }
    uint32_t written = 0;
    auto room = static_cast<uint32_t>(b.last - b.at + 1 - kCommandHead);
    uint32_t rc = ExchangeRecord(openFile(task), object + kCallerObjectHead, data,
                                 b.at + kCommandHead, room, true, &written);
    if (rc != kOk) return rc;
    bytes::wr16be(b.at, static_cast<uint16_t>(written + kCommandHead));
    bytes::wr16be(b.at + 2, kRecordData);
    b.at += kCommandHead + written;
    *cursor += length;
    return kOk;
  }
  if (codePoint == kRecordItem && (mask & kMaskItem) != 0) {
    // An item carries a 32-bit value, so its object has at least 10 bytes. Only that value is
    // sent, but the cursor moves by the full length given.
    if (length < kCallerObjectHead + 4) return wrongObject(codePoint, kError);
    if (!fits(b, kCommandHead + 4)) {
      *full = true;
      return kOk;
    }
    uint32_t rc = writeU32(b, kRecordItem, bytes::rd32(object + kCallerObjectHead));
    if (rc == kOk) *cursor += length;
    return rc;
  }
  // Collections are accepted only under the load mask; for other requests this code point ends as
  // a wrong object.
  if (codePoint == kRecordCollection && (mask & kMaskCollection) != 0)
    return AddRecordCollection(task, cursor, b, full);
  // An item the mask does not allow, as for codes 11 and 15, gets its own reply instead of the one
  // for a wrong object.
  if (codePoint == kRecordItem) return recordRefusal(task, kRpyItemRefused);
  return wrongObject(codePoint, kError);
}

// A record collection (u32 length, u16 0x1430, then caller-form objects:
// RECCNT and RECNBR when given, then one record or item) as one wire object.
// Its objects are read only inside its length; on full or a failure nothing
// of it stays in the buffer.
uint32_t AddRecordCollection(TILE* task, const uint8_t** cursor, Buffer& b, bool* full) {
  constexpr uint32_t kValueObject = kCallerObjectHead + 4;
  constexpr uint8_t kSyntaxLength = 8;
  const uint8_t* object = *cursor;
  uint32_t length = bytes::rd32(object);
  // Checked before the head is subtracted below, where a shorter length would wrap to a huge rest.
  if (length < kCallerObjectHead) return wrongObject(kRecordCollection, kError);
  uint8_t* start = b.at;
  // Every failure after this point returns through undo, which takes back whatever part of the
  // collection was written.
  auto undo = [&](uint32_t rc) {
    b.at = start;
    return rc;
  };
  auto fillsUp = [&]() {
    b.at = start;
    *full = true;
    return kOk;
  };
  // The head is only reserved here; its length is known when all inner objects are in.
  if (!fits(b, kCommandHead)) return fillsUp();
  b.at += kCommandHead;
  const uint8_t* at = object + kCallerObjectHead;
  uint32_t rest = length - kCallerObjectHead;
  // The next inner object, when its head and whole length lie in the rest.
  uint16_t innerCode = 0;
  uint32_t innerLength = 0;
  // An empty rest is no error: it gives code 0, which the test for a record or item further down
  // refuses. Otherwise six bytes must remain before the head is read, and the inner length must
  // lie between 6 and the rest, so advance() can't wrap the rest.
  auto peek = [&]() -> uint32_t {
    innerCode = 0;
    if (rest == 0) return kOk;
    if (rest < kCallerObjectHead) return kError;
    innerLength = bytes::rd32(at);
    innerCode = bytes::rd16(at + 4);
    return innerLength < kCallerObjectHead || innerLength > rest ? kError : kOk;
  };
  auto syntax = [&]() {
    return undo(queued(LogRpyMsg(kRpySyntax, Build_svrcod(kError), Build_synerrcd(kSyntaxLength),
                                 Build_reccnt(0), Build_codpnt(kRecordCollection), Build_srvdgn(1, 0u)),
                       kError));
  };
  auto advance = [&]() {
    at += innerLength;
    rest -= innerLength;
  };
  OFLE* f = openFile(task);
  if (peek() != kOk) return syntax();
  if (innerCode == kReccnt) {
    if (innerLength != kValueObject) return undo(wrongObject(innerCode, kError));
    uint32_t count = bytes::rd32(at + kCallerObjectHead);
    // Above manager level 1 the count is sent. At level 1 or below it is left out, and so only a
    // count of 1 is accepted.
    if (f != nullptr && f->managerLevel > 1) {
      if (!fits(b, kCommandHead + 4)) return fillsUp();
      // The result can be ignored because the eight bytes were checked just above.
      writeU32(b, kReccnt, count);
    } else if (count != 1) {
      return undo(queued(LogRpyMsg(kRpyTooLong, Build_svrcod(kSevere), Build_srvdgn(1, 261u)), kSevere));
    }
    advance();
    if (peek() != kOk) return syntax();
  }
  if (innerCode == kRecnbr) {
    if (innerLength != kValueObject) return undo(wrongObject(innerCode, kError));
    uint32_t number = bytes::rd32(at + kCallerObjectHead);
    if (number == 0) return undo(badValue(kRecnbr));
    if (!fits(b, kCommandHead + 4)) return fillsUp();
    writeU32(b, kRecnbr, number);
    advance();
    if (peek() != kOk) return syntax();
  }
  if (innerCode != kRecordData && innerCode != kRecordItem) {
    return undo(queued(LogRpyMsg(kRpyWrongObject, Build_svrcod(kSevere), Build_codpnt(innerCode),
                                 Build_reccnt(0), Build_srvdgn(1, 0u)),
                       kSevere));
  }
  // A copy of the cursor is handed on, so the caller's own cursor moves only when the whole
  // collection has been written.
  const uint8_t* inner = at;
  bool innerFull = false;
  uint32_t rc = AddRecordObject(task, &inner, b, &innerFull, kMaskRecord | kMaskItem);
  // A collection is not split: when its record finds no room, the whole of it is written again in
  // the next buffer.
  if (innerFull) return fillsUp();
  if (rc > kWarning) return undo(rc);
  advance();
  // Exactly one record or item may close the collection, so bytes left over are a syntax error.
  if (rest != 0) return syntax();
  // With a count, a record number and a record of 86, the caller's length is 6 + 10 + 10 + 86 =
  // 112. If conversion keeps the record's length, the wire object is 4 + 8 + 8 + 84 = 104.
  std::size_t total = static_cast<std::size_t>(b.at - start);
  if (total > 0xFFFF) return undo(noRoom());
  bytes::wr16be(start, static_cast<uint16_t>(total));
  bytes::wr16be(start + 2, kRecordCollection);
  *cursor += length;
  return rc;
}

// How a run of record objects ends.
enum class Ending {
  kFlush,     // the last object DSS, then the flush
  kLoadMore,  // the load goes on in the next call: no flush
  kLoadLast,  // the load's last DSS carries its record count, then the flush
};

// The records follow in object DSSs of the same correlation id; a DSS that
// fills the buffer is sent and the next starts at the buffer's start.
uint32_t sendRecordObjects(TILE* task, Buffer& b, const uint8_t* cursor, uint32_t records,
                           uint8_t mask, Ending ending, uint32_t loadCount, bool sent) {
  // While nothing has been sent, the failure is simply returned. Once a buffer has gone out the
  // server holds part of a chain, so Xmit_Error is called and the result is raised to at least
  // kSevere.
  auto fail = [&](uint32_t rc) {
    if (!sent) return rc;
    Xmit_Error(task->comm.entry, &task->comm);
    return worst(rc, kSevere);
  };
  auto flushBuffer = [&]() {
    uint32_t rc = Xmit(task->comm.entry, &task->comm, b.start, static_cast<uint32_t>(b.at - b.start));
    if (rc == kOk) sent = true;
    b.at = b.start;
    return rc;
  };
  constexpr std::size_t kLeastRoom = 5;
  if (!fits(b, kLeastRoom)) {
    uint32_t rc = flushBuffer();
    if (rc != kOk) return rc;
  }
  uint32_t worstRecord = kOk;
  // The head stays open until the DSS is closed, because its format depends on whether more
  // objects follow.
  uint8_t* dss = b.at;
  b.at += kDssHead;
  uint32_t inDss = 0;
  // `done` counts added objects only, so a round that finds the buffer full repeats the same
  // object. With three records and room for two, the first DSS carries two in format 0x53 and the
  // second carries one in format 0x03.
  for (uint32_t done = 0; done < records;) {
    bool full = false;
    uint32_t rc = AddRecordObject(task, &cursor, b, &full, mask);
    // Results up to 7 don't stop the run; the worst of them is returned at the end.
    if (rc > 7) return fail(rc);
    worstRecord = worst(worstRecord, rc);
    if (full) {
      // A DSS without any object can't be closed and sent to make room, so this fails instead of
      // going round again.
      if (inDss == 0) return fail(noRoom());
      closeDss(dss, b.at, kFormatMoreObjects);
      rc = flushBuffer();
      if (rc != kOk) return fail(rc);
      dss = b.at;
      b.at += kDssHead;
      inDss = 0;
      continue;
    }
    ++inDss;
    ++done;
  }
  if (ending == Ending::kLoadMore) {
    if (inDss == 0) b.at = dss;  // nothing but its header: dropped
    else closeDss(dss, b.at, kFormatMoreObjects);
    // The buffer may still hold the request of ExecuteLoadFileFirst even when no record was added,
    // and that must go out. Only a buffer with nothing in it is skipped.
    uint32_t rc = b.at == b.start ? kOk : flushBuffer();
    return rc != kOk ? fail(rc) : worstRecord;
  }
  if (ending == Ending::kLoadLast) {
    constexpr std::size_t kCountObject = 8;
    // The count takes eight bytes. If they don't fit, the records go out as a DSS with more to
    // follow, and the count travels alone in a last one.
    if (!fits(b, kCountObject)) {
      if (inDss == 0) return fail(noRoom());
      closeDss(dss, b.at, kFormatMoreObjects);
      uint32_t rc = flushBuffer();
      if (rc != kOk) return fail(rc);
      dss = b.at;
      b.at += kDssHead;
    }
    uint32_t rc = writeU32(b, kReccnt, loadCount);
    if (rc != kOk) return fail(rc);
  }
  closeDss(dss, b.at, kFormatLastObject);
  uint32_t rc = send(task, b);
  return rc != kOk ? rc : worstRecord;
}

uint32_t sendRecords(TILE* task, const Request& r, RecioWord* words, Buffer& b) {
  // A row without a count word takes exactly one record.
  uint32_t records = r.countWord != 0 ? number(words, r.countWord) : 1;
  return sendRecordObjects(task, b, pointer<const uint8_t>(words, r.recordsWord), records, r.mask,
                           Ending::kFlush, 0, false);
}

uint32_t ExecuteSingle(TILE* task, RecioWord* words) {
  const Request* r = requestOf(task->functionCode);
  OFLE* f = openFile(task);
  // The router has already chosen this executor by the table and found the file, so either one
  // missing is an internal error and not the caller's.
  if (r == nullptr || f == nullptr) return KTW_Abend("WQJYMAIN");
  // The level and record number are checked before the buffer is touched, so a refused call sends
  // nothing.
  if (r->minimumLevel != 0 && f->managerLevel < r->minimumLevel)
    return queued(LogRpyMsg(kRpyLevel, Build_svrcod(kError), Build_codpnt(r->command),
                            Build_srvdgn(1, 0u)),
                  kError);
  if (r->recordNumberWord != 0 && number(words, r->recordNumberWord) == 0)
    return queued(LogRpyMsg(kRpyZeroRecordNumber, Build_svrcod(kError), Build_csrposst(kTrue),
                            Build_dtalckst(kTrue), Build_filnam(fileName(task).c_str()),
                            Build_reccnt(0), Build_recnbr(0), Build_srvdgn(1, 0u)),
                  kError);
  Buffer b;
  if (!sendBuffer(task, &b)) return LogOutofMemory();
  if (!fits(b, kDssHead + kCommandHead)) return noRoom();
  // Both heads are skipped here and filled in after the parameters, when their lengths are known.
  b.at += kDssHead + kCommandHead;
  uint32_t options = r->optionWord != 0 ? number(words, r->optionWord) : 0;
  for (const Param& p : r->params) {
    uint32_t rc = write(b, task, words, options, p);
    if (rc != kOk) return rc;
  }
  auto length = static_cast<uint16_t>(b.at - b.start);
  closeDss(b.start, b.at, r->recordsWord != 0 ? kFormatChainedRequest : kFormatRequest);
  // The command's length leaves out the DSS head. Code 6 has only the declared name: 6 + 4 + 8 =
  // 18 bytes in the DSS, 12 in the command.
  bytes::wr16be(b.start + 6, static_cast<uint16_t>(length - kDssHead));
  bytes::wr16be(b.start + 8, r->command);
  // The record objects start right behind the request in the same buffer, so `b` is passed on with
  // its position.
  if (r->recordsWord != 0) return sendRecords(task, *r, words, b);
  return send(task, b);
}

// The Close chain: close the file, then forget its declared name.
uint32_t ExecuteClose(TILE* task, RecioWord*) {
  OFLE* f = openFile(task);
  if (f == nullptr)
    return queued(LogRpyMsg(kRpyNoFile, Build_svrcod(kError), Build_srvdgn(1, 0u)), kError);
  // Two DSSs of 18 bytes each, sent together.
  constexpr std::size_t kChainLength = 36;
  Buffer b;
  if (!sendBuffer(task, &b)) return LogOutofMemory();
  if (!fits(b, kChainLength)) return noRoom();
  const uint8_t chain[kChainLength] = {
      0x00, 0x12, 0xD0, 0x61, 0x00, 0x02, 0x00, 0x0C, 0x10, 0x02, 0x00, 0x08, 0x11, 0x36, 0, 0, 0, 0,
      0x00, 0x12, 0xD0, 0x01, 0x00, 0x03, 0x00, 0x0C, 0x10, 0x2D, 0x00, 0x08, 0x11, 0x36, 0, 0, 0, 0};
  std::memcpy(b.at, chain, kChainLength);
  // The declared name fills the four zero bytes at the same place in both halves: 14, and 18 + 14
  // = 32.
  std::memcpy(b.at + 14, f->declaredName, 4);
  std::memcpy(b.at + 32, f->declaredName, 4);
  b.at += kChainLength;
  uint32_t rc = send(task, b);
  // The file map is released even when sending failed, and the worse of the two results is kept.
  return worst(rc, ReleaseFileMap(f));
}

constexpr uint8_t kLoadMask = kMaskRecord | kMaskItem | kMaskCollection;

uint32_t ExecuteLoadFileNext(TILE* task, RecioWord* words) {
  OFLE* f = openFile(task);
  TCLE* entry = task->comm.entry;
  // The marker is set by ExecuteLoadFileFirst, so a continuation is accepted only for the file
  // whose load is open on this conversation entry.
  if (f == nullptr || entry == nullptr || entry->loadMarker != f)
    return queued(LogRpyMsg(kRpyNoFile, Build_svrcod(kError), Build_srvdgn(1, 0u)), kError);
  bool last = (number(words, 2) & 0x01) != 0;
  const uint8_t* records = pointer<const uint8_t>(words, 3);
  uint32_t count = number(words, 4);
  // A call without records is allowed only as the last one, where it just closes the load; its
  // count is then taken as 0.
  if (records == nullptr && !last) {
    LogRpyMsg(kRpyArgument, Build_svrcod(kSevere), Build_srvdgn(1, 1u));
    return kError;
  }
  if (records == nullptr) count = 0;
  Buffer b;
  if (!sendBuffer(task, &b)) return LogOutofMemory();
  {
    std::lock_guard<std::mutex> hold(task->owner->dataLock);
    entry->loadRecordCount += count;
  }
  // Copied before the reset below, because the last DSS still carries it. Batches of 100, 50 and
  // 20 give 170.
  uint32_t total = entry->loadRecordCount;
  if (last) {
    std::lock_guard<std::mutex> hold(task->owner->dataLock);
    // The load counts as ended before the last batch is sent, so even if sending fails a further
    // call finds no open load.
    entry->loadMarker = nullptr;
    entry->loadRecordCount = 0;
  }
  return sendRecordObjects(task, b, records, count, kLoadMask,
                           last ? Ending::kLoadLast : Ending::kLoadMore, total, false);
}

// UnLoadFileNext: nothing is sent; the receiver goes on with the stream.
uint32_t ExecuteUnLoadFileNext(TILE* task, RecioWord* words) {
  OFLE* f = openFile(task);
  TCLE* entry = task->comm.entry;
  if (f == nullptr || entry == nullptr || entry->unloadMarker != f)
    return queued(LogRpyMsg(kRpyNoFile, Build_svrcod(kError), Build_srvdgn(1, 0u)), kError);
  {
    std::lock_guard<std::mutex> hold(task->owner->dataLock);
    // The marker is cleared whether or not the cancel bit is set, so a second call for the same
    // unload is refused.
    entry->unloadMarker = nullptr;
  }
  constexpr uint32_t kCancel = 0x02;
  if ((number(words, 2) & kCancel) != 0) Xmit_Error(entry, &task->comm);
  return kOk;
}

}  // namespace

// LoadFileFirst: the request naming the file and the first batch.
uint32_t ExecuteLoadFileFirst(TILE* task, RecioWord* words, uint16_t requestLength) {
  OFLE* f = openFile(task);
  TCLE* entry = task->comm.entry;
  if (f == nullptr || entry == nullptr) return KTW_Abend("WQJYMAIN");
  Buffer b;
  if (!sendBuffer(task, &b)) return LogOutofMemory();
  // The request was written at the buffer's start by the caller.
  b.at = b.start + requestLength;
  closeDss(b.start, b.at, kFormatChainedRequest);
  bytes::wr16be(b.start + 6, static_cast<uint16_t>(requestLength - kDssHead));
  bytes::wr16be(b.start + 8, 0x102E);
  // Here bit 0x01 means that more batches follow, while in ExecuteLoadFileNext the same bit marks
  // the last one.
  bool more = (number(words, 3) & 0x01) != 0;
  uint32_t count = number(words, 5);
  {
    std::lock_guard<std::mutex> hold(task->owner->dataLock);
    // A load finished in this one call leaves no marker and no count behind; its count goes
    // straight into the last DSS.
    entry->loadRecordCount = more ? count : 0;
    entry->loadMarker = more ? f : nullptr;
    entry->standAloneOpenFile = f;
  }
  return sendRecordObjects(task, b, pointer<const uint8_t>(words, 4), count, kLoadMask,
                           more ? Ending::kLoadMore : Ending::kLoadLast, count, false);
}

// Gives a caller the same area that ExecuteLoadFileFirst later takes up again. On failure `size`
// is left unset.
uint8_t* taskSendBuffer(TILE* task, uint32_t* size) {
  Buffer b;
  if (!sendBuffer(task, &b)) return nullptr;
  *size = static_cast<uint32_t>(b.last - b.start + 1);
  return b.start;
}

// The codes with executors of their own come first, then the path commands, then the table. A null
// result makes the router abend.
Executor executorOf(uint32_t code) {
  constexpr uint32_t kFnLoadNext = 14, kFnUnloadNext = 39;
  if (code == kFnLoadNext) return ExecuteLoadFileNext;
  if (code == kFnUnloadNext) return ExecuteUnLoadFileNext;
  constexpr uint32_t kFnClose = 0;
  if (code == kFnClose) return ExecuteClose;
  if (Executor path = pathExecutorOf(code)) return path;
  return requestOf(code) != nullptr ? ExecuteSingle : nullptr;
}

}  // namespace ktwmain
