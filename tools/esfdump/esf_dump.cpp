/*
 * Runs an exchange import and turns what it leaves behind into text that can be compared.
 * importFile copies the members, messages and stop out of the control block, frees the block, then
 * reads the output file back and cuts it into records. summary and dumpMember work on those
 * copies, but still call the library for message texts and codecs, so the caller prints before it
 * shuts the library down. Names, inserts and texts are escaped on the way out, so a line feed in
 * the data cannot break a line of the dump.
 */
#include "esf_dump.h"

#include <cstdio>
#include <cstring>

#include "bounded_input.h"
#include "import_messages.h"

namespace esfdump {

namespace {

// Blanks and NULs are dropped from the end in any mixture, while those inside the text stay. A
// field of nothing but padding becomes empty.
std::string trimmed(const char* text, size_t length) {
  std::string out(text, length);
  while (!out.empty() && (out.back() == ' ' || out.back() == '\0')) out.pop_back();
  return out;
}

// `text` with the bytes outside printable ASCII, and those of `also`, as \xHH.
std::string hexEscaped(const std::string& text, const std::string& also) {
  std::string out;
  // Taken as unsigned so that a byte such as 0x80 prints as \x80; a negative char would be widened
  // to eight hex digits and cut off by the buffer.
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7F && also.find(static_cast<char>(c)) == std::string::npos) {
      out += static_cast<char>(c);
    } else {
      char code[5];
      std::snprintf(code, sizeof code, "\\x%02X", c);
      out += code;
    }
  }
  return out;
}

// A message text as it reads: it ends the line, so its apostrophes cannot be
// taken for an insert's.
std::string printable(const std::string& text) { return hexEscaped(text, ""); }

// Stops at the first NUL, so leftovers behind it are ignored: 'AB', NUL, 'XY' gives AB, where
// trimmed alone would keep all five bytes. The field needs no terminator, as the search ends at
// width.
std::string fixedField(const char* field, size_t width) { return trimmed(field, strnlen(field, width)); }

std::string hex32(uint32_t value) {
  char text[9];
  std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(value));
  return text;
}

// Prints the records the codec visits, one line each, indented by depth.
struct BodyPrinter {
  std::string out;

  // Static because the codec takes a plain function and a context pointer; the context must be the
  // BodyPrinter that collects the lines.
  static void visit(void* context, const CmnVisitedRecord* r) {
    auto* self = static_cast<BodyPrinter*>(context);
    // Depth 0 is indented by two blanks and depth 1 by four, which sets the body under the
    // member's own line.
    std::string line(2 * (r->depth + 1), ' ');
    switch (r->what) {
      case kCmnVisitText:
        line += "text " + std::to_string(r->size) + " '" + escaped(std::string(r->data, r->size)) + "'";
        break;
      case kCmnVisitNode:
        line += "node " + std::to_string(r->nodeKind);
        break;
      default:
        line += "record " + std::to_string(r->size) + ":" + self->bytes(*r);
        break;
    }
    self->out += line + "\n";
  }

  // The record's bytes in groups of four, link fields as "<link>".
  static std::string bytes(const CmnVisitedRecord& r) {
    std::string out;
    for (uint32_t at = 0; at < r.size;) {
      bool isLink = false;
      for (uint8_t i = 0; i < r.linkCount; ++i) isLink = isLink || r.linkAt[i] == at;
      // Groups are counted from the start of the record, not from the last link, so a blank comes
      // before offsets 0, 4, 8 and before a link wherever it starts.
      if (at % 4 == 0 || isLink) out += ' ';
      // A link's value is left out because the dump must not depend on addresses. With fewer than
      // four bytes left the field is printed as plain bytes, so the step of 4 cannot pass the
      // record's end.
      if (isLink && at + 4 <= r.size) {
        out += "<link>";
        at += 4;
        continue;
      }
      char digits[3];
      std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned char>(r.data[at]));
      out += digits;
      ++at;
    }
    return out;
  }
};

}  // namespace

std::string escaped(const std::string& text) { return hexEscaped(text, "\\'"); }

std::string readFile(const std::string& path) {
  // A device or a pipe is not a file's bytes: it would be read without end.
  std::string bytes;
  // The limit is the largest string possible, so size alone refuses nothing in practice. Clearing
  // on failure keeps a partly read file from passing as a whole one; the caller cannot tell a
  // failure from an empty file.
  if (platform::readRegularFile(path, bytes.max_size(), bytes) != platform::FileRead::Ok) bytes.clear();
  return bytes;
}

// Members read before the damage are kept, and an empty image is undamaged with no members.
std::vector<StoredMember> readMemberFile(const std::string& image, bool* damaged) {
  std::vector<StoredMember> members;
  size_t at = 0;
  *damaged = false;
  while (at < image.size()) {
    StoredMember m;
    if (image.size() - at < sizeof m.header) {
      *damaged = true;
      break;
    }
    // Copied rather than cast, since a record can start at any offset after a body of odd length.
    std::memcpy(&m.header, image.data() + at, sizeof m.header);
    at += sizeof m.header;
    // Compared by subtraction: at never exceeds the image size, so this cannot wrap, whatever
    // length the header claims. A 64-byte image whose header claims 10 body bytes has 0 left and
    // counts as damaged.
    if (image.size() - at < m.header.bodyLength) {
      *damaged = true;
      break;
    }
    m.body.assign(image.data() + at, m.header.bodyLength);
    at += m.header.bodyLength;
    members.push_back(std::move(m));
  }
  return members;
}

uint32_t initialize() {
  NlsSettings settings{};
  // Copies the six characters without the literal's NUL; the remaining settings stay zero.
  std::memcpy(settings.nationalChars, "#@$^~.", 6);
  return CmnInitialize(&settings);
}

Result importFile(const std::string& input, const std::string& output) {
  Result result;
  EsfControlBlock* block = nullptr;
  result.code = CmnEsfParse(&block, input.c_str(), output.c_str());
  // Everything wanted from the block is copied or moved inside this branch, because area and the
  // list entries point into it and are gone after CmnEsfParseFree.
  if (block != nullptr) {
    for (CmnEsfListedMessage& listed : CmnEsfListMessages(block->messageList))
      result.messages.push_back({static_cast<uint16_t>(listed.number), listed.line, std::move(listed.inserts),
                                 std::move(listed.part), listed.partNamed});
    // The stored flag is the character '1', not the number 1.
    for (const EsfMemberListEntry* e = block->memberList; e != nullptr; e = e->next.get())
      result.members.push_back({e->memberType, trimmed(e->memberName, sizeof e->memberName),
                                fixedField(e->mapName, 8), e->stored == '1'});
    const ParseResult& area = block->messageArea;
    result.stopMessage = area.number;
    const ParseResultInsert* inserts[] = {&area.insert1, &area.insert2};
    // Number 0 means the import did not stop, so its inserts are passed over. The bound of 2
    // matches the array above, whatever insertCount says.
    for (unsigned i = 0; area.number != 0 && i < area.insertCount && i < 2; ++i)
      result.stopInserts.push_back(CmnEsfInsertText(inserts[i]->type, inserts[i]->data.get(), inserts[i]->length));
    CmnEsfParseFree(&block);
  }
  // A run that could not open its files wrote nothing: a file already under
  // the output's name (or the input itself) is not its member file.
  if (result.stopMessage != kEsfCannotOpen) result.stored = readMemberFile(readFile(output), &result.memberFileDamaged);
  return result;
}

std::string summary(const Result& result) {
  std::string out = "code " + std::to_string(result.code) + "\n";
  for (const Member& m : result.members) {
    // An empty name prints as "-", so that a map name following it is not taken for the member's
    // name.
    out += "member " + hex32(m.type) + " " + (m.name.empty() ? "-" : escaped(m.name));
    if (!m.mapName.empty()) out += " " + escaped(m.mapName);
    out += m.stored ? " stored\n" : " dropped\n";
  }
  for (const Message& m : result.messages) {
    out += "message " + std::to_string(m.number) + " " + CmnEsfMessagePlace(m.line, m.partNamed, escaped(m.part));
    for (const std::string& insert : m.inserts) out += " '" + escaped(insert) + "'";
    out += ": " + printable(CmnEsfMessageLine(m.number, m.inserts)) + "\n";
  }
  if (result.stopMessage != 0) {
    out += "stop " + std::to_string(result.stopMessage);
    for (const std::string& insert : result.stopInserts) out += " '" + escaped(insert) + "'";
    out += ": " + printable(CmnEsfMessageLine(result.stopMessage, result.stopInserts)) + "\n";
  }
  if (result.memberFileDamaged) out += "member file damaged\n";
  return out;
}

std::string dumpMember(const StoredMember& member) {
  const MemberHeader& h = member.header;
  char line[160];
  std::snprintf(line, sizeof line, "stored %s '%s' '%s' %02u/%02u/%04u %02u:%02u:%02u time %s script %c body %u\n",
                hex32(h.type).c_str(), escaped(fixedField(h.name, sizeof h.name)).c_str(),
                escaped(fixedField(h.secondaryName, sizeof h.secondaryName)).c_str(), h.month, h.day, h.year,
                h.hour, h.minute, h.second, (h.flags & 1) != 0 ? "given" : "none",
                h.scriptText == '1' ? '1' : '0', static_cast<unsigned>(h.bodyLength));
  std::string out = line;
  // Types without a codec hold plain text, which is printed whole as one escaped line.
  if (CmnFindMemberCodec(h.type) == nullptr) {
    out += "  text '" + escaped(member.body) + "'\n";
    return out;
  }
  // The codec reads the flat form from part memory, where it can check every
  // offset against the block's size.
  void* flat = CmnMalloc(static_cast<uint32_t>(member.body.size()));
  // A null pointer is a failure only when there are bytes to hold; an empty body goes on to the
  // codec, which decides whether it is readable.
  if (flat == nullptr && !member.body.empty()) return out + "  no memory\n";
  if (!member.body.empty()) std::memcpy(flat, member.body.data(), member.body.size());
  void* expanded = nullptr;
  const uint32_t rc = CmnGetExpandedMemberFromOffsets(&expanded, h.type, flat);
  // On failure there is nothing expanded to visit or free, and the header line is still returned
  // with the code. A body of 'abc' under a PSB type ends here.
  if (rc != kCmnOk) {
    out += "  body not readable (" + std::to_string(rc) + ")\n";
  } else {
    BodyPrinter printer;
    CmnVisitExpandedMember(expanded, h.type, &BodyPrinter::visit, &printer);
    out += printer.out;
    // Freed only after the visit, whose records point at member data; the printer has made its own
    // text by then. The flat copy is released below on both paths.
    CmnFreeExpandedMemberFromOffsets(expanded, h.type);
  }
  CmnFree(flat);
  return out;
}

}  // namespace esfdump
