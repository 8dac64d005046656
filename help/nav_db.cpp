/*
 * Keeps a tree of records in one file: a table of 256 hash chain heads, the number of the first
 * top-level record, then records that start on 16-byte steps and name each other by number.
 * RootNode finds, writes and moves records through readAt and writeAt; BufferedRootNode replaces
 * these two with a memory copy that reaches the file on close. New chain heads are stored only by
 * close(), guided by hashState: 0 leaves the table alone, 1 stores the heads, 2 rebuilds the
 * chains first. openStatus is 0 when closed, 1 for reading and 2 for writing.
 */
#include "nav_db.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "bytes.h"
#include "output_file.h"
#include "text_string.h"

namespace {

uint64_t roundUp16(uint64_t n) { return (n + 15) / 16 * 16; }

// Largest value a field of this many bytes holds: 255 for 1, 65535 for 2, and 0 for a field the
// layout lacks. Four bytes are handled apart because shifting a 32-bit value by 32 is undefined.
uint32_t fieldMax(unsigned width) { return width >= 4 ? 0xFFFFFFFFu : (1u << (8 * width)) - 1; }

}  // namespace

// Fields lie back to back after the mark, so a width of 0 takes no room and gives the field the
// offset of its successor. Must run again whenever a width changes.
void RecordLayout::computeOffsets() {
  unsigned offset = markWidth;
  for (int i = 0; i < 12; ++i) {
    fieldOffset[i] = offset;
    offset += fieldWidth[i];
  }
}

RecordLayout RecordLayout::navigationFile() { return RecordLayout(); }

RecordLayout RecordLayout::helpDatabase() {
  RecordLayout l;
  // In the order of the field indexes: the type takes 8 bytes, the owner is not stored, and the
  // links take 2 bytes each.
  const unsigned widths[12] = {8, 0, 2, 2, 2, 2, 2, 2, 1, 1, 2, 2};
  std::copy(widths, widths + 12, l.fieldWidth);
  l.computeOffsets();
  // The positions depend on each other: two extra lengths of 2 bytes fill 28 to 31, so strings
  // start at 32; 256 slots of 2 bytes make 512, and the 4-byte first-child number after them puts
  // record 1 at 516.
  l.extraLengthsOffset = 28;
  l.extraCount = 2;
  l.stringsOffset = 32;
  l.hashTableSize = 512;
  l.slotWidth = 2;
  l.firstRecordOffset = 516;
  return l;
}

// Adds up the lower-case bytes modulo 256 and stops at '#', so "ab" and "AB#x" both give 97 + 98 =
// 195 and share a chain. Null hashes like an empty string, to 0.
uint8_t nameHash(const char* text) {
  uint8_t sum = 0;
  for (const char* p = text ? text : ""; *p && *p != '#'; ++p) {
    unsigned char c = (unsigned char)asciiLower(*p);
    if (c >= 0x41 && c <= 0x5A) c = (unsigned char)(c + 0x20);
    sum = uint8_t(sum + c);
  }
  return sum;
}

// Starts at the highest byte, so 34 12 reads as 0x1234. Of a field wider than four bytes only the
// low four are read, which undoes the extension made by writeUIntLE.
uint32_t readUIntLE(const unsigned char* bytes, unsigned width) {
  uint32_t v = 0;
  unsigned w = width > 4 ? 4 : width;
  for (unsigned i = w; i-- > 0;) v = (v << 8) | bytes[i];
  return v;
}

// A value too large for a narrow field is cut without notice, so callers check the range first. At
// width 8, 0xFFFFFFFE becomes FE followed by seven FF bytes.
void writeUIntLE(unsigned char* bytes, uint32_t value, unsigned width) {
  // Bytes beyond the fourth carry the sign extension of the 32-bit value.
  const unsigned char sign = (value & 0x80000000u) ? 0xFF : 0x00;
  for (unsigned i = 0; i < width; ++i)
    bytes[i] = i < 4 ? (unsigned char)((value >> (8 * i)) & 0xFF) : sign;
}

// ---- RootNode ----

RootNode::RootNode(const RecordLayout* layout) {
  root_ = this;
  layout_ = layout;
  loaded_ = true;
  file_ = std::make_unique<StdioFile>();
}

// Without a path the tree has no file: openStatus stays as the delegated constructor left it and
// nothing is read.
RootNode::RootNode(const char* path, const RecordLayout* layout, int mode) : RootNode(layout) {
  if (!path || !*path) return;
  openAndReadHeader(path, mode);
}

RootNode::~RootNode() = default;

void RootNode::openAndReadHeader(const char* path, int mode) {
  std::string p = path;
  if (p.find(".zip") != std::string::npos || p.find(".ZIP") != std::string::npos) {
    archive_ = true;
    fileName_ = "control/nav.toc";
    if (mode != Read) throw ArchiveDatabaseError(p);
    return;  // read through the extracted member, never in place
  }
  fileName_ = p;
  openFile(path, mode);
  unsigned char word[4];
  // The first-child number sits directly behind the hash table. A file too short to hold it counts
  // as an empty tree.
  firstChild = readAt(layout_->hashTableSize, word, 4) == 4 ? readUIntLE(word, 4) : 0;
}

void RootNode::openFile(const char* path, int mode) {
  // The database is read and written in place: a pipe would be waited on and
  // a device or a folder would swallow the records, so only a regular file
  // or a name not yet taken is opened; anything else is a database that
  // cannot be opened.
  if (!platform::regularOrAbsent(path)) return;
  if (mode == Read) {
    // A failed open is reported only by openStatus staying 0; callers have to look at it.
    if (file_->open(path, "rb")) openStatus = 1;
  } else if (mode == Update || mode == UpdateOnly) {
    if (file_->open(path, "rb+")) {
      openStatus = 2;
      fileSize_ = uint64_t(file_->size());
      loadHashTable();
    } else if (mode == Update) {
      // Update creates the database when it cannot be opened, while UpdateOnly leaves it closed.
      mode = Create;
    }
  }
  if (mode == Create) {
    if (!file_->open(path, "wb")) return;
    // A header of zeros is a valid empty database: no chain has a head and there is no first
    // child. The file is then reopened, because a stream opened with "wb" cannot be read.
    std::vector<unsigned char> zeros(layout_->firstRecordOffset, 0);
    bool ok = file_->write(zeros.data(), 1, zeros.size()) == zeros.size();
    file_->close();
    if (ok && file_->open(path, "rb+")) openStatus = 2;
  }
  if (openStatus) fileSize_ = uint64_t(file_->size());
}

// Bounds every walk along links. Records start 16 bytes apart, so a chain without a loop cannot
// have more members than this; 1600 bytes give 101 steps. Damaged links that form a circle
// therefore end the walk instead of hanging it.
uint32_t RootNode::walkLimit() const { return uint32_t(storageSize() / 16 + 1); }

// Returns the number of bytes read, which is below count at the end of the file or on an error, so
// callers compare it with what they asked for.
size_t RootNode::readAt(uint64_t offset, void* data, size_t count) {
  if (!file_->isOpen() || offset > uint64_t(LONG_MAX)) return 0;
  // Positioned reads straight from the descriptor: every write is flushed at
  // once, and a walk over scattered records should not refill a stream buffer
  // at each step.
  size_t done = 0;
  int fd = fileno(file_->stream());
  while (done < count) {
    ssize_t n = ::pread(fd, static_cast<char*>(data) + done, count - done, off_t(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += size_t(n);
  }
  return done;
}

bool RootNode::writeAt(uint64_t offset, const void* data, size_t count) {
  if (!file_->isOpen() || offset > uint64_t(LONG_MAX)) return false;
  if (file_->seek(long(offset), SEEK_SET) != 0) return false;
  bool ok = file_->write(data, 1, count) == count;
  // readAt goes past the stream buffer, so bytes still waiting in it would be missing from the
  // next read.
  file_->flush();
  if (ok) fileSize_ = std::max<uint64_t>(fileSize_, offset + count);
  return ok;
}

// Turns a database that is closed or open for reading into a writable one by reopening it under
// its stored name. A failure leaves openStatus at 0, and an archive is refused.
bool RootNode::prepareWrite() {
  if (openStatus == 2) return true;
  if (fileName_.empty() || archive_) return false;
  if (!platform::regularOrAbsent(fileName_) || !file_->open(fileName_.c_str(), "rb+")) {
    openStatus = 0;
    return false;
  }
  openStatus = 2;
  fileSize_ = uint64_t(file_->size());
  return true;
}

void RootNode::setFirstChild(uint32_t record) {
  firstChild = record;
  // A new first child can change which records are reachable, so close() has to rebuild the
  // chains. The number itself reaches storage only when writeRecord is called with the root.
  hashState = 2;
}

// Returns null for anything that is not a complete record. With headerOnly the strings are neither
// read nor checked, which is enough for following links and measuring.
std::unique_ptr<RecordData> RootNode::readRecord(uint32_t n, bool headerOnly) {
  if (n == 0 || fileName_.empty() || !isOpen()) return nullptr;
  const RecordLayout& l = *layout_;
  // Numbers count 16-byte units from 1, not records: in the help database number 3 lies at 516 + 2
  // * 16 = 548. A record of several units uses up that many numbers.
  uint64_t offset = uint64_t(l.firstRecordOffset) + uint64_t(n - 1) * 16;
  if (!bytes::fits(offset, l.stringsOffset, storageSize())) return nullptr;
  auto rd = std::make_unique<RecordData>();
  rd->bytes.resize(256);
  if (readAt(offset, rd->bytes.data(), l.stringsOffset) != l.stringsOffset) return nullptr;
  // A number may point into the middle of a longer record; the mark tells such a place from a real
  // start.
  if (readUIntLE(rd->bytes.data(), l.markWidth) != kRecordMark) return nullptr;
  const unsigned char* b = rd->bytes.data();
  rd->fileLength = readUIntLE(b + l.fieldOffset[FieldFileLength], l.fieldWidth[FieldFileLength]);
  rd->titleLength = readUIntLE(b + l.fieldOffset[FieldTitleLength], l.fieldWidth[FieldTitleLength]);
  rd->nameLength = readUIntLE(b + l.fieldOffset[FieldNameLength], l.fieldWidth[FieldNameLength]);
  if (headerOnly) {
    rd->bytes.resize(l.stringsOffset);
    return rd;
  }
  // The strings follow each other as file, title, name and extras, without gaps for absent ones. A
  // length includes the NUL, so 0 means absent and 1 means empty.
  if (rd->fileLength) rd->fileOffset = l.stringsOffset;
  if (rd->titleLength) rd->titleOffset = l.stringsOffset + rd->fileLength;
  if (rd->nameLength)
    rd->nameOffset = rd->titleLength ? rd->titleOffset + rd->titleLength
                                     : l.stringsOffset + rd->fileLength;
  uint64_t total = uint64_t(rd->fileLength) + rd->titleLength + rd->nameLength;
  for (unsigned i = 0; i < l.extraCount; ++i)
    total += readUIntLE(b + l.extraLengthsOffset + 2 * i, 2);
  // Only the strings must be there; the padding after them may be missing.
  if (!bytes::fits(offset + l.stringsOffset, total, storageSize())) return nullptr;
  rd->bytes.resize(std::max<uint64_t>(256, roundUp16(l.stringsOffset + total)));
  if (total && readAt(offset + l.stringsOffset, rd->bytes.data() + l.stringsOffset, size_t(total)) !=
                   total)
    return nullptr;
  // Every string present must end with its NUL inside the record.
  auto terminated = [&](unsigned off, unsigned len) { return len == 0 || rd->bytes[off + len - 1] == 0; };
  if (!terminated(rd->fileOffset, rd->fileLength) || !terminated(rd->titleOffset, rd->titleLength) ||
      !terminated(rd->nameOffset, rd->nameLength))
    return nullptr;
  uint64_t extraAt = uint64_t(l.stringsOffset) + rd->fileLength + rd->titleLength + rd->nameLength;
  for (unsigned i = 0; i < l.extraCount; ++i) {
    unsigned len = readUIntLE(rd->bytes.data() + l.extraLengthsOffset + 2 * i, 2);
    if (len && rd->bytes[size_t(extraAt + len - 1)] != 0) return nullptr;
    extraAt += len;
  }
  return rd;
}

// Units that the record occupies according to the lengths now in storage, or 0 if there is no
// record. A record rewritten with shorter strings thus counts as smaller from then on.
uint32_t RootNode::storedRecordUnits(uint32_t n) {
  std::unique_ptr<RecordData> rd = readRecord(n, true);
  if (!rd) return 0;
  const RecordLayout& l = *layout_;
  uint64_t size = uint64_t(l.stringsOffset) + rd->fileLength + rd->titleLength + rd->nameLength;
  for (unsigned i = 0; i < l.extraCount; ++i) {
    unsigned len = readUIntLE(rd->bytes.data() + l.extraLengthsOffset + 2 * i, 2);
    // Must agree with measure(), which adds 2 plus the characters for an extra string: 5
    // characters are stored with length 6 and count 7 in both places, an absent one counts 2. With
    // a difference, writeRecord would misjudge whether a record still fits.
    size += len ? len + 1 : 2;
  }
  return uint32_t(roundUp16(size) / 16);
}

namespace {

// Lengths include the NUL and are 0 for absent strings. recordSize is rounded up to whole units;
// storable turns false when a string does not fit its length field.
struct EncodedStrings {
  unsigned fileLength = 0, titleLength = 0, nameLength = 0;
  std::vector<unsigned> extraLengths;
  uint64_t recordSize = 0;
  bool storable = true;
};

EncodedStrings measure(const Node& node, const RecordLayout& l) {
  EncodedStrings e;
  std::optional<std::string> title = node.title();
  auto len = [](const std::optional<std::string>& s) -> uint64_t { return s ? s->size() + 1 : 0; };
  uint64_t f = len(node.file()), t = len(title), n = len(node.name());
  // The limit covers the NUL too, so a one-byte length field takes at most 254 characters.
  if (f > fieldMax(l.fieldWidth[FieldFileLength]) || t > fieldMax(l.fieldWidth[FieldTitleLength]) ||
      n > fieldMax(l.fieldWidth[FieldNameLength]))
    e.storable = false;
  if ((f && !l.fieldWidth[FieldFileLength]) || (t && !l.fieldWidth[FieldTitleLength]) ||
      (n && !l.fieldWidth[FieldNameLength]))
    e.storable = false;
  e.fileLength = unsigned(f);
  e.titleLength = unsigned(t);
  e.nameLength = unsigned(n);
  e.recordSize = l.stringsOffset + f + t + n;
  for (unsigned i = 0; i < l.extraCount; ++i) {
    const char* x = node.extraString(i);
    uint64_t chars = x ? std::strlen(x) : 0;
    if (x && chars + 1 > 0xFFFF) e.storable = false;
    e.extraLengths.push_back(x ? unsigned(chars + 1) : 0);
    e.recordSize += 2 + chars;
  }
  e.recordSize = roundUp16(e.recordSize);
  return e;
}

}  // namespace

// Returns 1 on success and 0 on failure. For the root only the first-child number is written; for
// other nodes full also writes the strings, otherwise just the fields before the string lengths.
int RootNode::writeRecord(Node& node, int full) {
  if (!prepareWrite()) return 0;
  if (&node == this) {
    unsigned char word[4];
    writeUIntLE(word, firstChild, 4);
    return writeAt(layout_->hashTableSize, word, 4) ? 1 : 0;
  }
  if (full && node.recordNumber != 0) {
    // A record that grew past its units cannot be rewritten in place without
    // overwriting the next record: it moves to the end of the file.
    EncodedStrings e = measure(node, *layout_);
    if (!e.storable) return 0;
    uint32_t stored = storedRecordUnits(node.recordNumber);
    if (stored == 0) return 0;
    // Equal or smaller records stay where they are. With strings that need 52 bytes the size
    // rounds up to 64, or 4 units, so a stored record of 3 units has to move.
    if (e.recordSize / 16 > stored) return relocate(node) ? 1 : 0;
  }
  return writeNewOrInPlace(node, full);
}

int RootNode::writeNewOrInPlace(Node& node, int full) {
  const RecordLayout& l = *layout_;
  EncodedStrings e;
  if (full) {
    e = measure(node, l);
    if (!e.storable) return 0;
  }
  uint32_t number = node.recordNumber;
  // In place only over a record that is there: a stale or foreign number must
  // neither overwrite other bytes nor stretch the file to its offset.
  if (number != 0 && !readRecord(number, true)) return 0;
  if (number == 0) {
    uint64_t size = std::max<uint64_t>(storageSize(), l.firstRecordOffset);
    // The next free unit boundary at or after the end: with 556 bytes stored, (556 - 516 + 15) /
    // 16 + 1 gives 4, whose offset is 564. Rounding up matters because the padding of the last
    // record may be missing.
    uint64_t next = (size - l.firstRecordOffset + 15) / 16 + 1;
    if (next > 0xFFFFFFFFull) return 0;
    number = uint32_t(next);
  }
  const uint32_t values[9] = {node.type, node.owner, node.parent, node.firstChild,
                              node.prevSibling, node.nextSibling, node.hashNext,
                              node.componentNumber, node.depth};
  // Links that do not fit their fields would be cut and point elsewhere.
  for (int i = 1; i < 9; ++i)
    if (l.fieldWidth[i] && values[i] > fieldMax(l.fieldWidth[i])) return 0;
  // The number must also fit the links and hash slots that will refer to it. With 2-byte fields
  // 65535 is the last usable number.
  if (number > fieldMax(std::min(l.fieldWidth[FieldParent], l.slotWidth))) return 0;

  // One buffer serves all calls to save an allocation per record, so record writes must not
  // overlap in time. Larger records get a buffer of their own.
  static std::vector<unsigned char> shared(4096);
  // Without full the write ends before the string lengths, so lengths and strings already stored
  // stay as they are.
  size_t size = full ? size_t(e.recordSize) : l.fieldOffset[FieldFileLength];
  std::vector<unsigned char> own;
  unsigned char* b;
  if (size <= shared.size()) {
    b = shared.data();
  } else {
    own.resize(size);
    b = own.data();
  }
  // The shared buffer still holds the previous record, whose bytes would otherwise end up in the
  // padding.
  std::memset(b, 0, size);
  writeUIntLE(b, kRecordMark, l.markWidth);
  for (int i = 0; i < 9; ++i)
    if (l.fieldWidth[i]) writeUIntLE(b + l.fieldOffset[i], values[i], l.fieldWidth[i]);
  if (full) {
    writeUIntLE(b + l.fieldOffset[FieldFileLength], e.fileLength, l.fieldWidth[FieldFileLength]);
    writeUIntLE(b + l.fieldOffset[FieldTitleLength], e.titleLength, l.fieldWidth[FieldTitleLength]);
    writeUIntLE(b + l.fieldOffset[FieldNameLength], e.nameLength, l.fieldWidth[FieldNameLength]);
    size_t at = l.stringsOffset;
    std::optional<std::string> title = node.title();
    const std::optional<std::string>* parts[3] = {&node.file(), &title, &node.name()};
    for (const std::optional<std::string>* s : parts)
      if (*s) {
        std::memcpy(b + at, (*s)->c_str(), (*s)->size() + 1);
        at += (*s)->size() + 1;
      }
    for (unsigned i = 0; i < l.extraCount; ++i) {
      writeUIntLE(b + l.extraLengthsOffset + 2 * i, e.extraLengths[i], 2);
      if (e.extraLengths[i]) {
        std::memcpy(b + at, node.extraString(i), e.extraLengths[i]);
        at += e.extraLengths[i];
      }
    }
    node.storedFileLength = e.fileLength;
    node.storedTitleLength = e.titleLength;
    node.storedNameLength = e.nameLength;
  }
  uint64_t offset = uint64_t(l.firstRecordOffset) + uint64_t(number - 1) * 16;
  if (!writeAt(offset, b, size)) return 0;
  // Set only after the write succeeded, so a new node whose write fails still counts as unsaved.
  node.recordNumber = number;
  return 1;
}

// Gives the node a new record at the end and redirects what pointed to the old one: the root or
// parent, the siblings, the children and, for a top-level entry, its descendants' owner. The old
// record stays in place marked as removed, and its units are not used again.
bool RootNode::relocate(Node& node) {
  // Chains may still name the old number, so close() has to build them anew.
  hashState = 2;
  const uint32_t oldNumber = node.recordNumber;
  {
    Node old(this, oldNumber);
    if (!old.isLoaded()) return false;
    old.type = kTypeRemoved;
    if (!writeNewOrInPlace(old, 0)) return false;
  }
  // Number 0 makes writeNewOrInPlace append instead of overwriting the old place.
  node.recordNumber = 0;
  if (!writeNewOrInPlace(node, 1)) {
    node.recordNumber = oldNumber;
    return false;
  }
  const uint32_t m = node.recordNumber;
  if (firstChild == oldNumber) {
    firstChild = m;
    writeRecord(*this, 0);
  }
  if (node.prevSibling) {
    if (auto prev = Node::create(node.prevSibling, this)) {
      prev->nextSibling = m;
      saveLinks(*prev);
    }
  } else if (node.parent) {
    // The parent links only to its first child, so it needs a change only when no sibling comes
    // before the node.
    if (auto parent = Node::create(node.parent, this)) {
      parent->firstChild = m;
      saveLinks(*parent);
    }
  }
  if (node.nextSibling) {
    if (auto next = Node::create(node.nextSibling, this)) {
      next->prevSibling = m;
      saveLinks(*next);
    }
  }
  uint32_t steps = walkLimit();
  // The children hang on one sibling list and each names its parent, so the whole list is
  // rewritten, not just its first member.
  for (uint32_t c = node.firstChild; c && steps-- > 0;) {
    auto child = Node::create(c, this);
    if (!child || !child->isLoaded()) break;
    child->parent = m;
    saveLinks(*child);
    c = child->nextSibling;
  }
  // Descendants of a top-level entry name it as their owner.
  if (node.depth == 1 && layout_->fieldWidth[FieldOwner] && node.firstChild)
    visitTree(node.firstChild, true, [&](Node& n) {
      if (n.owner == oldNumber) {
        n.owner = m;
        saveLinks(n);
      }
      return true;
    });
  return true;
}

// Storage holds only the heads; each chain is followed to its end to learn the tail, where
// addToHash appends.
void RootNode::loadHashTable() {
  const RecordLayout& l = *layout_;
  std::vector<unsigned char> table(l.firstRecordOffset);
  if (readAt(0, table.data(), table.size()) != table.size()) return;
  const uint32_t limit = walkLimit();
  for (unsigned i = 0; i < 256; ++i) {
    chainHead[i] = readUIntLE(table.data() + i * l.slotWidth, l.slotWidth);
    chainTail[i] = chainHead[i];
    if (chainHead[i] && !readRecord(chainHead[i], true)) {
      chainHead[i] = chainTail[i] = 0;  // a head that is no record: the chain starts anew
      continue;
    }
    uint32_t steps = limit;
    for (uint32_t n = chainHead[i]; n && steps-- > 0;) {
      std::unique_ptr<RecordData> rd = readRecord(n, true);
      // At a broken link the last readable record becomes the tail, so later additions continue
      // from there.
      if (!rd) break;
      chainTail[i] = n;
      n = readUIntLE(rd->bytes.data() + l.fieldOffset[FieldHashNext], l.fieldWidth[FieldHashNext]);
    }
  }
}

// Appends the node to the chain of its file name. It needs a record number, so the node must be
// written first; nodes without a file name are not entered.
void RootNode::addToHash(Node& node) {
  // A pending 2 is kept, as lowering it to 1 would lose the rebuild.
  if (hashState == 0) hashState = 1;
  if (!node.file() || node.recordNumber == 0) return;
  uint8_t h = nameHash(node.file()->c_str());
  if (chainHead[h] == 0) {
    chainHead[h] = chainTail[h] = node.recordNumber;
    return;
  }
  // Appending the tail to itself would make its link point back to the same record.
  if (chainTail[h] == node.recordNumber) return;
  if (auto tail = Node::create(chainTail[h], this)) {
    tail->hashNext = node.recordNumber;
    saveLinks(*tail);
  }
  chainTail[h] = node.recordNumber;
}

// Enters the nodes reachable from firstChild again, in visiting order. Records that were unlinked
// or replaced by a move drop out of the chains this way.
void RootNode::rebuildHashTable() {
  std::fill(std::begin(chainHead), std::end(chainHead), 0);
  std::fill(std::begin(chainTail), std::end(chainTail), 0);
  visitTree(firstChild, true, [&](Node& n) {
    // The old link is cleared and saved before the node becomes a tail; otherwise the chain would
    // run on along its former path.
    n.hashNext = 0;
    saveLinks(n);
    if (n.file()) addToHash(n);
    return true;
  });
}

// The table needs room for 256 slots of slotWidth bytes.
void RootNode::writeChainHeads(unsigned char* table) const {
  for (unsigned i = 0; i < 256; ++i)
    writeUIntLE(table + i * layout_->slotWidth, chainHead[i], layout_->slotWidth);
}

void RootNode::close() {
  // The rebuild reads and writes records, so it has to come before the file is closed.
  if (openStatus != 0 && hashState == 2) {
    rebuildHashTable();
    hashState = 1;
  }
  if (hashState == 1 && !fileName_.empty() && !archive_) {
    file_->close();
    // Reopened in "rb+" to keep the contents: the stream starts at offset 0, and only the table is
    // overwritten, not the first-child number behind it.
    if (file_->open(fileName_.c_str(), "rb+")) {
      std::vector<unsigned char> table(layout_->hashTableSize);
      writeChainHeads(table.data());
      file_->write(table.data(), 1, table.size());
    }
  }
  file_->close();
  openStatus = 0;
  hashState = 0;
}

// Finds a record by file name without regard to case; depth -1 accepts any level. A backslash in
// the key becomes a slash, so "Dir\Page.htm" is compared as "dir/page.htm", but stored names are
// only lowered.
std::unique_ptr<Node> RootNode::findByName(const char* key, int depth) {
  if (!key || !*key) return nullptr;
  std::string k = key;
  for (char& c : k) c = c == '\\' ? '/' : asciiLower(c);
  const RecordLayout& l = *layout_;
  uint8_t h = nameHash(k.c_str());
  unsigned char slot[4] = {};
  // The head comes from the stored table, not from chainHead.
  if (readAt(uint64_t(h) * l.slotWidth, slot, l.slotWidth) != l.slotWidth) return nullptr;
  const uint64_t size = storageSize();
  // Fixed parts only; the file string is compared before a node is built, so
  // a node is loaded only for an entry whose key matches.
  unsigned char fixed[64];
  std::string stored;
  uint32_t steps = walkLimit();
  for (uint32_t n = readUIntLE(slot, l.slotWidth); n && steps-- > 0;) {
    uint64_t offset = uint64_t(l.firstRecordOffset) + uint64_t(n - 1) * 16;
    if (l.stringsOffset > sizeof fixed || !bytes::fits(offset, l.stringsOffset, size) ||
        readAt(offset, fixed, l.stringsOffset) != l.stringsOffset ||
        readUIntLE(fixed, l.markWidth) != kRecordMark)
      return nullptr;
    unsigned fileLength =
        readUIntLE(fixed + l.fieldOffset[FieldFileLength], l.fieldWidth[FieldFileLength]);
    // Comparing lengths first spares reading the string of most entries that merely share the
    // hash; for "dir/page.htm" the stored length must be 13.
    if (fileLength == k.size() + 1) {
      stored.resize(k.size());
      if (readAt(offset + l.stringsOffset, stored.data(), stored.size()) == stored.size()) {
        bool same = true;
        for (size_t i = 0; i < k.size() && same; ++i) same = asciiLower(stored[i]) == k[i];
        if (same) {
          std::unique_ptr<Node> node = Node::create(n, this);
          // A match that is removed or at another depth does not end the search, as a later entry
          // in the chain may have the same name.
          if (node && node->isLoaded() && node->type != kTypeRemoved && node->file() &&
              (depth == -1 || depth == node->depth))
            return node;
        }
      }
    }
    n = readUIntLE(fixed + l.fieldOffset[FieldHashNext], l.fieldWidth[FieldHashNext]);
  }
  return nullptr;
}

// Searches the top level only, comparing exactly. The title "Root" returns null as well, so isRoot
// is what tells it from a title that was not found.
std::unique_ptr<Node> RootNode::findChildByTitle(const char* title, bool* isRoot) {
  if (isRoot) *isRoot = false;
  if (!title || !*title) return nullptr;
  if (std::strcmp(title, "Root") == 0) {
    if (isRoot) *isRoot = true;
    return nullptr;
  }
  uint32_t steps = walkLimit();
  for (uint32_t n = firstChild; n && steps-- > 0;) {
    std::unique_ptr<Node> node = Node::create(n, this);
    if (!node || !node->isLoaded()) return nullptr;
    if (node->storedTitle() && *node->storedTitle() == title) return node;
    n = node->nextSibling;
  }
  return nullptr;
}

// ---- BufferedRootNode ----

BufferedRootNode::BufferedRootNode(const char* path, const RecordLayout* layout, int mode)
    : RootNode(layout) {
  if (!path || !*path) return;
  openAndReadHeader(path, mode);
  if (openStatus == 0) return;
  uint64_t size = fileSize_;
  std::vector<unsigned char> data(size_t((size / 16 + 1) * 16), 0);
  // Calls the base version on purpose: the override would serve the buffer that is just being
  // filled. After a short read the buffer stays empty.
  if (size && RootNode::readAt(0, data.data(), size_t(size)) != size) return;
  buffer_ = std::move(data);
  used_ = size;
  // The base open read through the (then empty) buffer: read again from it.
  unsigned char word[4];
  firstChild = readAt(layout_->hashTableSize, word, 4) == 4 ? readUIntLE(word, 4) : 0;
  // The call made while opening did nothing, since used_ was still 0.
  if (openStatus == 2) loadHashTable();
}

// Only the first used_ bytes are data; the rest of the buffer is spare room and must not be read
// as records.
size_t BufferedRootNode::readAt(uint64_t offset, void* data, size_t count) {
  if (offset >= used_) return 0;
  size_t n = size_t(std::min<uint64_t>(count, used_ - offset));
  std::memcpy(data, buffer_.data() + offset, n);
  return n;
}

// Changes memory only; the file keeps its old contents until close(). A gap between used_ and
// offset reads as zeros, because spare room is filled with zeros.
bool BufferedRootNode::writeAt(uint64_t offset, const void* data, size_t count) {
  uint64_t end = offset + count;
  if (end > buffer_.size()) {
    uint64_t capacity = std::max<uint64_t>(buffer_.size(), 16);
    // Doubles up to 16 KB, then grows by 16 KB and from 256 KB on by 256 KB, which limits the
    // spare room of large databases. A buffer of 528 bytes that must reach 600 becomes 1056.
    while (capacity < end) {
      if (capacity < 16384) capacity *= 2;
      else if (capacity < 262144) capacity += 16384;
      else capacity += 262144;
    }
    buffer_.resize(size_t(capacity), 0);
  }
  std::memcpy(buffer_.data() + offset, data, count);
  used_ = std::max(used_, end);
  return true;
}

void BufferedRootNode::loadHashTable() {
  if (used_ >= layout_->firstRecordOffset) RootNode::loadHashTable();
}

void BufferedRootNode::close() {
  if (hashState == 2) {
    rebuildHashTable();
    hashState = 1;
  }
  // The heads go straight into the buffer, so the size check is what keeps them inside it.
  if (hashState == 1 && used_ >= layout_->hashTableSize) writeChainHeads(buffer_.data());
  if (file_->isOpen()) {
    file_->close();
    // "wb" empties the file first, and used_ bytes replace it as a whole, without the spare room.
    if (file_->open(fileName_.c_str(), "wb")) {
      file_->write(buffer_.data(), 1, size_t(used_));
      file_->close();
    }
  }
  openStatus = 0;
  hashState = 0;
}
