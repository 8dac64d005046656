// FILE-CONTROL and I-O-CONTROL entries, the FILE SECTION with the record areas
// of files read and written with COBOL statements, and the file information
// blocks of dynamically allocated files.
#include <cstdlib>
#include <string>

#include "cobolwriter.h"
#include "codegen.h"
#include "gennames.h"
#include "items.h"
#include "module.h"
#include "records.h"
#include "taskset.h"

// Turns the model's file list into COBOL text, written to three output slots: SELECT entries and
// I-O-CONTROL, file descriptions, and file information blocks. Three Task_GenAppl methods are the
// entry points, and each walks the same list in the same order with its own test for which files
// take part. The SELECT and the file description agree only by spelling: both build QYWFILE-,
// QYWBUF- and the key group names from genName, so a change of name on one side must be made on
// the other. Target system and COBOL dialect are read from taskSet during the call, and nothing is
// kept between calls.
extern ModuleSlot modYRBRCSEL, modYRBRCFDF, modYRBRCFIB;

namespace {

// fileio.h declares the same three target numbers and is not included here, so a changed number
// has to be changed in both places.
constexpr int kYULBATCH = 7, kQL5TOVA = 5, kKS700 = 11;
constexpr uint8_t kKsds = 0, kEsds = 2;

using std::string;

// Both genFileControl and genFileSection filter by this test, so a file gets a SELECT and an FD
// together or neither; COBOL rejects one without the other.
bool cobolFile(const Tvl_File& f) { return f.isTypeCOBOLIO() && f.tvlName() != "QYWPRINT" && f.useFlag(); }
bool ks700() { return taskSet.targSys() == kKS700; }
bool cobolOption2() { return taskSet.cobolType() == cobol_MF; }
// Kind 12, and kind 3 of any organisation but KSDS and ESDS, are relative.
uint8_t organisationOf(const Tvl_File& f) {
  // Callers can rely on three answers only: 0, 2 or 1. A stored organisation of 7, for instance,
  // comes back as 1 and is written as relative.
  if (f.organisation == kKsds || f.organisation == kEsds) return f.organisation;
  return 1;
}

// The name an indexed or relative file is assigned by. A reserved word is
// read by the compiler as the word, so a file named by one is assigned by the
// literal of its name, which binds the same run-time name.
string assignedName(const string& name) {
  return ReservedWordList::ofFile(taskSet.reservedWordsFileName).contains(name) ? "\"" + name + "\"" : name;
}

// The order of the model's list becomes the order of the generated entries. Elements are
// dereferenced directly, so the list must hold no null pointer.
template <class F>
void eachFile(F body) {
  for (auto* n = seqFirst<Tvl_File*>(modelState().files); n; n = n->nextNode()) body(*n->element);
}

// ---- file control ----

void alternateKeys(Module& m, const Tvl_File& f, const string& name) {
  for (auto* n = seqFirst<FileKey*>(f.keys); n; n = n->nextNode()) {
    // Keys numbered 0 or below are passed over because the caller has already named the primary
    // key in RECORD KEY; fileDescription skips the same ones.
    if (n->element->number <= 0) continue;
    cobol::line(m, 40, 12, "ALTERNATE RECORD KEY IS");
    // The name must equal the group that keyArea declares for this key, suffix plus "G".
    cobol::line(m, 41, 15, AString("QYWBUF-" + name + "-" + n->element->cobolSuffix().str() + "G"));
    cobol::line(m, 42, 15, "WITH DUPLICATES");
  }
}

// Closes the SELECT entry: the full stop stands on the last line written here, so no clause may
// follow the call. Only an ESDS file on kQL5TOVA without cobol_MF gets the single status field;
// all other callers' files name a second one.
void statusTail(Module& m, const Tvl_File& f, const string& name) {
  if (organisationOf(f) == kEsds && !cobolOption2() && taskSet.targSys() == kQL5TOVA) {
    cobol::line(m, 50, 13, AString("FILE STATUS IS QYWFILEX-" + name + "-RC."));
    return;
  }
  cobol::line(m, 51, 13, AString("FILE STATUS IS QYWFILEX-" + name + "-RC"));
  cobol::line(m, 52, 28, AString("QYWFILEX-" + name + "-TOLK-STATUS."));
}

// Handles kind 10, then kind 3, and treats whatever is left as dynamically allocated. Each path
// must write exactly one full stop, at its very end, since that ends the entry.
void selectEntry(const Tvl_File& f) {
  Module& m = modYRBRCSEL;
  const string name = f.genName().str();
  const uint8_t org = organisationOf(f);
  auto l = [&](unsigned long site, const string& text) { cobol::line(m, site, 13, AString(text)); };
  const bool k700 = ks700();
  // OPTIONAL lets a program open a file that is not there and learn of it from the status. A kind
  // 3 file ABC gives "SELECT OPTIONAL QYWFILE-ABC", except on KS700, and kind 10 gives "SELECT
  // QYWFILE-ABC".
  const bool optional = !k700 && !(f.fileKind == 10);
  cobol::line(m, 10, 11, AString(string(optional ? "SELECT OPTIONAL QYWFILE-" : "SELECT QYWFILE-") + name));
  // The text already carries the full stop, so it can only be the last line of an entry.
  const string k700Status = "FILE STATUS IS QYWFILE-" + name + "-RC.";
  const string dynamicAssign = cobolOption2() ? "ASSIGN TO DYNAMIC QYWFILE-" + name + "-QYWDEST-FLD"
                                              : "ASSIGN USING QYWFILE-" + name + "-QYWDEST-FLD";
  const bool lock = f.updateFlag() && cobolOption2();
  // Kind 10 is written as sequential whatever organisation the file holds. With logical unit text
  // 010 and name ABC, the kYULBATCH form is "ASSIGN TO SYS010-S-ABC".
  if (f.fileKind == 10) {
    if (k700) l(12, "ASSIGN TO DATABASE-" + f.systemName.str());
    else if (taskSet.targSys() == kYULBATCH) l(13, "ASSIGN TO SYS" + f.logicalUnit().str() + "-S-" + name);
    else l(14, "ASSIGN TO S-" + name);
    l(15, "ORGANIZATION IS SEQUENTIAL");
    l(16, k700 ? k700Status : "FILE STATUS IS QYWFILEX-" + name + "-RC.");
    return;
  }
  if (f.fileKind == 3) {
    l(20, k700            ? "ASSIGN TO DATABASE-" + f.systemName.str()
          : org == kEsds ? "ASSIGN TO AS-" + name
                         : "ASSIGN TO " + assignedName(name));
    if (org == kEsds) {
      l(21, "ORGANIZATION IS SEQUENTIAL");
    } else {
      l(22, org == kKsds ? "ORGANIZATION IS INDEXED" : "ORGANIZATION IS RELATIVE");
      // DYNAMIC access allows keyed and sequential reads through the same open file; SEQUENTIAL or
      // RANDOM would each rule out one of them.
      l(23, "ACCESS MODE IS DYNAMIC");
      if (org == kKsds) {
        l(24, "RECORD KEY IS QYWBUF-" + name + "-KEYG");
        if (k700 && f.duplicateKeyValue() != 0) cobol::line(m, 25, 20, "WITH DUPLICATES");
        // KS700 entries name no alternate keys, though fileDescription still lays out their areas.
        if (!k700) alternateKeys(m, f, name);
      } else {
        l(26, "RELATIVE KEY IS " + string(k700 ? "QYWFILE-" : "QYWFILEX-") + name + "-REL-KEY");
      }
    }
    if (k700) l(27, k700Status);
    else statusTail(m, f, name);
    return;
  }
  // Kind 12: dynamically allocated.
  l(30, dynamicAssign);
  if (org == kEsds) {
    l(31, "ORGANIZATION IS SEQUENTIAL");
    if (lock) l(32, "LOCK MODE IS EXCLUSIVE");
  } else {
    l(33, org == kKsds ? "ORGANIZATION IS INDEXED" : "ORGANIZATION IS RELATIVE");
    l(34, "ACCESS MODE IS DYNAMIC");
    if (lock) l(35, "LOCK MODE IS EXCLUSIVE");
    if (org == kKsds) {
      l(36, "RECORD KEY IS QYWBUF-" + name + "-KEYG");
      alternateKeys(m, f, name);
    } else {
      l(37, "RELATIVE KEY IS QYWFILEX-" + name + (cobolOption2() ? "-REL-KEY" : "-REL-KEY-EXT"));
    }
  }
  statusTail(m, f, name);
}

// ---- file section ----

bool decimalText(const string& s) {
  // Signs, blanks and the empty string all fail, so strtoul later sees nothing but digits.
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

void blockContains(Module& m, const Tvl_File& f) {
  const string unit = f.blockUnit().str().rfind("REC", 0) == 0 ? "RECORDS" : "CHARACTERS";
  const string low = f.minBlockSize().str(), high = f.maxBlockSize().str();
  // Without a decimal minimum the description names no blocking: the file
  // takes the system's blocking, as on the other targets.
  if (!decimalText(low)) {
    cobol::line(m, 31, 11, "BLOCK CONTAINS 0 RECORDS");
    return;
  }
  // The bounds are compared as numbers, so "0100" and "100" count as equal. Low 100 and high 800
  // give "BLOCK CONTAINS 100 TO 800"; an empty or equal high leaves just "BLOCK CONTAINS 100".
  const bool range =
      decimalText(high) && std::strtoul(low.c_str(), nullptr, 10) != std::strtoul(high.c_str(), nullptr, 10);
  cobol::line(m, 30, 11, AString("BLOCK CONTAINS " + low + (range ? " TO " + high : string()) + " " + unit));
}

// Lays one key over the full record as filler, key, filler. With maxRecordSize 80, offset 10 and
// length 8 the parts are X(10), the key and X(62). The sum holds only if the key item's picture
// and usage occupy k.length() bytes.
void keyArea(Module& m, const FileKey& k, const Tvl_File& f, const string& name) {
  const string suffix = k.cobolSuffix().str();
  // A key at offset 0 gets no leading filler, because PIC X(0) is not valid COBOL.
  if (k.offset() != 0)
    cobol::dataLine(m, 50, 13, "05  FILLER   ", AString("PIC X(" + std::to_string(k.offset()) + ")."));
  // The extra group level gives RECORD KEY an alphanumeric name for the key, whatever picture the
  // item below it has.
  cobol::line(m, 51, 13, AString("05  QYWBUF-" + name + "-" + suffix + "G."));
  AString clause(k.keyItem ? k.keyItem->genPicClause(1).str() + " " + k.keyItem->genUsageClause().str()
                           : "PIC X(" + std::to_string(k.length()) + ")");
  clause.strip(" \t");
  cobol::dataLine(m, 52, 15, AString("10  QYWBUF-" + name + "-" + suffix + " "), AString(clause.str() + "."));
  // The casts keep the subtraction signed: a key that ends with the record gives 0, one reaching
  // beyond gives a negative number, and neither writes a filler.
  const long rest = static_cast<long>(f.maxRecordSize) - static_cast<long>(k.offset()) - static_cast<long>(k.length());
  if (rest > 0) cobol::dataLine(m, 53, 13, "05  FILLER  ", AString("PIC X(" + std::to_string(rest) + ")."));
}

void fileDescription(const Tvl_File& f) {
  Module& m = modYRBRCFDF;
  const string name = f.genName().str();
  const bool k700 = ks700();
  // EXTERNAL makes the programs of a run unit share one file connector and record area.
  cobol::line(m, 10, 7, AString("FD  QYWFILE-" + name + (k700 ? "" : " EXTERNAL")));
  const char* format = f.variableLengthFlag() ? "V" : "F";
  if (f.variableLengthFlag()) {
    cobol::line(m, 20, 11, "RECORD IS VARYING IN SIZE");
    cobol::line(m, 21, 13,
                AString("FROM " + std::to_string(f.keyExtent) + " TO " + std::to_string(f.maxRecordSize)));
    // COBOL stores the record's length in this field after a READ and takes the length from it for
    // a WRITE.
    cobol::line(m, 22, 13, AString("DEPENDING ON QYWFILEX-" + name + "-LL"));
  } else {
    cobol::line(m, 23, 11, AString("RECORD CONTAINS " + std::to_string(f.maxRecordSize) + " CHARACTERS"));
  }
  if (f.fileKind == 10 && organisationOf(f) == kEsds) {
    if (k700) {
      cobol::line(m, 24, 11, "BLOCK CONTAINS 0 RECORDS");
    } else {
      cobol::line(m, 25, 11, AString(string("RECORDING MODE ") + format));
      if (taskSet.targSys() == kYULBATCH) blockContains(m, f);
      else cobol::line(m, 26, 11, "BLOCK CONTAINS 0 RECORDS");
    }
  }
  if (taskSet.targSys() == kYULBATCH && f.fileKind == 10 && f.labelValue() == 0)
    cobol::line(m, 27, 11, "LABEL RECORDS ARE OMITTED");
  // This line ends the FD, so the optional clauses before it must stay without a full stop.
  cobol::line(m, 28, 11, AString("DATA RECORD IS QYWBUF-" + name + "."));
  if (organisationOf(f) == kKsds) {
    cobol::line(m, 40, 7, AString("01  QYWBUF-" + name + "."));
    cobol::line(m, 41, 11, AString("02  QYWBUF-" + name + "-AREA."));
    // Relies on pPrimaryKey answering a key for a KSDS file.
    keyArea(m, *f.pPrimaryKey(), f, name);
    for (auto* n = seqFirst<FileKey*>(f.keys); n; n = n->nextNode()) {
      if (n->element->number <= 0) continue;
      // Each alternate key redefines the same bytes, so keys may overlap. The redefinitions must
      // directly follow the area, with no new storage between them.
      cobol::line(m, 42, 11, AString("02  FILLER REDEFINES QYWBUF-" + name + "-AREA."));
      keyArea(m, *n->element, f, name);
    }
  } else {
    cobol::dataLine(m, 43, 7, AString("01  QYWBUF-" + name + " "),
                    AString("PIC X(" + std::to_string(f.maxRecordSize) + ")."));
  }
}

// ---- file information blocks ----

void fileInformationBlock(const Tvl_File& f) {
  Module& m = modYRBRCFIB;
  const string p = "QYWFILEI-" + f.genName().str();
  gen.CommentSeparator(m, 10);
  gen.Comment(m, 11, 362) << f.genName();
  gen.endLine();
  gen.CommentSeparator(m, 12);
  cobol::line(m, 13, 7, AString("01  " + p + "-CONTROL SYNC."));
  // The only field name here without the file's name, so a program with several blocks must
  // qualify it by its 01 level.
  cobol::dataLine(m, 14, 11, AString("03  QYWFIB-ID" + string(15, ' ')), "PIC X(8).");
  cobol::dataLine(m, 15, 11, AString("03  " + p + "-PROGRAM "), "PIC X(8).");
  cobol::dataLine(m, 16, 11, AString("03  " + p + "-OPEN-STATUS "), "PIC X(2).");
  // True for the four open states; "C", tested by the CLOSED condition below, is left out.
  cobol::dataLine(m, 17, 13, AString("88  " + p + "-OPEN "), "VALUES ARE");
  cobol::line(m, 18, 39, "\"I\" \"IO\" \"O\" \"EX\".");
  const struct {
    const char* suffix;
    const char* value;
  } conditions[] = {{"-INPUT ", "I"}, {"-I-O   ", "IO"}, {"-OUTPUT ", "O"}, {"-EXTEND ", "EX"}, {"-CLOSED ", "C"}};
  for (const auto& c : conditions)
    cobol::dataLine(m, 19, 13, AString("88  " + p + c.suffix), AString(string("VALUE \"") + c.value + "\"."));
  cobol::line(m, 20, 11, AString("03  " + p + "-OPEN-ID"));
  cobol::dataLine(m, 21, 39, AString(), AString("PIC S9(9) " + taskSet.strComp.str() + "."));
  cobol::line(m, 22, 11, AString("03  " + p + "-XCB-PTR"));
  cobol::dataLine(m, 23, 30, AString(), "USAGE IS POINTER.");
  cobol::line(m, 24, 11, AString("03  " + p + "-FIB-PTR"));
  cobol::dataLine(m, 25, 30, AString(), "USAGE IS POINTER.");
}

}  // namespace

void Task_GenAppl::genFileControl() {
  bool first = true;
  eachFile([&](const Tvl_File& f) {
    if (!cobolFile(f)) return;
    if (first) cobol::line(modYRBRCSEL, 5, 9, "FILE-CONTROL.");
    first = false;
    selectEntry(f);
  });
  if (!ks700()) return;
  // The last file under commitment control ends the paragraph.
  const Tvl_File* last = nullptr;
  // A pass of its own, because the full stop belongs to the last entry and the list does not show
  // in advance which that is. If A and C of A, B, C qualify, the lines end "QYWFILE-A," and
  // "QYWFILE-C.".
  eachFile([&](const Tvl_File& f) {
    if (f.commitmentControlValue() != 0) last = &f;
  });
  bool head = true;
  eachFile([&](const Tvl_File& f) {
    if (f.commitmentControlValue() == 0) return;
    if (head) {
      cobol::blankLine(modYRBRCSEL, 60);
      cobol::line(modYRBRCSEL, 61, 9, "I-O-CONTROL.");
      head = false;
    }
    cobol::line(modYRBRCSEL, 62, 11,
                AString("COMMITMENT CONTROL FOR QYWFILE-" + f.genName().str() + (&f == last ? "." : ",")));
  });
}

void Task_GenAppl::genFileSection() {
  bool first = true;
  eachFile([&](const Tvl_File& f) {
    if (!cobolFile(f)) return;
    if (first) cobol::line(modYRBRCFDF, 5, 7, "FILE SECTION.");
    first = false;
    fileDescription(f);
  });
}

// Selects by dynamic allocation alone, without the cobolFile test, and writes no section header.
void Task_GenAppl::genAllFIBs() {
  eachFile([](const Tvl_File& f) {
    if (f.isTypeDynAlloc()) fileInformationBlock(f);
  });
}
