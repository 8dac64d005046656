#include "gennames.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "appl.h"
#include "bounded_input.h"
#include "condition.h"
#include "environment.h"
#include "files.h"
#include "formatmodule.h"
#include "modelstate.h"
#include "module.h"
#include "sosi.h"
#include "taskset.h"
#include "tvlbase.h"

ModuleSlot modYRBMBNOB("YRBMBNOB", "J1");

namespace {
constexpr size_t kLineLimit = 79;  // what an 80-byte line buffer holds
// A reserved-word file holds some thousands of words; far more is no such file.
constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;
constexpr char kFillerMark[] = "*";
constexpr char kFillerBase[] = "QYW-FILLER";
constexpr unsigned char kHostWard = 0x42;

size_t leadPair(std::string_view s) {
  return static_cast<size_t>(static_cast<unsigned char>(s[0])) << 8 | static_cast<unsigned char>(s[1]);
}

std::string_view stripWhite(std::string_view s) {
  const char* white = " \t\r";
  size_t b = s.find_first_not_of(white);
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(white);
  return s.substr(b, e - b + 1);
}

// The first two bytes of a double-byte character in the target code page.
void toTarget(const AString& name, size_t pos, unsigned char out[2]) {
  char buf[3] = {0, 0, 0};
  targetcpy(buf, name.subString(pos, 2), 2, dt_DBCS);
  out[0] = static_cast<unsigned char>(buf[0]);
  out[1] = static_cast<unsigned char>(buf[1]);
}

void putDbcs(std::string& s, size_t pos, uint16_t c) {
  char b[2];
  std::memcpy(b, &c, 2);  // storage order, as the environment keeps it
  s[pos - 1] = b[0];
  s[pos] = b[1];
}
}  // namespace

// ---- reserved words ------------------------------------------------------------

ReservedWordList ReservedWordList::parse(std::string_view content) {
  ReservedWordList list;
  auto addLine = [&list](std::string_view raw) {
    std::string_view line = stripWhite(raw);
    if (!line.empty() && line.front() == '*') return;
    size_t star = line.find('*');
    const std::string_view entry = line.substr(0, star);
    if (entry.size() >= 2) list.leadPairs_.set(leadPair(entry));
    if (star == std::string_view::npos) {
      list.exact_.emplace(line);
    } else {
      if (entry.size() == 1) list.leadSingles_.set(static_cast<unsigned char>(entry[0]));
      list.prefixes_.emplace(entry);
      if (std::find(list.prefixLengths_.begin(), list.prefixLengths_.end(), star) == list.prefixLengths_.end())
        list.prefixLengths_.push_back(star);
    }
  };
  size_t pos = 0;
  while (pos < content.size()) {
    size_t end = content.find('\n', pos);
    bool last = end == std::string_view::npos;
    std::string_view line = content.substr(pos, last ? std::string_view::npos : end - pos);
    if (line.empty()) addLine(line);
    for (size_t at = 0; at < line.size(); at += kLineLimit) addLine(line.substr(at, kLineLimit));
    pos = last ? content.size() : end + 1;
  }
  std::sort(list.prefixLengths_.begin(), list.prefixLengths_.end());
  return list;
}

ReservedWordList ReservedWordList::read(const AString& fileName) {
  std::string content;
  const platform::FileRead got = platform::readRegularFile(systemPath(fileName), kMaxFileBytes, content);
  if (got == platform::FileRead::NotRegular || got == platform::FileRead::TooLarge) {
    Cnd_Severe c(modYRBMBNOB, 2, got == platform::FileRead::NotRegular ? 75 : 77);
    c.addInsert(fileName);
    if (got == platform::FileRead::TooLarge) c.addInsert(AString(static_cast<unsigned long>(kMaxFileBytes)));
    c.trap();
  }
  if (got != platform::FileRead::Ok) {
    Cnd_Severe c(modYRBMBNOB, 1, 62);
    c.addInsert("YRBMBNOB");
    c.addInsert("Cannot open reserved Word File");
    c.trap();
  }
  return parse(content);
}

const ReservedWordList& ReservedWordList::ofFile(const AString& fileName) {
  struct Kept {
    std::string path;
    FileIdentity identity;
    ReservedWordList list;
    bool valid = false;
  };
  static Kept kept;
  const std::string path = systemPath(fileName);
  FileIdentity before;
  if (!fileIdentity(path, before)) {
    kept.valid = false;
    kept.list = read(fileName);  // stops the run when the file cannot be opened
    return kept.list;
  }
  if (kept.valid && kept.path == path && kept.identity == before) return kept.list;
  kept.valid = false;
  kept.list = read(fileName);
  // A file changed while it was read is read again next time.
  FileIdentity after;
  if (fileIdentity(path, after) && after == before) {
    kept.path = path;
    kept.identity = before;
    kept.valid = true;
  }
  return kept.list;
}

bool ReservedWordList::contains(std::string_view name) const {
  if (name.size() >= 2 && !leadPairs_.test(leadPair(name)) &&
      !leadSingles_.test(static_cast<unsigned char>(name[0])))
    return false;
  if (exact_.find(name) != exact_.end()) return true;
  for (size_t n : prefixLengths_) {
    if (n > name.size()) break;
    if (prefixes_.find(name.substr(0, n)) != prefixes_.end()) return true;
  }
  return false;
}

void ReservedWordList::checkAliasableNames(const ReservedWordList& reserved) {
  for (auto* n = seqFirst<Tvl_AliasableObject*>(modelState().aliasables); n; n = n->nextNode()) {
    Tvl_AliasableObject* object = n->element;
    object->setGenName(object->genExternalName());
    if (!reserved.contains(object->genName())) continue;
    const char* kind = Tvl_Appl::find(object->tvlName())       ? "Application"
                       : Tvl_MapGroup::find(object->tvlName()) ? "Map Group"
                                                               : "Table";
    Cnd_Severe c(modYRBMBNOB, 1, 17);
    c.addInsert(object->genName());
    c.addInsert(kind);
    c.trap();
  }
}

void ReservedWordList::checkNames() {
  const ReservedWordList& reserved = ofFile(taskSet.reservedWordsFileName);
  checkAliasableNames(reserved);
  Tvl_Part::assignGenNames(reserved);
}

// ---- generated names -------------------------------------------------------------

void Tvl_Part::assignGenNames(const ReservedWordList& reserved) {
  ModelState& m = modelState();
  for (auto* n = seqFirst<Tvl_Part*>(m.parts); n; n = n->nextNode()) n->element->assignGenName(reserved);
  // Every part is filed under its generated name from here on, with that name's hash.
  indexNewParts();
  for (auto* n = seqFirst<Tvl_Part*>(m.parts); n; n = n->nextNode()) {
    Tvl_Part* part = n->element;
    if (part->scope() == 1 && isGlobalNameTaken(part->genName(), m.partsByGenName.filedHash(part))) {
      part->setGenName(part->makeUniqueName(reserved));
      part->setAliased(1);
    }
  }
}

// Whether `source` is its own COBOL form in a single-byte environment: no
// longer than `max`, with no character the COBOL form replaces (see
// makeCobolNameChars). The described files of the control data are thousands
// of such names in a large run, each worked out again for every program.
static bool isOwnCobolForm(const std::string& source, size_t max) {
  if (source.size() > max || (!source.empty() && source.back() == '-')) return false;
  const unsigned char* page = taskSet.control ? taskSet.control->nlsSettings : nullptr;
  for (char c : source) {
    if (c == '_') return false;
    if (c != 0 && page &&
        (c == static_cast<char>(page[70]) || c == static_cast<char>(page[71]) || c == static_cast<char>(page[72])))
      return false;
  }
  return true;
}

void Tvl_Part::assignGenName(const ReservedWordList& reserved) {
  if (isUserPart()) {
    const AString& source = tvlName();
    // A source name that the steps below would keep as it is: it is kept
    // without cutting, converting and comparing copies of it.
    if (!env.isDBCSEnvironment() && source != kFillerMark && !source.str().starts_with("QYW-")) {
      const bool file = genNamePrefix() == "QYWF";
      if ((file || source.str().starts_with("QYW")) &&
          isOwnCobolForm(source.str(), static_cast<size_t>(std::max<int32_t>(maxGenNameLength(), 0))))
        return;
    }
    AString name;
    if (source == kFillerMark) {
      name = makeFillerName();
      isFiller = 1;
    } else if (!mayKeepSourceName(source)) {
      name = makeUniqueName(reserved);
    } else {
      name = makeCobolNameChars(truncateName(source));
      bool keep = !name.str().starts_with("QYW-") && (name.str().starts_with("QYW") || genNamePrefix() == "QYWF");
      if (!keep) name = makeUniqueName(reserved);
    }
    if (!(name == source)) {
      setGenName(name);
      if (!source.empty() && !isFiller) setAliased(1);
    }
  }
  if (genName().includesDBCS()) setGenName(insertSOSI(genName()));
}

// Whether the COBOL form of the source name may be kept: it must begin with
// "QYW" (or the part be a file). Cutting the name and replacing characters only
// put "Y", "-" or double-byte characters in, so a single-byte name that does
// not begin with "Q" can never qualify, and is not worked out in vain.
bool Tvl_Part::mayKeepSourceName(const AString& source) const {
  if (source.includesDBCS() || (!source.empty() && source.str()[0] == 'Q')) return true;
  return genNamePrefix() == "QYWF";
}

AString Tvl_Part::makeUniqueName(const ReservedWordList& reserved) const {
  const AString prefix = genNamePrefix() + "-";
  AString name;
  do {
    name = prefix + AString(static_cast<int>(nextGenNameNumber()));
  } while (!isNameFree(name, reserved));
  return name;
}

ABoolean Tvl_Part::isNameFree(const AString& name, const ReservedWordList& reserved) {
  indexNewParts();
  ModelState& m = modelState();
  const uint64_t hash = nameHash(name.str());
  if (name.includesDBCS() ? m.partsByGenName.first(insertSOSI(name).str()) : m.partsByGenName.first(name.str(), hash))
    return 0;
  if (m.partsBySource.find(name.str(), hash)) return 0;
  if (m.aliasableBySource.find(name.str(), hash)) return 0;
  return reserved.contains(name) ? 0 : 1;
}

ABoolean Tvl_Part::isGlobalNameTaken(const AString& name) { return isGlobalNameTaken(name, nameHash(name.str())); }

ABoolean Tvl_Part::isGlobalNameTaken(const AString& name, uint64_t hash) {
  indexNewParts();
  ModelState& m = modelState();
  Tvl_Part* const first = m.partsByGenName.first(name.str(), hash);
  for (Tvl_Part* part = first; part; part = m.partsByGenName.next(part)) {
    if (part->scope() != 0) continue;
    // Not taken when a global item has the name: every part of the name is in its chain.
    for (Tvl_Part* other = first; other; other = m.partsByGenName.next(other))
      if (other->isGlobalItem) return 0;
    return 1;
  }
  return Tvl_AliasableObject::find(name, hash) ? 1 : 0;
}

AString Tvl_Part::makeFillerName() {
  return AString(kFillerBase) + "-" + AString(static_cast<int>(++modelState().fillerCounter));
}

AString Tvl_Part::truncateName(const AString& name) const {
  size_t max = static_cast<size_t>(std::max<int32_t>(maxGenNameLength(), 0));
  bool dbcs = name.includesDBCS();
  if (dbcs) max = max >= 2 ? max - 2 : 0;
  if (name.length() <= max) return name;
  if (max == 0) return AString();
  // What the byte at position max is: walk whole characters up to it.
  size_t pos = 1;
  bool lead = false, second = false;
  // pos always stands at the start of a character, so a character begins
  // double-byte where its first byte is a lead byte.
  while (pos <= max) {
    if (AString::isLeadByte(static_cast<unsigned char>(name.str()[pos - 1])) && pos < name.length()) {
      if (pos == max) lead = true;
      if (pos + 1 == max) second = true;
      pos += 2;
    } else {
      ++pos;
    }
  }
  if (!lead && !second) return name.subString(1, max);
  AString kept = name.subString(1, lead ? max - 1 : max);
  bool allWard = kept.length() >= 2;
  for (size_t p = 1; p + 1 <= kept.length(); p += 2) {
    unsigned char t[2];
    toTarget(kept, p, t);
    if (t[0] != kHostWard) {
      allWard = false;
      break;
    }
  }
  if (allWard) {
    // One character outside the single-byte ward keeps the name double-byte.
    kept.at(kept.length() - 1) = static_cast<char>(0x81);
    kept.at(kept.length()) = static_cast<char>(0x60);
  }
  return kept;
}

AString makeCobolNameChars(const AString& name) {
  std::string out = name.str();
  const size_t len = out.size();
  const unsigned char* page = taskSet.control ? taskSet.control->nlsSettings : nullptr;
  // Outside a double-byte environment no byte leads a character: every part
  // name of the run passes here, most of them without asking for each byte.
  const bool dbcsEnvironment = env.isDBCSEnvironment();
  size_t pos = 1;
  while (pos <= len) {  // at the start of a character, as in truncateName
    if (dbcsEnvironment && AString::isLeadByte(static_cast<unsigned char>(name.str()[pos - 1])) && pos < len) {
      unsigned char t[2];
      toTarget(name, pos, t);
      bool edge = pos == 1 || pos + 1 == len;
      bool bad = t[0] == kHostWard && (t[1] == 0x5B || t[1] == 0x6D || t[1] == 0x7B || t[1] == 0x7C ||
                                       t[1] == 0xE0 || (t[1] == 0x60 && edge));
      if (bad) putDbcs(out, pos, edge ? env.DbcsY() : env.DbcsDash());
      pos += 2;
      continue;
    }
    char c = out[pos - 1];
    bool edge = pos == 1 || pos == len;
    bool forbidden = c != 0 && page && (c == static_cast<char>(page[70]) || c == static_cast<char>(page[71]) ||
                                        c == static_cast<char>(page[72]));
    if (c == '_' || forbidden || (c == '-' && pos == len)) out[pos - 1] = edge ? 'Y' : '-';
    ++pos;
  }
  return AString(std::move(out));
}
