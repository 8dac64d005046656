// File attributes by name: the table from attribute names to DDM code points,
// the attribute list sent with the query calls and Open (parameter 0x1102),
// the attribute values sent with the create and set calls, and the attribute
// reply object 0x1424 laid out as the caller's attribute list.
#include <cstring>
#include <string_view>

#include "bytes.h"
#include "router_internal.h"

namespace ktwmain {

namespace {

constexpr uint16_t kRpyUnexpected = 0x1245;
constexpr uint16_t kRpyNotSettable = 0x1251;
constexpr uint8_t kUnexpectedObject = 3;
constexpr uint16_t kAttributeList = 0x1102;
constexpr uint32_t kListHead = 4;
// The wire head is a u16 length and a u16 code point, both big endian. The caller's head is two
// bytes longer because its length is a u32, which is where the 2 in callerLength's wire + 2 comes
// from.
constexpr uint32_t kObjectHead = 4;       // on the wire
constexpr uint32_t kCallerHead = 6;       // u32 length, u16 code point
constexpr uint32_t kOutputItemHead = 8;   // u32 item length, byte, name length, u16 value length
constexpr uint32_t kRequestItemHead = 5;  // u32 item length, name length
constexpr uint32_t kValueItemHead = 8;    // u32 item length, byte, name length, u16 value length
// An element grows by two bytes in the caller's form because its length field widens from u16 to
// u32.
constexpr uint32_t kKeyElementWire = 14;
constexpr uint32_t kKeyElementCaller = 16;
constexpr uint16_t kKeyElement = 0x140F;
constexpr uint16_t kDateText = 15;
constexpr uint32_t kLongestRecord = 32000;
constexpr uint32_t kDiagDescriptor = 3;
constexpr uint32_t kDiagValueList = 5;
constexpr uint32_t kDiagListLength = 4;
constexpr uint32_t kDiagMapLength = 261;

// How a value travels between the caller's form and the wire.
enum class Form : uint8_t {
  None,     // neither converted nor sent
  Text,     // text through the host conversion
  Date,     // text with an inner text head in the caller's form
  List16,   // list of u16
  U16,
  U32,
  RecLen,   // u32 mapped through the file map
  Byte,
  Record,   // a record in view layout
  KeyDef,   // key definition elements
};

struct Attribute {
  std::string_view name;
  uint16_t codePoint;
  uint32_t max;  // largest caller-form value object, head included
  // Local rows are found by name, but byCode passes over them and both writers refuse them, so
  // their code points stay off the wire.
  bool local;    // not a DDM parameter
  bool set;      // accepted by the set calls
  bool create;   // accepted by the create calls
  Form form;
};

// Both lookups scan from the top and take the first match, so a name, or a code point among the
// non-local rows, must appear only once. The names are string literals and thus NUL-terminated,
// which AttributeNameOfCode relies on when it hands out name.data().
constexpr Attribute kAttributes[] = {
    {".DDM_ACCMTHLS", 0x1402, 20, false, false, false, Form::List16},
    {".DDM_ALCINIEX", 0x1154, 7, false, false, false, Form::Byte},
    {".DDM_ALTINDLS", 0x144E, 266, false, false, false, Form::None},
    {".DDM_BASFILNM", 0x1103, 266, false, false, false, Form::Text},
    {".DDM_DELCP", 0x111B, 7, false, true, false, Form::Byte},
    {".DDM_DFTREC", 0x142B, 64006, false, false, false, Form::Record},
    {".DDM_DTACLSNM", 0x1121, 22, false, false, true, Form::Text},
    {".DDM_EOFNBR", 0x110B, 10, false, false, false, Form::U32},
    {".DDM_FILBYTCN", 0x1139, 10, false, false, false, Form::U32},
    {".DDM_FILCHGDT", 0x113A, 26, false, false, false, Form::Date},
    {".DDM_FILCLS", 0x1110, 8, false, false, false, Form::U16},
    {".DDM_FILCRTDT", 0x1108, 26, false, false, false, Form::Date},
    {".DDM_FILHDD", 0x1132, 7, false, true, false, Form::Byte},
    {".DDM_FILINISZ", 0x113C, 10, false, true, false, Form::U32},
    {".DDM_FILPRT", 0x112A, 7, false, true, false, Form::Byte},
    {".DDM_FILSIZ", 0x110F, 10, false, false, false, Form::U32},
    {".DDM_FILSYS", 0x1133, 7, false, true, false, Form::Byte},
    {".DDM_GETCP", 0x1191, 7, false, true, false, Form::Byte},
    {".DDM_INSCP", 0x1192, 7, false, true, false, Form::Byte},
    {".DDM_KEYDEF", 0x1114, 4086, false, false, false, Form::KeyDef},
    {".DDM_KEYDUPCP", 0x113D, 7, false, false, false, Form::Byte},
    {".DDM_LSTACCDT", 0x1113, 26, false, false, false, Form::Date},
    {".DDM_LSTARCDT", 0x118A, 26, false, false, false, Form::Date},
    {".DDM_MAXARNB", 0x1159, 10, false, false, false, Form::U32},
    {".DDM_MGMCLSNM", 0x1140, 22, false, true, true, Form::Text},
    {".DDM_MODCP", 0x1166, 7, false, true, false, Form::Byte},
    {".DDM_RECLEN", 0x111C, 10, false, false, false, Form::RecLen},
    {".DDM_RECLENCL", 0x1142, 8, false, false, false, Form::U16},
    {".DDM_RTNCLS", 0x1148, 8, false, false, false, Form::U16},
    {".DDM_STGCLSNM", 0x1141, 22, false, true, true, Form::Text},
    {".DDM_TITLE", 0x0045, 261, false, true, true, Form::Text},
    {".DDM_MINARNB", 0xFF01, 10, true, false, false, Form::None},
    {".DDM_VERSION", 0xFF02, 12, true, false, false, Form::None},
    {".DDM_PRMINDEX", 0xFF03, 267, true, false, false, Form::None},
    {".DDM_BASEFILE", 0xFF04, 266, true, false, false, Form::None},
    {".DDM_MAXFILESIZE", 0xFF05, 10, true, false, false, Form::None},
    {".DDM_PHYEOF", 0xFF06, 10, true, false, false, Form::None},
};
static_assert(sizeof kAttributes / sizeof kAttributes[0] == 37);

constexpr uint16_t kDtaclsnm = 0x1121, kMgmclsnm = 0x1140, kStgclsnm = 0x1141, kTitle = 0x0045,
                   kFilchgdt = 0x113A, kFilinisz = 0x113C;
// Both limits are exclusive and include the 6-byte caller head: a title object may have 261 bytes,
// 255 of them text, and a class name object 22 bytes, 16 of them text.
constexpr uint32_t kLongestTitle = 262, kLongestClassName = 23;

// The match is exact, including case and the leading dot, so callers strip any trailing NULs
// first. Local rows are found too, and callers that build wire data must check for them.
const Attribute* byName(std::string_view name) {
  for (const Attribute& a : kAttributes)
    if (a.name == name) return &a;
  return nullptr;
}

// Skipping local rows means that a received object with code point 0xFF01 is unknown rather than
// taken for .DDM_MINARNB.
const Attribute* byCode(uint16_t codePoint) {
  for (const Attribute& a : kAttributes)
    if (!a.local && a.codePoint == codePoint) return &a;
  return nullptr;
}

// Shared answer to reply data that does not fit the table, and to requested names that layoutNames
// cannot resolve.
uint32_t unexpected() {
  return queued(LogRpyMsg(kRpyUnexpected, Build_svrcod(kError), Build_prccnvcd(kUnexpectedObject),
                          Build_reccnt(0), Build_srvdgn(1, 0u)),
                kError);
}

uint32_t severe(uint16_t reply, uint32_t diagnostic) {
  return queued(LogRpyMsg(reply, Build_svrcod(kSevere), Build_srvdgn(1, diagnostic)), kSevere);
}

uint32_t noRoom() { return severe(kRpyNoRoom, 0); }

// Tells the caller which item was refused, as a byte offset from the descriptor itself and not
// from the list. The addresses are subtracted as integers because the list need not lie in the
// same object as the descriptor.
void storePosition(RecioAttributeDescriptor* d, const uint8_t* item) {
  d->refusedPosition = static_cast<RecioWord>(reinterpret_cast<uintptr_t>(item) -
                                              reinterpret_cast<uintptr_t>(d));
}

// Records the position of the item before queuing the reply, so the caller can find the item
// whatever the queuing returns. A code point of 0 is passed when the name could not be resolved to
// a row.
uint32_t refuse(RecioAttributeDescriptor* d, const uint8_t* item, uint16_t reply, uint16_t codePoint) {
  storePosition(d, item);
  if (reply == kRpyBadValue)
    return queued(LogRpyMsg(reply, Build_svrcod(kError), Build_codpnt(codePoint), Build_reccnt(0),
                            Build_srvdgn(1, 0u)),
                  kError);
  return queued(LogRpyMsg(reply, Build_svrcod(kError), Build_codpnt(codePoint), Build_srvdgn(1, 0u)),
                kError);
}

// One item of a caller list: its bytes, bounded by the list.
struct Item {
  const uint8_t* at;
  // For the last item this is everything up to the list's end. With a total of 30 and the last
  // item at offset 16, it is 14.
  uint32_t length;  // bytes to the next item, or to the list's end for the last
  bool last;
};

// Walks the items of a caller list (u32 list length, then items that begin
// with their u32 item length, 0 on the last). False when an item's length
// leaves the list.
class Items {
 public:
  Items(const uint8_t* list, uint32_t total) : list_(list), total_(total), at_(kListHead) {}
  bool next(Item* item, bool* broken) {
    *broken = false;
    // A list may also end without a zero-length item: reaching the total exactly is a normal end,
    // with broken left false.
    if (done_ || at_ >= total_) return false;
    const uint8_t* p = list_ + at_;
    if (!bytes::fits(at_, 4, total_)) {
      *broken = true;
      // The position is set even on failure, because the callers pass item.at to refuse after the
      // loop.
      item->at = p;
      return false;
    }
    // Caller lists are read with rd32 and rd16, while wire data goes through the big-endian
    // variants. The two must not be mixed.
    uint32_t length = bytes::rd32(p);
    item->at = p;
    item->last = length == 0;
    if (length == 0) {
      item->length = total_ - at_;
      // A length below 4 would not even cover its own length field. Refusing it also guarantees
      // that each step moves forward, so the walk ends.
      done_ = true;
    } else if (length < 4 || !bytes::fits(at_, length, total_)) {
      *broken = true;
      return false;
    } else {
      item->length = length;
      at_ += length;
    }
    return true;
  }

 private:
  const uint8_t* list_;
  uint32_t total_;
  uint32_t at_;
  bool done_ = false;
};

// The name of a request item (name length, the name).
bool requestName(const Item& item, std::string_view* name) {
  // Items only vouches for the 4 length bytes, so the name length at offset 4 may be read only
  // after this check.
  if (item.length < kRequestItemHead) return false;
  uint32_t n = item.at[4];
  if (!bytes::fits(kRequestItemHead, n, item.length)) return false;
  *name = std::string_view(reinterpret_cast<const char*>(item.at + kRequestItemHead), n);
  // The name may carry its terminating NUL in its length.
  while (!name->empty() && name->back() == '\0') name->remove_suffix(1);
  return true;
}

}  // namespace

// Gives the code points of local attributes as well. Trailing NULs are not stripped here, so
// length must count the name alone. No row has code point 0, which leaves 0 free to mean unknown.
uint16_t AttributeCodeOfName(const char* name, uint32_t length) {
  const Attribute* a = byName(std::string_view(name, length));
  return a != nullptr ? a->codePoint : 0;
}

// The pointer refers to the static table, so it stays valid and must not be freed. Local and
// unknown code points give null.
const char* AttributeNameOfCode(uint16_t codePoint) {
  const Attribute* a = byCode(codePoint);
  return a != nullptr ? a->name.data() : nullptr;
}

// Writes the object head followed by one u16 code point per requested name. Two names give an
// object of 4 + 2 * 2 = 8 bytes. The position moves only on success, so after a failure the bytes
// already written do not count as sent.
uint32_t WriteAttributeList(RecioAttributeDescriptor* d, uint8_t** position, const uint8_t* end) {
  const uint8_t* list = d != nullptr ? reinterpret_cast<const uint8_t*>(d->names) : nullptr;
  if (list == nullptr) return severe(kRpyArgument, kDiagDescriptor);
  uint32_t total = bytes::rd32(list);
  // A total of 4 is a list head without items, and asking for no attributes is refused here.
  // WriteAttributeValues, in contrast, accepts an empty list.
  if (total <= kListHead)
    return queued(LogRpyMsg(kRpyAbendCode, Build_svrcod(kSevere), Build_dtalckst(0), Build_csrposst(0),
                            Build_reccnt(0), Build_srvdgn(1, 0u)),
                  kSevere);
  uint8_t* head = *position;
  uint8_t* at = head;
  if (end - at < static_cast<std::ptrdiff_t>(kObjectHead)) return noRoom();
  // The head is left open and filled in at the end, when the length is known.
  at += kObjectHead;
  Items items(list, total);
  Item item{};
  bool broken = false;
  while (items.next(&item, &broken)) {
    std::string_view name;
    // A malformed item and an unknown name both leave a null here and are refused with code point
    // 0. A local name is refused with its own code.
    const Attribute* a = requestName(item, &name) ? byName(name) : nullptr;
    if (a == nullptr || a->local)
      return refuse(d, item.at, kRpyNotSettable, a != nullptr ? a->codePoint : 0);
    if (end - at < 2) return noRoom();
    bytes::wr16be(at, a->codePoint);
    at += 2;
  }
  // The walk returns false both at its end and on a bad length, so only this flag tells a complete
  // list from a damaged one.
  if (broken) return refuse(d, item.at, kRpyNotSettable, 0);
  auto length = static_cast<std::size_t>(at - head);
  // The object's length field has 16 bits, so a longer list cannot be expressed even if the buffer
  // has space.
  if (length > 0xFFFF) return noRoom();
  bytes::wr16be(head, static_cast<uint16_t>(length));
  bytes::wr16be(head + 2, kAttributeList);
  *position = at;
  return kOk;
}

// Checks each item against the table and writes its value as a wire object. The position moves
// only after the last item has passed, so one bad item withdraws the whole list. A null descriptor
// means there are no attributes to send and succeeds.
uint32_t WriteAttributeValues(TILE* task, RecioAttributeDescriptor* d, uint8_t** position,
                              const uint8_t* end, int form) {
  if (d == nullptr) return kOk;
  const uint8_t* list = reinterpret_cast<const uint8_t*>(d->list);
  if (list == nullptr) {
    LogRpyMsg(kRpyArgument, Build_svrcod(kSevere), Build_srvdgn(1, kDiagValueList));
    return kSevere;
  }
  uint32_t total = bytes::rd32(list);
  // Below 4 the total does not cover its own field. Exactly 4 is an empty list, which passes and
  // writes nothing.
  if (total <= 3) {
    LogRpyMsg(kRpyTooLong, Build_svrcod(kError), Build_srvdgn(1, kDiagListLength));
    return kSevere;
  }
  uint8_t* at = *position;
  Items items(list, total);
  Item item{};
  bool broken = false;
  while (items.next(&item, &broken)) {
    if (item.length < kValueItemHead) return refuse(d, item.at, kRpyNotSettable, 0);
    uint32_t nameLength = item.at[5];
    uint32_t valueLength = bytes::rd16(item.at + 6);
    // name, its NUL, then the value object
    if (!bytes::fits(kValueItemHead, nameLength + 1, item.length))
      return refuse(d, item.at, kRpyNotSettable, 0);
    // Trailing NULs are dropped for the lookup only. The value's offset below still uses the
    // length as stated in the item.
    std::string_view name(reinterpret_cast<const char*>(item.at + kValueItemHead), nameLength);
    while (!name.empty() && name.back() == '\0') name.remove_suffix(1);
    const Attribute* a = byName(name);
    // For form 0, a name without the create flag is treated as unknown, so its refusal carries
    // code point 0.
    if (a != nullptr && form == 0 && !a->create) a = nullptr;
    // The value follows the 8-byte item head, the name and its NUL. For .DDM_TITLE, with 10
    // characters, that is offset 19.
    uint32_t valueAt = kValueItemHead + nameLength + 1;
    if (a == nullptr || !a->set || valueLength < kCallerHead ||
        !bytes::fits(valueAt, valueLength, item.length))
      return refuse(d, item.at, kRpyNotSettable, a != nullptr ? a->codePoint : 0);
    const uint8_t* value = item.at + valueAt;
    uint32_t objectLength = bytes::rd32(value);
    // The value object repeats its length and code point. Both must agree with the item head and
    // the name, otherwise the item could set a different attribute from the one it names.
    if (objectLength != valueLength || bytes::rd16(value + 4) != a->codePoint)
      return refuse(d, item.at, kRpyNotSettable, a->codePoint);
    // An object of just 6 bytes has a head and no data, so the attribute is left out of the
    // request.
    if (objectLength <= kCallerHead) continue;
    const uint8_t* data = value + kCallerHead;
    uint32_t dataLength = objectLength - kCallerHead;
    auto room = [&](std::size_t n) { return static_cast<std::size_t>(end - at) >= n; };
    // Writes the head at the current position without advancing; the branches below move past head
    // and data together.
    auto head = [&](uint32_t length) {
      bytes::wr16be(at, static_cast<uint16_t>(length));
      bytes::wr16be(at + 2, a->codePoint);
    };
    // The converted length is known only afterwards, so the text goes in behind 4 reserved bytes
    // and the head follows. On failure the position stays where it was.
    auto text = [&](const uint8_t* from, uint32_t n) -> uint32_t {
      if (!room(kObjectHead)) return noRoom();
      uint8_t* start = at;
      uint8_t* out = at + kObjectHead;
      uint32_t rc = FldXlate(task, from, n, &out, end, KTW_TO_HOST);
      if (rc != kOk) return rc;
      at = start;
      head(static_cast<uint32_t>(out - start));
      at = out;
      return kOk;
    };
    uint32_t rc = kOk;
    switch (a->codePoint) {
      case kTitle:
      case kDtaclsnm: case kMgmclsnm: case kStgclsnm: {
        uint32_t longest = a->codePoint == kTitle ? kLongestTitle : kLongestClassName;
        if (objectLength >= longest) return refuse(d, item.at, kRpyBadValue, a->codePoint);
        rc = text(data, dataLength);
        break;
      }
      case kFilchgdt:
        if (dataLength <= kCallerHead) return refuse(d, item.at, kRpyBadValue, a->codePoint);
        rc = text(data + kCallerHead, dataLength - kCallerHead);
        break;
      case kFilinisz:
        // The value must be exactly a u32: 10 bytes in the caller's form become 8 on the wire,
        // with the number turned to big endian.
        if (objectLength != kCallerHead + 4) return refuse(d, item.at, kRpyBadValue, 0);
        if (!room(kObjectHead + 4)) return noRoom();
        head(kObjectHead + 4);
        bytes::wr32be(at + kObjectHead, bytes::rd32(data));
        at += kObjectHead + 4;
        break;
      default:
        // What remains must be a one-byte value: 7 bytes in the caller's form, 5 on the wire. A
        // new settable attribute of another form needs its own case, or it is refused here.
        if (a->form != Form::Byte || objectLength != kCallerHead + 1)
          return refuse(d, item.at, kRpyBadValue, a->codePoint);
        if (!room(kObjectHead + 1)) return noRoom();
        head(kObjectHead + 1);
        at[kObjectHead] = data[0];
        at += kObjectHead + 1;
        break;
    }
    // A failed text conversion is raised to at least severe, whereas a refused item returns
    // directly with the result of its reply.
    if (rc != kOk) return worst(rc, kSevere);
  }
  if (broken) return refuse(d, item.at, kRpyNotSettable, 0);
  *position = at;
  return kOk;
}

namespace {

struct Layout {
  uint8_t* area;
  uint32_t room;
  // Starts at 4 because the area begins with its own u32 length.
  uint32_t used = kListHead;  // bytes laid out (or needed, when counting)
  // Once set, it stays set: nothing more is written to the area, but used keeps growing, so the
  // caller can be told how much space is needed.
  bool counting = false;
  uint8_t* lastItem = nullptr;
};

uint32_t roundUp4(uint32_t n) { return (n + 3u) & ~3u; }

// Starts an item of `valueLength` caller bytes; null when counting.
uint8_t* beginItem(Layout& l, const Attribute& a, uint32_t valueLength) {
  auto nameLength = static_cast<uint32_t>(a.name.size());
  // The 10 covers the 8-byte item head, the NUL after the name and one spare byte. An 11-character
  // name with a 7-byte value gives 28, already a multiple of 4; the value then starts at offset
  // 20.
  uint32_t itemLength = roundUp4(nameLength + valueLength + 10);
  // While not counting, used does not exceed room, so the subtraction cannot wrap.
  // DecodeAttributeBytes upholds this by starting in counting mode when the room is below 4.
  if (!l.counting && l.room - l.used < itemLength) l.counting = true;
  uint32_t at = l.used;
  l.used += itemLength;
  if (l.counting) return nullptr;
  uint8_t* p = l.area + at;
  // Clearing the item supplies the NUL after the name, the unused byte at offset 4 and the
  // padding.
  std::memset(p, 0, itemLength);
  bytes::wr32(p, itemLength);
  p[5] = static_cast<uint8_t>(nameLength);
  bytes::wr16(p + 6, static_cast<uint16_t>(valueLength));
  std::memcpy(p + kOutputItemHead, a.name.data(), nameLength);
  l.lastItem = p;
  return p + kOutputItemHead + nameLength + 1;
}

// The caller-form value length of an attribute of wire length L; 0 refused.
uint32_t callerLength(const Attribute& a, uint32_t wire, const OFLE* f, uint32_t* result) {
  uint32_t data = wire - kObjectHead;
  // An object with no data returns 0 while leaving the result alone. The attribute is then listed
  // with its name and an empty value; only a changed result means refusal.
  if (data == 0) return 0;
  auto sized = [&](uint32_t n) {
    if (data == n) return wire + 2;
    *result = unexpected();
    return 0u;
  };
  switch (a.form) {
    case Form::None: *result = unexpected(); return 0;
    case Form::Text: return wire + 2;
    // The caller's form has two 6-byte heads in place of the 4-byte wire head. Fourteen characters
    // arrive as 18 bytes and need 6 + 6 + 14 = 26.
    case Form::Date: return wire + 8;
    case Form::List16:
      if (data % 2 == 0) return wire + 2;
      *result = unexpected();
      return 0;
    case Form::U16: return sized(2);
    case Form::U32: case Form::RecLen: return sized(4);
    case Form::Byte: return sized(1);
    case Form::KeyDef:
      // Two elements are 28 bytes of data on the wire and need 2 * 16 + 6 = 38 in the caller's
      // form.
      if (data % kKeyElementWire == 0) return data / kKeyElementWire * kKeyElementCaller + kCallerHead;
      *result = unexpected();
      return 0;
    case Form::Record: {
      uint32_t room = CallerRoom(f, wire);
      if (room - kCallerHead > kLongestRecord) {
        *result = severe(kRpyTooLong, 1);
        return 0;
      }
      return room;
    }
  }
  return 0;
}

void callerHead(uint8_t* p, uint32_t length, uint16_t codePoint) {
  bytes::wr32(p, length);
  bytes::wr16(p + 4, codePoint);
}

// Converts one attribute's wire value into its caller-form value object.
uint32_t convertValue(TILE* task, const Attribute& a, const uint8_t* data, uint32_t n, uint8_t* out,
                      uint32_t room, const AttributeText& text) {
  OFLE* f = task != nullptr ? task->currentOpenFile : nullptr;
  uint8_t* value = out + kCallerHead;
  // The head first gets the length reserved by callerLength, which is final for the fixed-size
  // forms. Text, date and record values rewrite it once the converted size is known.
  callerHead(out, room, a.codePoint);
  switch (a.form) {
    case Form::Text: {
      uint8_t* at = value;
      uint32_t rc = text(task, data, n, &at, out + room);
      if (rc != kOk) return rc;
      callerHead(out, static_cast<uint32_t>(at - out), a.codePoint);
      return kOk;
    }
    case Form::Date: {
      // Leaves space for the inner head, which is written after the conversion because it holds
      // the length of the converted text.
      uint8_t* at = value + kCallerHead;
      uint32_t rc = text(task, data, n, &at, out + room);
      if (rc != kOk) return rc;
      callerHead(value, static_cast<uint32_t>(at - value), kDateText);
      callerHead(out, static_cast<uint32_t>(at - out), a.codePoint);
      return kOk;
    }
    case Form::List16:
      for (uint32_t i = 0; i + 2 <= n; i += 2) bytes::wr16(value + i, bytes::rd16be(data + i));
      return kOk;
    case Form::U16: bytes::wr16(value, bytes::rd16be(data)); return kOk;
    case Form::U32: bytes::wr32(value, bytes::rd32be(data)); return kOk;
    case Form::Byte: value[0] = data[0]; return kOk;
    case Form::RecLen: {
      uint32_t length = bytes::rd32be(data);
      const FMLE* map = f != nullptr ? f->fileMap : nullptr;
      // With a view and no base CCSID, the length must equal the base record length and is
      // replaced by the view's record length. Otherwise a positive factor scales it, dropping any
      // fraction: 200 with a factor of 2 becomes 100. Without a map the server's number stands.
      if (map != nullptr && map->baseCcsid == 0 && map->viewPlanSpaceFile != nullptr) {
        if (length != map->baseRecordLength) return severe(kRpyTooLong, kDiagMapLength);
        length = map->viewRecordLength;
      } else if (map != nullptr && map->xlateFactor > 0) {
        length = static_cast<uint32_t>(static_cast<double>(length) / map->xlateFactor);
      }
      bytes::wr32(value, length);
      return kOk;
    }
    case Form::KeyDef:
      for (uint32_t i = 0; i + kKeyElementWire <= n; i += kKeyElementWire) {
        const uint8_t* e = data + i;
        // The element index is the wire offset divided by 14, so the element at wire offset 28
        // lands at 2 * 16 = 32.
        uint8_t* c = value + i / kKeyElementWire * kKeyElementCaller;
        bytes::wr32(c, kKeyElementCaller);
        bytes::wr16(c + 4, kKeyElement);
        // The first four wire bytes are not copied, because the caller's element has just been
        // given its own length and code point.
        bytes::wr16(c + 6, bytes::rd16be(e + 4));
        bytes::wr16(c + 8, bytes::rd16be(e + 6));
        bytes::wr16(c + 10, bytes::rd16be(e + 8));
        bytes::wr32(c + 12, bytes::rd32be(e + 10));
      }
      // Runs after the loop because it works on the elements in their caller form.
      return ScaleKeyFields(f, value, n / kKeyElementWire, false);
    case Form::Record: {
      uint32_t written = 0;
      uint32_t rc = ExchangeRecord(f, data, n, value, room - kCallerHead, false, &written);
      if (rc != kOk) return rc;
      callerHead(out, kCallerHead + written, a.codePoint);
      return kOk;
    }
    case Form::None: break;
  }
  return unexpected();
}

// Lays out the requested names without values (the server sent none).
uint32_t layoutNames(Layout& l, const RecioAttributeDescriptor* d) {
  const uint8_t* list = reinterpret_cast<const uint8_t*>(d->names);
  if (list == nullptr) return kOk;
  uint32_t total = bytes::rd32(list);
  Items items(list, total);
  Item item{};
  bool broken = false;
  uint32_t result = kOk;
  // A name that cannot be resolved queues a reply and is left out, but the walk goes on, so the
  // remaining names still appear. Local attributes are listed here as well.
  while (items.next(&item, &broken)) {
    std::string_view name;
    const Attribute* a = requestName(item, &name) ? byName(name) : nullptr;
    if (a == nullptr) {
      result = worst(result, unexpected());
      continue;
    }
    beginItem(l, *a, 0);
  }
  if (broken) result = worst(result, unexpected());
  return result;
}

}  // namespace

// Builds the caller's list from the reply's wire objects, or from the requested names when there
// are none. An object that cannot be used stops the decoding, but the items before it are kept and
// the list is still closed properly.
uint32_t DecodeAttributeBytes(TILE* task, const uint8_t* data, uint32_t n,
                              const RecioAttributeDescriptor* d, const AttributeText& text) {
  uint8_t* area = d != nullptr ? reinterpret_cast<uint8_t*>(d->list) : nullptr;
  // The first word of the area is its capacity on entry and the length used on return, so a caller
  // that reuses the area must set it again.
  uint32_t room = area != nullptr ? bytes::rd32(area) : 0;
  if (area == nullptr || room == 0) return severe(kRpyArgument, kDiagValueList);
  Layout l{area, room};
  if (room < kListHead) l.counting = true;
  uint32_t result = kOk;
  if (n == 0) {
    result = layoutNames(l, d);
  } else {
    OFLE* f = task != nullptr ? task->currentOpenFile : nullptr;
    for (uint32_t at = 0; at < n;) {
      if (!bytes::fits(at, kObjectHead, n)) {
        result = worst(result, unexpected());
        break;
      }
      uint32_t wire = bytes::rd16be(data + at);
      uint16_t codePoint = bytes::rd16be(data + at + 2);
      // A wire length counts its own head. Anything below 4 would make valueLength wrap and could
      // keep the loop from advancing.
      if (wire < kObjectHead || !bytes::fits(at, wire, n)) {
        result = worst(result, unexpected());
        break;
      }
      const uint8_t* value = data + at + kObjectHead;
      uint32_t valueLength = wire - kObjectHead;
      // Moves on before the value is handled, so the continue below reaches the next object.
      at += wire;
      const Attribute* a = byCode(codePoint);
      if (a == nullptr) {
        result = worst(result, unexpected());
        break;
      }
      uint32_t rc = kOk;
      uint32_t length = callerLength(*a, wire, f, &rc);
      if (rc != kOk) {
        result = worst(result, rc);
        break;
      }
      uint8_t* out = beginItem(l, *a, length);
      // Without an output position only the size is being counted, and the loop must go on to add
      // up the remaining items.
      if (out == nullptr || length == 0) continue;
      rc = convertValue(task, *a, value, valueLength, out, length, text);
      result = worst(result, rc);
      if (rc > kWarning) break;
    }
  }
  // The area was too small, so the partial list is wiped and the first word gets the size needed.
  // With a room of 40 and two items of 28, the first fills up to 32, the second does not fit, and
  // the caller reads 60.
  if (l.counting) {
    std::memset(area, 0, room);
    if (room >= kListHead) bytes::wr32(area, l.used);
    LogRpyMsg(kRpyTooLong, Build_svrcod(kSevere), Build_srvdgn(1, kDiagListLength));
    return kSevere;
  }
  // A zero item length marks the last item, the same convention that Items follows when reading a
  // list.
  if (l.lastItem != nullptr) bytes::wr32(l.lastItem, 0u);
  bytes::wr32(area, l.used);
  return result;
}

// Fixes the direction of FldXlate, giving a function with the parameters that convertValue passes
// to its text converter.
uint32_t HostText(TILE* task, const uint8_t* text, uint32_t length, uint8_t** output,
                  const uint8_t* outputEnd) {
  return FldXlate(task, text, length, output, outputEnd, KTW_FROM_HOST);
}

}  // namespace ktwmain
