// The files of a run: what each process option does to a file, read as the
// batch programs do it with COBOL statements on files declared with dynamic
// access (serial files sequential), the file status of each statement turned
// into the program's status code as the run-time services turn it.
#include "files.h"

#include <algorithm>
#include <cstdlib>

namespace testkit::meaning {

namespace {

enum class Org { Serial, Indexed, Relative };
enum class Mode { Closed, Input, Output, Extend, InOut };
// Where the next READ NEXT or READ PREVIOUS goes: before the first record,
// on a record read (the next is after it, the previous before it), on a
// record a START found (both read that one), or nowhere (after the end was
// met, or after a read that failed).
enum class Position { Before, OnRecord, Started, Nowhere };

constexpr int kOk = 0;
constexpr int kEndOfFile = 10, kDuplicate = 22, kNotFound = 23, kBoundary = 24, kNoFile = 35;
constexpr int kNoNextRecord = 46, kNotOpenForInput = 47, kNotOpenForOutput = 48, kNotOpenForChange = 49;
constexpr int kWrongLength = 4, kOptionalAbsent = 5;
constexpr int kBadFormat = -8;
// The program's status codes of a key or number an ADD finds taken.
constexpr int kDuplicateNumber = 2, kUniqueTaken = 5;
constexpr int kReplaceWithoutRead = 14, kDeleteWithoutRead = 57;

// A relative record number as a key that sorts as the number does.
std::string numberKey(uint64_t n) {
  std::string s = std::to_string(n);
  return std::string(s.size() < 20 ? 20 - s.size() : 0, '0') + s;
}

bool isReading(const std::string& option) {
  return option == "SCAN" || option == "SCANBACK" || option == "INQUIRY" || option == "UPDATE" || option == "SETINQ" ||
         option == "SETUPD";
}
bool isWriting(const std::string& option) {
  return option == "ADD" || option == "UPDATE" || option == "REPLACE" || option == "DELETE";
}

// The value of a relative key item: BIN as a signed big-endian binary
// number, NUM as zoned digits (the sign in the last byte's zone), PACK as
// packed digits; a number's decimals are dropped.
int64_t keyValue(const Item& item, const std::string& image) {
  if (item.offset + item.length > image.size() || item.length == 0) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(image.data() + item.offset);
  int64_t v = 0;
  bool negative = false;
  if (item.type == Type::Bin) {
    negative = p[0] & 0x80;
    uint64_t u = 0;
    for (size_t i = 0; i < item.length; ++i) u = u << 8 | p[i];
    if (negative && item.length < 8) u |= ~uint64_t{0} << (8 * item.length);
    v = static_cast<int64_t>(u);
    negative = false;
  } else if (item.type == Type::Pack || item.type == Type::Pacf) {
    for (size_t i = 0; i < item.length; ++i) {
      v = v * 10 + (p[i] >> 4);
      if (i + 1 < item.length) v = v * 10 + (p[i] & 0x0F);
    }
    negative = (p[item.length - 1] & 0x0F) == 0x0D;
  } else {
    for (size_t i = 0; i < item.length; ++i) v = v * 10 + (p[i] & 0x0F);
    const unsigned zone = p[item.length - 1] & 0xF0;
    negative = zone == 0x70 || zone == 0xD0;
  }
  for (int d = 0; d < item.decimals; ++d) v /= 10;
  return negative ? -v : v;
}

// Writes a relative record number into the key item (never negative).
void putKey(const Item& item, std::string& image, uint64_t n) {
  if (item.offset + item.length > image.size() || item.length == 0) return;
  auto* p = reinterpret_cast<unsigned char*>(image.data() + item.offset);
  for (int d = 0; d < item.decimals; ++d) n *= 10;
  if (item.type == Type::Bin) {
    for (size_t i = item.length; i-- > 0; n >>= 8) p[i] = static_cast<unsigned char>(n & 0xFF);
  } else if (item.type == Type::Pack || item.type == Type::Pacf) {
    p[item.length - 1] = static_cast<unsigned char>((n % 10) << 4 | 0x0C);
    n /= 10;
    for (size_t i = item.length - 1; i-- > 0;) {
      p[i] = static_cast<unsigned char>((n % 10) | ((n / 10) % 10) << 4);
      n /= 100;
    }
  } else {
    for (size_t i = item.length; i-- > 0; n /= 10) p[i] = static_cast<unsigned char>('0' + n % 10);
  }
}

// The runs' compiler reads a relative file on from the record number the
// last WRITE, REWRITE or DELETE named, where those statements leave the
// file's position as the last open, read or start put it. Answers why a read
// forward after such a statement is not compared, "" when both readings give
// the same record (`read`: the model's read found `key`).
std::string readOnAfterChange(const std::map<std::string, std::string>& keyed, const std::string& changedBy,
                              uint64_t changedAt, bool read, const std::string& key, const std::string& file) {
  if (changedBy.empty()) return "";
  const auto next = keyed.upper_bound(numberKey(changedAt));
  const bool compilerReads = next != keyed.end();
  if (compilerReads == read && (!read || next->first == key)) return "";
  return "a SCAN of relative file " + file + " after " + (changedBy == "ADD" ? "an " : "a ") + changedBy +
         " of record " + std::to_string(changedAt) +
         ", which the runs' compiler reads on from that record, not from where the last read left the file";
}

// A relative record number that makes a file of more record bytes than this
// is past what the runs write (the runs' compiler keeps every place up to the
// last record, with a few bytes of its own each).
constexpr uint64_t kLargestRelativeFileBytes = uint64_t{4} << 20;

// Why an ADD of relative record `number` is not compared, "" when it is.
std::string pastRunFileSize(uint64_t number, size_t length, const std::string& file) {
  if (length == 0 || number <= kLargestRelativeFileBytes / length) return "";
  return "an ADD of relative record " + std::to_string(number) + " of " + file + ": a file of " +
         std::to_string(number) + " places of " + std::to_string(length) + " bytes, " + kPastRunFileSize;
}

// `image` made `length` bytes long: cut, or filled with blanks (a group move).
std::string fitted(const std::string& image, size_t length) {
  std::string s = image.substr(0, length);
  s.resize(length, ' ');
  return s;
}

}  // namespace

struct Files::State {
  std::string name;
  int kind = 10;
  Org org = Org::Serial;
  size_t length = 0;             // the file's record length: its longest record
  size_t keyOffset = 0, keyLength = 0;  // an indexed file's key in the record
  bool update = false, input = false;
  bool exists = false;
  std::vector<std::string> serial;           // a serial file's records
  std::string shortTail;                     // the bytes of a short last record
  std::map<std::string, std::string> keyed;  // indexed: by key; relative: by numberKey

  Mode mode = Mode::Closed;
  std::string request;  // the last request
  int rc = 0;           // the file status of the last statement
  int status = 0;       // the program's status code (IS tests)
  std::string buffer;   // the record area
  uint64_t relKey = 0;
  bool scanSwitch = false;
  // The last request on the file was an ADD (done or refused) of this key:
  // an indexed file's next SCAN goes on after it.
  bool afterAdd = false;
  std::string addedKey;
  std::string current;  // the record an UPDATE read last
  bool updateFound = false;  // a file reached through the services: the last UPDATE found its record
  Position position = Position::Before;
  std::string at;      // the key the position stands on
  // The first key the file held when it was opened, "" when it held none:
  // where the runs' compiler stands before the first read.
  std::string firstAtOpen;
  bool heldAtOpen = false;
  size_t next = 0;     // a serial file's next record
  bool forward = true;  // the last read went forward
  uint64_t extent = 0;  // a relative file: the highest record number it has held
  // A relative file: the option (ADD, REPLACE, DELETE) that named a record
  // number since the last open, read or start, and that number.
  std::string changedBy;
  uint64_t changedAt = 0;

  bool optional() const { return !(org == Org::Serial && kind == 10); }
  // Reached through the run-time services (kinds 13 and 17), which do what
  // each request means, not what a compiler's statements do.
  bool service() const { return kind == 13 || kind == 17; }
  bool keyedFile() const { return org != Org::Serial; }
};

Files::Files(const Parts& parts, const std::map<std::string, std::string>& inputs, int target) : parts_(parts) {
  target_ = target;
  if (target_ == 0) {
    const auto t = parts.control.find("targSys");
    target_ = t == parts.control.end() ? 4 : std::atoi(t->second.c_str());
  }
  for (const auto& [name, record] : parts.records) {
    Org org;
    if (record.org == "SERIAL")
      org = Org::Serial;
    else if (record.org == "INDEXED")
      org = Org::Indexed;
    else if (record.org == "RELATIVE")
      org = Org::Relative;
    else
      continue;
    if (record.fileName.empty()) continue;
    State*& s = byName_[record.fileName];
    if (!s) {
      states_.push_back(std::make_unique<State>());
      s = states_.back().get();
      s->name = record.fileName;
      s->org = org;
      const auto d = parts.files.find(record.fileName);
      if (d != parts.files.end()) s->kind = d->second.kind;
      // The first record of the file with a key gives the file's key.
      for (const Item& i : record.items)
        if (org == Org::Indexed && i.name == record.key) s->keyOffset = i.offset, s->keyLength = i.length;
    }
    s->length = std::max(s->length, record.length);
    for (const auto& [fname, f] : parts.functions) {
      if (f.object != name) continue;
      s->update = s->update || isWriting(f.option);
      s->input = s->input || isReading(f.option);
    }
  }
  for (auto& [name, s] : byName_) {
    const auto in = inputs.find(name);
    if (in == inputs.end() || s->length == 0) continue;
    s->exists = true;
    const std::string& bytes = in->second;
    const size_t whole = bytes.size() / s->length;
    for (size_t i = 0; i < whole; ++i) {
      const std::string r = bytes.substr(i * s->length, s->length);
      if (s->org == Org::Serial)
        s->serial.push_back(r);
      else if (s->org == Org::Relative)
        s->keyed[numberKey(i + 1)] = r, s->extent = i + 1;
      else
        s->keyed.emplace(r.substr(s->keyOffset, s->keyLength), r);
    }
    if (s->org == Org::Serial) s->shortTail = bytes.substr(whole * s->length);
  }
}

Files::~Files() = default;

std::set<std::string> Files::statesOf(int code, bool relative) {
  std::set<std::string> s;
  if (code == 0) s.insert("OK");
  if (code != 0 && code >= -99 && code <= 99) s.insert("ERR");
  if (code >= 1 && code <= 99) s.insert("SFT");
  if (code == 1) s.insert("DED");
  if (code == 2 || code == 5) s.insert("DUP");
  if (code == 3 || code == 6) s.insert("EOF");
  if (code == 4 || code == 6 || (relative && code == 3)) s.insert("NRF");
  if (code == 5) s.insert("UNQ");
  if (code < 0 && code >= -99) s.insert("HRD");
  static const std::map<int, const char*> hard = {{-6, "FUL"}, {-7, "FNA"}, {-8, "FMT"}, {-9, "FNF"}, {-10, "LOK"}};
  const auto h = hard.find(code);
  if (h != hard.end()) s.insert(h->second);
  return s;
}

std::set<std::string> Files::states(const Record& record) const {
  const auto s = byName_.find(record.fileName);
  if (s == byName_.end()) return statesOf(0, false);
  return statesOf(s->second->status, s->second->org == Org::Relative);
}

void Files::setScan(const Record& record) {
  const auto s = byName_.find(record.fileName);
  if (s != byName_.end() && s->second->org == Org::Indexed) s->second->scanSwitch = true;
}

IoOutcome Files::perform(const Function& process, std::string& image) {
  const auto r = parts_.records.find(process.object);
  IoOutcome o;
  if (r == parts_.records.end() || !byName_.count(r->second.fileName)) {
    o.why = "process " + process.name + " names no record of a file";
    return o;
  }
  return perform(process.option, r->second, image, !process.errorRoutine.empty());
}

IoOutcome Files::perform(const std::string& option, const Record& record, std::string& image, bool errorRoutine) {
  IoOutcome out;
  const auto found = byName_.find(record.fileName);
  if (found == byName_.end()) {
    out.why = "record " + record.name + " belongs to no file";
    return out;
  }
  State& f = *found->second;
  if (image.size() != record.length) image = fitted(image, record.length);
  const Item* keyItem = nullptr;
  for (const Item& i : record.items)
    if (i.name == record.key) keyItem = &i;
  const bool relative = f.org == Org::Relative;

  // The status check after a statement: the file status becomes the
  // program's status code; without an error routine any failure ends the
  // run. Answers whether the status is an error.
  auto check = [&](int rc) {
    f.rc = rc;
    int code;
    if (rc == kWrongLength)
      code = kBadFormat;
    else if (rc < kEndOfFile)
      code = 0;
    else if (rc == kEndOfFile)
      code = 3;
    else if (rc == kNotFound && f.request == "START")
      code = 3;
    else if (rc == kNotFound)
      code = 4;
    else if (rc == kDuplicate)
      // An indexed file's key is unique: a key it holds already is a
      // unique key's value taken (DUP and UNQ). A relative file's number
      // taken is a duplicate only.
      code = f.org == Org::Indexed ? kUniqueTaken : kDuplicateNumber;
    else
      code = -rc;
    f.status = code;
    if (code != 0 && !errorRoutine && !out.endsRun) {
      out.endsRun = true;
      out.why = "file status " + std::to_string(rc) + " on " + f.request + " of " + f.name + " without an error routine";
    }
    return code != 0;
  };
  auto finish = [&]() {
    out.code = f.status;
    out.states = statesOf(f.status, relative);
    out.error = f.status != 0;
    out.hard = f.status < 0;
    return out;
  };
  auto endRunWith = [&](int error) {
    out.endsRun = true;
    out.why = "run-time error " + std::to_string(error) + ": " + option + " of " + record.name +
              " without a read for update of it";
    return finish();
  };

  auto closeHard = [&]() {
    f.request = "CLOSE";
    f.rc = kOk;
    f.mode = Mode::Closed;
    f.position = Position::Before;
    f.next = 0;
    f.status = 0;
  };
  auto open = [&](Mode mode) {
    static const std::map<Mode, const char*> requests = {
        {Mode::Input, "OPENI"}, {Mode::InOut, "OPENIO"}, {Mode::Output, "OPENO"}, {Mode::Extend, "OPENX"}};
    f.request = requests.at(mode);
    if (f.org == Org::Relative) f.relKey = f.kind == 3 ? 1 : 0;
    f.changedBy.clear();
    f.position = Position::Before;
    f.next = 0;
    f.forward = true;
    int rc = kOk;
    if (mode == Mode::Output) {
      f.serial.clear(), f.keyed.clear(), f.shortTail.clear();
      f.exists = true;
    } else if (!f.exists) {
      if (!f.optional()) {
        check(kNoFile);
        return false;
      }
      rc = kOptionalAbsent;
      // An optional file opened to be written is made; one opened for
      // input stays absent and reads as empty.
      if (mode != Mode::Input) f.exists = true;
    }
    f.mode = mode;
    f.rc = rc;
    f.status = 0;
    f.heldAtOpen = !f.keyed.empty();
    f.firstAtOpen = f.heldAtOpen ? f.keyed.begin()->first : std::string();
    return true;
  };

  if (f.service()) {
    IoOutcome out = performService(option, record, image, errorRoutine, f, keyItem);
    out.service = true;
    return out;
  }

  // The option's section: the status reset, the open as the option needs it.
  f.status = 0;
  const bool afterAdd = f.afterAdd;
  f.afterAdd = false;
  if (option == "CLOSE") {
    closeHard();
    return finish();
  }
  if (f.org == Org::Serial) {
    if ((option == "SCAN" && (f.mode == Mode::Output || f.mode == Mode::Extend)) ||
        (option == "ADD" && f.mode == Mode::Input))
      closeHard();
    if (f.mode == Mode::Closed) {
      const Mode write = f.kind == 10 ? Mode::Output : Mode::Extend;
      if (f.update && f.input)
        open(option == "SCAN" ? Mode::Input : write);
      else if (f.update)
        open(write);
      else
        open(Mode::Input);
    }
  } else {
    if (f.update && f.mode == Mode::Input) closeHard();
    if (f.mode == Mode::Closed) open(f.update ? Mode::InOut : Mode::Input);
  }
  if (out.endsRun) return finish();
  const bool isOpen = f.mode != Mode::Closed;
  if (!isOpen && option != "DELETE" && option != "REPLACE") return finish();

  auto keyOf = [&](const std::string& bytes) { return bytes.substr(f.keyOffset, f.keyLength); };
  // A record written at the end of a serial file follows every byte the
  // file holds: after a short last record it starts inside what a read
  // takes for the last record's place, and later reads cut the records
  // from the bytes as they lie.
  auto appendSerial = [&](const std::string& bytes) {
    if (f.shortTail.empty()) {
      f.serial.push_back(bytes);
      return;
    }
    const std::string all = f.shortTail + bytes;
    f.shortTail.clear();
    size_t at = 0;
    for (; f.length != 0 && all.size() - at >= f.length; at += f.length) f.serial.push_back(all.substr(at, f.length));
    f.shortTail = all.substr(at);
  };
  auto recordKey = [&]() {
    return relative ? numberKey(f.relKey) : keyOf(fitted(image, f.length));
  };
  auto readInto = [&](const std::string& key) {
    f.buffer = f.keyed.at(key);
    image = fitted(f.buffer, record.length);
    f.position = Position::OnRecord;
    f.at = key;
    if (relative) f.relKey = std::strtoull(key.c_str(), nullptr, 10);
    f.changedBy.clear();
  };
  auto canRead = [&]() { return f.mode == Mode::Input || f.mode == Mode::InOut; };
  // READ NEXT and READ PREVIOUS of a keyed file.
  auto readNext = [&]() {
    if (!canRead()) return kNotOpenForInput;
    decltype(f.keyed)::iterator it;
    switch (f.position) {
      case Position::Before:
        it = f.keyed.begin();
        // The runs' compiler fixes the position at the open, on the first
        // record the file held then: a record added since with a key before
        // it is passed over by the first read forward, which the parts'
        // "the first record" does not allow.
        if (f.heldAtOpen && it != f.keyed.lower_bound(f.firstAtOpen) && out.uncompared.empty())
          out.uncompared = "a SCAN of " + f.name +
                           " from its start, after a record was added before the first one it held when"
                           " opened, which the runs' compiler passes over";
        break;
      case Position::OnRecord: it = f.keyed.upper_bound(f.at); break;
      case Position::Started: it = f.keyed.lower_bound(f.at); break;
      default: return kNoNextRecord;
    }
    f.forward = true;
    if (it == f.keyed.end()) {
      f.position = Position::Nowhere;
      return kEndOfFile;
    }
    readInto(it->first);
    return kOk;
  };
  auto readPrevious = [&]() {
    if (!canRead()) return kNotOpenForInput;
    decltype(f.keyed)::iterator it = f.keyed.end();
    switch (f.position) {
      case Position::OnRecord:
        // Turning back after reading forward reads the record read again.
        it = f.forward ? f.keyed.upper_bound(f.at) : f.keyed.lower_bound(f.at);
        break;
      case Position::Started: it = f.keyed.upper_bound(f.at); break;
      case Position::Before: it = f.keyed.begin(); break;
      default: return kNoNextRecord;
    }
    f.forward = false;
    if (it == f.keyed.begin()) {
      f.position = Position::Nowhere;
      return kEndOfFile;
    }
    --it;
    readInto(it->first);
    return kOk;
  };
  // START KEY op key.
  auto start = [&](const std::string& op, const std::string& key) {
    f.request = "START";
    f.changedBy.clear();
    if (!canRead()) return kNotOpenForInput;
    decltype(f.keyed)::iterator it = f.keyed.end();
    if (op == ">=") it = f.keyed.lower_bound(key);
    if (op == ">") it = f.keyed.upper_bound(key);
    if (op == "<=" || op == "<") {
      auto above = op == "<=" ? f.keyed.upper_bound(key) : f.keyed.lower_bound(key);
      if (above != f.keyed.begin()) it = std::prev(above);
    }
    if (it == f.keyed.end()) {
      f.position = Position::Nowhere;
      return kNotFound;
    }
    f.position = Position::Started;
    f.at = it->first;
    return kOk;
  };
  auto moveKey = [&]() {
    if (relative) {
      const int64_t v = keyItem ? keyValue(*keyItem, image) : 0;
      f.relKey = static_cast<uint64_t>(v < 0 ? -v : v) % 1000000000u;
    } else if (f.org == Org::Indexed) {
      f.buffer = fitted(f.buffer, f.length);
      f.buffer.replace(f.keyOffset, f.keyLength, keyOf(fitted(image, f.length)));
    }
  };
  const std::string high(f.keyLength ? f.keyLength : 20, '\xFF');

  // SETINQ and SETUPD of a file only open it.
  if (option == "SETINQ" || option == "SETUPD") {
    return finish();
  } else if (option == "ADD") {
    if (f.org == Org::Indexed) f.scanSwitch = false;
    moveKey();
    f.request = "WRITE";
    if (relative) f.changedBy = option, f.changedAt = f.relKey;
    f.buffer = fitted(image, f.length);
    if (f.org == Org::Indexed) f.afterAdd = true, f.addedKey = keyOf(f.buffer);
    int rc = kOk;
    if (f.mode == Mode::Input) {
      rc = kNotOpenForOutput;
    } else if (f.org == Org::Serial) {
      appendSerial(f.buffer);
    } else {
      const std::string key = relative ? numberKey(f.relKey) : keyOf(f.buffer);
      if (relative && f.relKey == 0)
        rc = kBoundary;
      else if (!f.keyed.emplace(key, f.buffer).second)
        rc = kDuplicate;
      else if (relative)
        f.extent = std::max(f.extent, f.relKey);
      if (const std::string why = relative ? pastRunFileSize(f.relKey, f.length, f.name) : std::string();
          !why.empty() && out.uncompared.empty())
        out.uncompared = why;
    }
    check(rc);
  } else if (option == "UPDATE" || option == "INQUIRY") {
    if (f.org == Org::Serial) return finish();
    if (f.org == Org::Indexed) f.scanSwitch = false;
    moveKey();
    f.request = option == "UPDATE" ? "READU" : "READ";
    // Number 0 names no place of a relative file: a read of it moves nothing,
    // and the file reads on from where the last statement left it.
    const bool noPlace = relative && f.relKey == 0;
    if (!noPlace) f.changedBy.clear();
    const std::string key = recordKey();
    int rc = kOk;
    if (!canRead())
      rc = kNotOpenForInput;
    else if (!f.keyed.count(key)) {
      // A read that finds no record leaves an indexed file where it was:
      // the next record read forward or back is the one after or before the
      // record read last (or the first, when none was). A relative file
      // stands where the number looked for would stand, unless a read
      // forward met its end (or a start found nothing) before: it stays
      // there, and a scan after it is a hard error.
      rc = kNotFound;
      if (relative && !noPlace && !(f.position == Position::Nowhere && f.forward))
        f.position = Position::Started, f.at = key;
    } else {
      readInto(key);
    }
    if (option == "UPDATE") f.current = record.name;
    check(rc);
  } else if (option == "REPLACE" || option == "DELETE") {
    const bool replace = option == "REPLACE";
    if (f.org == Org::Indexed) f.scanSwitch = false;
    if (target_ != 4 && f.org != Org::Serial) {
      bool sameKey;
      if (relative) {
        const int64_t v = keyItem ? keyValue(*keyItem, image) : 0;
        sameKey = v >= 0 && static_cast<uint64_t>(v) == f.relKey;
      } else {
        sameKey = keyOf(fitted(image, f.length)) == keyOf(fitted(f.buffer, f.length));
      }
      if (!(f.request == "READU" && f.current == record.name && sameKey))
        return endRunWith(replace ? kReplaceWithoutRead : kDeleteWithoutRead);
    } else if (target_ == 4 && isOpen && !replace && f.org != Org::Serial &&
               (f.request == "OPENI" || f.request == "OPENIO" || f.request == "OPENO" || f.request == "OPENX")) {
      // Target 4 deletes the record the file's last statement left, with no
      // read-for-update check; but a DELETE that comes straight after the
      // open has no record to delete, and the run ends as on the other
      // targets rather than removing whatever the record area holds.
      return endRunWith(kDeleteWithoutRead);
    }
    // The key item is not looked at: a DELETE removes the record whose key
    // the file's last statement left in its buffer (a relative one, and a
    // relative REPLACE, the number it left), the record the file read last.
    if (!isOpen) return finish();
    // Before any statement of the run filled a keyed file's record area, no
    // record was read last: what the runs' compiler leaves there is no
    // record of the file, and the Parts name none to remove.
    if (f.org == Org::Indexed && f.buffer.empty()) {
      out.uncompared = std::string(replace ? "a REPLACE" : "a DELETE") + " of " + f.name +
                       " before any statement filled its record area (no record was read last)";
      return finish();
    }
    f.request = replace ? "REWRITE" : "DELETE";
    if (relative) f.changedBy = option, f.changedAt = f.relKey;
    int rc = kOk;
    if (f.org == Org::Serial) {
      // A serial record is written over where it was read.
      if (!replace || f.mode != Mode::InOut)
        rc = kNotOpenForChange;
      else if (f.position != Position::OnRecord || f.next == 0)
        rc = 43;
      else
        f.serial[f.next - 1] = fitted(image, f.length);
    } else if (f.mode != Mode::InOut) {
      rc = kNotOpenForChange;
    } else if (relative && f.relKey == 0) {
      // No record has the number 0: the key is refused, not looked for.
      rc = kBoundary;
    } else {
      if (replace) f.buffer = fitted(image, f.length);
      const std::string key = relative ? numberKey(f.relKey) : keyOf(fitted(f.buffer, f.length));
      const auto it = f.keyed.find(key);
      if (it == f.keyed.end() && relative && f.relKey <= f.extent) {
        // The compiler of the runs keeps a relative file's empty and
        // deleted places up to its last record as places that are there:
        // a REWRITE or DELETE of one reports done and changes nothing.
        out.uncompared = std::string(replace ? "a REPLACE" : "a DELETE") + " of relative record " +
                         std::to_string(f.relKey) + " of " + f.name +
                         ", which is not there but lies within the file's places up to its last record "
                         "(the runs' compiler reports it done)";
        return finish();
      }
      if (it == f.keyed.end())
        rc = kNotFound;
      else if (replace)
        it->second = f.buffer;
      else
        f.keyed.erase(it);
    }
    check(rc);
  } else if (option == "SCAN") {
    if (f.org == Org::Serial) {
      f.request = "READNEXT";
      int rc = kOk;
      if (!canRead()) {
        rc = kNotOpenForInput;
      } else if (f.position == Position::Nowhere) {
        rc = kNoNextRecord;
      } else if (f.next < f.serial.size()) {
        f.buffer = f.serial[f.next++];
        image = fitted(f.buffer, record.length);
        f.position = Position::OnRecord;
      } else if (f.next == f.serial.size() && !f.shortTail.empty()) {
        // A short last record is read as far as it goes, blanks after it,
        // and reported as a record of the wrong length; the end follows.
        f.next++;
        f.buffer = fitted(f.shortTail, f.length);
        image = fitted(f.buffer, record.length);
        rc = kWrongLength;
      } else {
        f.position = Position::Nowhere;
        rc = kEndOfFile;
      }
      check(rc);
      return finish();
    }
    if (f.org == Org::Indexed) {
      // Where an indexed scan goes on: after SET SCAN (that no other
      // request on the record has ended) at the key the record holds now,
      // or the next higher; after an ADD, done or refused, past the key it
      // added; else past the record read last (the first, when none was).
      // When no record is there the scan is at the end of the file, and a
      // SCAN after that is a hard error.
      const bool fromHeld = f.scanSwitch;
      f.scanSwitch = false;
      if (fromHeld || afterAdd) {
        if (fromHeld) moveKey();
        f.request = "START";
        f.changedBy.clear();
        if (!canRead()) {
          check(kNotOpenForInput);
          return finish();
        }
        const auto it = fromHeld ? f.keyed.lower_bound(keyOf(f.buffer)) : f.keyed.upper_bound(f.addedKey);
        if (it == f.keyed.end()) {
          f.position = Position::Nowhere;
          check(kNotFound);
          return finish();
        }
        f.position = Position::Started;
        f.at = it->first;
      }
      if (f.kind == 12 && f.request == "READPREV") {
        f.request = "READNEXT";
        f.rc = readNext();
      }
    } else if (f.request == "WRITE" && check(start(">", numberKey(f.relKey)))) {
      // After an ADD a relative scan goes on past the number added. Else it
      // reads on from where the file stands: after the end of the file (or
      // a read that left it nowhere) that is a hard error, as an indexed
      // or a serial file's read is.
      return finish();
    }
    f.request = "READNEXT";
    const std::string changedBy = relative ? f.changedBy : std::string();
    const int rc = readNext();
    if (const std::string why = readOnAfterChange(f.keyed, changedBy, f.changedAt, rc == kOk, f.at, f.name);
        !why.empty() && out.uncompared.empty())
      out.uncompared = why;
    f.changedBy.clear();
    if (check(rc)) return finish();
    if (relative && keyItem) putKey(*keyItem, image, f.relKey);
  } else if (option == "SCANBACK") {
    if (f.org == Org::Serial) return finish();
    if (f.request == "OPENIO" || f.request == "OPENI") {
      f.buffer = fitted(f.buffer, f.length);
      if (f.org == Org::Indexed) f.buffer.replace(f.keyOffset, f.keyLength, high);
      if (check(start("<=", relative ? std::string(20, '9') : high))) return finish();
    }
    if (f.scanSwitch) {
      f.scanSwitch = false;
      moveKey();
      if (check(start("<=", recordKey()))) return finish();
    }
    if (f.request == "WRITE") {
      f.rc = start("<", relative ? numberKey(f.relKey) : keyOf(f.buffer));
    } else if (f.request == "READNEXT" && f.rc == kEndOfFile) {
      // A forward scan that met the end turns at the end: the scan back
      // reads the last record first.
      f.buffer = fitted(f.buffer, f.length);
      if (f.org == Org::Indexed) f.buffer.replace(f.keyOffset, f.keyLength, high);
      f.request = "START";
      f.rc = start("<=", relative ? std::string(20, '9') : high);
    } else if (f.request == "READNEXT") {
      // After a record read forwards the turn reads it again, so the read
      // below gives the one before it.
      f.request = "READPREV";
      f.rc = readPrevious();
    }
    if (check(f.rc)) return finish();
    // The runs' compiler reads back from the number the statement named
    // (not even always the record before it): such a read is not compared.
    if (relative && !f.changedBy.empty() && out.uncompared.empty())
      out.uncompared = "a SCANBACK of relative file " + f.name + " after " + (f.changedBy == "ADD" ? "an " : "a ") +
                       f.changedBy + " of record " + std::to_string(f.changedAt) +
                       ", which the runs' compiler reads back from that record, not from where the last read left the file";
    f.request = "READPREV";
    if (check(readPrevious())) return finish();
  }
  return finish();
}

// A file reached through the run-time services. Its open section opens a
// serial file for input before a SCAN and for output (kind 13) or to extend
// it (kind 17) before an ADD, closing it first when it is open the other
// way; a keyed one for input and output when a process changes it, else
// for input. Each request then does what its option means: a scan goes on
// from the record the file stands on (the last one read, added or deleted,
// or the key a SET SCAN gave), before the first one after the open; a read
// that finds nothing leaves the file where it stood; a scan after the end
// was met is a hard error. A REPLACE or DELETE needs an UPDATE of the
// record that found it, or the run ends.
IoOutcome Files::performService(const std::string& option, const Record& record, std::string& image,
                                 bool errorRoutine, State& f, const Item* keyItem) {
  IoOutcome out;
  const bool relative = f.org == Org::Relative;
  constexpr int kEnd = 3, kNone = 4, kTaken = 5, kNoFile = -9, kNoPlace = -24, kNoNext = -46, kNotIn = -47,
                kNotOut = -48, kNotChange = -49;
  auto done = [&](int code, const char* request) {
    f.request = request;
    f.status = code;
    if (code != 0 && !errorRoutine && !out.endsRun) {
      out.endsRun = true;
      out.why = "status " + std::to_string(code) + " on " + request + " of " + f.name + " without an error routine";
    }
    out.code = code;
    out.states = statesOf(code, relative);
    out.error = code != 0;
    out.hard = code < 0;
    return out;
  };
  auto open = [&](Mode mode) {
    if (mode == Mode::Output) {
      f.serial.clear(), f.keyed.clear(), f.shortTail.clear();
      f.exists = true;
    } else if (!f.exists) {
      if (mode == Mode::Input) return false;
      f.exists = true;
    }
    f.mode = mode;
    f.next = 0;
    f.position = Position::Before;
    return true;
  };
  f.status = 0;
  if (option == "CLOSE") {
    f.mode = Mode::Closed;
    f.position = Position::Before;
    return done(0, "CLOSE");
  }
  if (f.org == Org::Serial) {
    if ((option == "SCAN" && (f.mode == Mode::Output || f.mode == Mode::Extend)) ||
        (option == "ADD" && f.mode == Mode::Input))
      f.mode = Mode::Closed;
    if (f.mode == Mode::Closed && !open(option == "SCAN" ? Mode::Input : f.kind == 13 ? Mode::Output : Mode::Extend))
      return done(kNoFile, "OPENI");
  } else {
    if (f.update && f.mode == Mode::Input) f.mode = Mode::Closed;
    if (f.mode == Mode::Closed && !open(f.update ? Mode::InOut : Mode::Input)) return done(kNoFile, "OPENI");
  }
  const bool reads = f.mode == Mode::Input || f.mode == Mode::InOut;

  if (f.org == Org::Serial) {
    if (option == "ADD") {
      if (f.mode != Mode::Output && f.mode != Mode::Extend) return done(kNotOut, "WRITE");
      // A short last record was read as a whole one: it keeps its place.
      if (!f.shortTail.empty()) f.serial.push_back(fitted(f.shortTail, f.length)), f.shortTail.clear();
      f.serial.push_back(fitted(image, f.length));
      return done(0, "WRITE");
    }
    if (option != "SCAN") return done(0, "");
    if (!reads) return done(kNotIn, "READNEXT");
    if (f.position == Position::Nowhere) return done(kNoNext, "READNEXT");
    if (f.next < f.serial.size()) {
      image = fitted(f.serial[f.next++], record.length);
      return done(0, "READNEXT");
    }
    if (f.next == f.serial.size() && !f.shortTail.empty()) {
      // A short last record is read as far as it goes, blanks after it, and
      // reported as one of the wrong format.
      ++f.next;
      image = fitted(fitted(f.shortTail, f.length), record.length);
      return done(kBadFormat, "READNEXT");
    }
    f.position = Position::Nowhere;
    return done(kEnd, "READNEXT");
  }

  auto keyOf = [&](const std::string& bytes) { return fitted(bytes, f.length).substr(f.keyOffset, f.keyLength); };
  // The key the program moved into the key value or relative key field.
  uint64_t number = 0;
  if (relative) {
    const int64_t v = keyItem ? keyValue(*keyItem, image) : 0;
    number = static_cast<uint64_t>(v < 0 ? -v : v) % 1000000000u;
  }
  const std::string key = relative ? numberKey(number) : keyOf(image);
  // A record read; a SCAN moves the number of a relative one into its key
  // item.
  auto readAt = [&](decltype(f.keyed)::iterator it, const char* request, bool numberToKey) {
    image = fitted(it->second, record.length);
    f.position = Position::OnRecord;
    f.at = it->first;
    if (numberToKey && relative && keyItem) putKey(*keyItem, image, std::strtoull(it->first.c_str(), nullptr, 10));
    return done(0, request);
  };
  const bool fromKey = f.org == Org::Indexed && f.scanSwitch;
  if (option != "SCAN" && option != "SCANBACK") f.scanSwitch = false;

  if (option == "ADD") {
    if (f.mode != Mode::InOut && f.mode != Mode::Output) return done(kNotOut, "WRITE");
    if (relative && number == 0) return done(kNoPlace, "WRITE");
    f.position = Position::OnRecord;
    f.at = key;
    if (!f.keyed.emplace(key, fitted(image, f.length)).second) return done(relative ? 2 : kTaken, "WRITE");
    return done(0, "WRITE");
  }
  if (option == "INQUIRY" || option == "UPDATE") {
    const char* request = option == "UPDATE" ? "READU" : "READ";
    if (option == "UPDATE") f.current = record.name, f.updateFound = false;
    if (!reads) return done(kNotIn, request);
    const auto it = f.keyed.find(key);
    if (it == f.keyed.end()) return done(kNone, request);
    f.buffer = it->second;
    if (option == "UPDATE") f.updateFound = true;
    return readAt(it, request, false);
  }
  if (option == "REPLACE" || option == "DELETE") {
    const bool replace = option == "REPLACE";
    // The program's check: the last request read this record for update.
    const bool sameKey = relative ? numberKey(number) == f.at : key == keyOf(f.buffer);
    if (!(f.request == "READU" && f.status == 0 && f.current == record.name && sameKey && f.updateFound)) {
      out.endsRun = true;
      out.why = "run-time error " + std::to_string(replace ? kReplaceWithoutRead : kDeleteWithoutRead) + ": " + option +
                " of " + record.name + " without a read for update of it";
      out.states = statesOf(0, relative);
      return out;
    }
    if (f.mode != Mode::InOut) return done(kNotChange, replace ? "REWRITE" : "DELETE");
    const auto it = f.keyed.find(key);
    if (it == f.keyed.end()) return done(kNone, replace ? "REWRITE" : "DELETE");
    if (replace) {
      std::string bytes = fitted(image, f.length);
      if (!relative) bytes.replace(f.keyOffset, f.keyLength, it->first);
      it->second = bytes;
    } else {
      f.position = Position::OnRecord;
      f.at = it->first;
      f.keyed.erase(it);
    }
    return done(0, replace ? "REWRITE" : "DELETE");
  }
  if (option == "SCAN" || option == "SCANBACK") {
    const bool forward = option == "SCAN";
    const char* request = forward ? "READNEXT" : "READPREV";
    f.scanSwitch = false;
    if (!reads) return done(kNotIn, request);
    decltype(f.keyed)::iterator it;
    if (forward) {
      if (fromKey) it = f.keyed.lower_bound(key);
      else if (f.position == Position::Before) it = f.keyed.begin();
      else if (f.position == Position::OnRecord) it = f.keyed.upper_bound(f.at);
      else return done(kNoNext, request);
      if (it == f.keyed.end()) {
        f.position = Position::Nowhere, f.forward = true;
        return done(kEnd, request);
      }
    } else {
      if (fromKey) it = f.keyed.upper_bound(key);
      else if (f.position == Position::Before || (f.position == Position::Nowhere && f.forward)) it = f.keyed.end();
      else if (f.position == Position::OnRecord) it = f.keyed.lower_bound(f.at);
      else return done(kNoNext, request);
      if (it == f.keyed.begin()) {
        f.position = Position::Nowhere, f.forward = false;
        return done(kEnd, request);
      }
      --it;
    }
    f.buffer = it->second;
    return readAt(it, request, forward);
  }
  return done(0, "");
}

std::map<std::string, std::string> Files::contents() const {
  std::map<std::string, std::string> all;
  for (const auto& [name, s] : byName_) {
    if (!s->exists) continue;
    std::string& c = all[name];
    if (s->org == Org::Serial) {
      for (const std::string& r : s->serial) c += r;
      c += s->shortTail;
    } else {
      for (const auto& [key, r] : s->keyed) c += r;
    }
  }
  return all;
}

}  // namespace testkit::meaning
