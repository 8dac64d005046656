// The model's files against sequences of process options worked out by hand:
// each step names an option, the record's image before it, and the status
// code and image it leaves.
#include "files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mn = testkit::meaning;

namespace {

const char kExchange[] =
    ":QYWE 440\n"
    ":RECORD NAME=SREC ORG=SERIAL FILENAME=SERF\n"
    ":RECDITEM NAME=S-TEXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=6\n"
    ":ERECORD.\n"
    ":RECORD NAME=KREC ORG=INDEXED FILENAME=KEYF KEY=K-NO\n"
    ":RECDITEM NAME=K-NO LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":RECDITEM NAME=K-NAME LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=6\n"
    ":ERECORD.\n"
    ":RECORD NAME=RREC ORG=RELATIVE FILENAME=RELF KEY=R-NO\n"
    ":RECDITEM NAME=R-NO LEVEL=03 USAGE=NONSHARED TYPE=BIN BYTES=4\n"
    ":RECDITEM NAME=R-TEXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=6\n"
    ":ERECORD.\n"
    ":RECORD NAME=XREC ORG=SERIAL FILENAME=EXTF\n"
    ":RECDITEM NAME=X-TEXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=6\n"
    ":ERECORD.\n"
    ":FUNC NAME=X-SCAN OPTION=SCAN OBJECT=XREC ERRRTN=QYWRTN\n:EFUNC.\n"
    ":FUNC NAME=X-ADD OPTION=ADD OBJECT=XREC ERRRTN=QYWRTN\n:EFUNC.\n"
    ":FUNC NAME=S-SCAN OPTION=SCAN OBJECT=SREC ERRRTN=QYWRTN\n:EFUNC.\n"
    ":FUNC NAME=S-ADD OPTION=ADD OBJECT=SREC ERRRTN=QYWRTN\n:EFUNC.\n"
    ":FUNC NAME=K-ADD OPTION=ADD OBJECT=KREC\n:EFUNC.\n"
    ":FUNC NAME=K-INQ OPTION=INQUIRY OBJECT=KREC\n:EFUNC.\n"
    ":FUNC NAME=K-UPD OPTION=UPDATE OBJECT=KREC\n:EFUNC.\n"
    ":FUNC NAME=K-SCAN OPTION=SCAN OBJECT=KREC\n:EFUNC.\n"
    ":FUNC NAME=R-ADD OPTION=ADD OBJECT=RREC\n:EFUNC.\n"
    ":FUNC NAME=R-SCAN OPTION=SCAN OBJECT=RREC\n:EFUNC.\n";
const char kControl[] =
    "targSys = 4\nfileDescriptions\n  - fileName = SERF\n    kind = 10\n"
    "  - fileName = KEYF\n    kind = 3\n  - fileName = RELF\n    kind = 3\n"
    "  - fileName = EXTF\n    kind = 3\n";

// The same files reached through the run-time services: the serial ones of
// kind 13 (SERF) and 17 (EXTF), the keyed ones of kind 17.
const char kServiceControl[] =
    "targSys = 4\nfileDescriptions\n  - fileName = SERF\n    kind = 13\n"
    "  - fileName = KEYF\n    kind = 17\n  - fileName = RELF\n    kind = 17\n"
    "  - fileName = EXTF\n    kind = 17\n";

mn::Parts parts(const char* control = kControl) {
  mn::Parts p;
  std::string error;
  EXPECT_TRUE(mn::readParts(kExchange, control, p, error)) << error;
  return p;
}

std::string pad(std::string s, size_t n) {
  s.resize(n, ' ');
  return s;
}
// A KREC image: key and name.
std::string k(const std::string& key, const std::string& name = "") { return pad(key, 4) + pad(name, 6); }
// An RREC image: the record number as a 4-byte binary number, the text.
std::string r(int32_t n, const std::string& text = "") {
  const uint32_t u = static_cast<uint32_t>(n);
  std::string s;
  for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((u >> shift) & 0xFF);
  return s + pad(text, 6);
}

// One option: the record's image going in ("" keeps the image the step
// before left), the status code and the image coming out.
struct Step {
  const char* option;
  std::string in;
  int code;
  std::string out;
  bool uncompared = false;  // a statement the runs' compiler carries out wrongly
};
struct Sequence {
  const char* what;
  const char* record;
  std::string input;  // the file before the run ("-" none)
  std::vector<Step> steps;
  std::string contents;  // the file at the end ("-" none)
  int target = 4;
};

void runSequences(const std::vector<Sequence>& sequences, const char* control = kControl) {
  const mn::Parts p = parts(control);
  for (const Sequence& s : sequences) {
    SCOPED_TRACE(s.what);
    const mn::Record& record = p.records.at(s.record);
    std::map<std::string, std::string> inputs;
    if (s.input != "-") inputs[record.fileName] = s.input;
    mn::Files files(p, inputs, s.target);
    std::string image(record.length, ' ');
    for (size_t i = 0; i < s.steps.size(); ++i) {
      const Step& step = s.steps[i];
      SCOPED_TRACE("step " + std::to_string(i + 1) + ": " + step.option);
      if (!step.in.empty()) image = step.in;
      // SET record SCAN: no request, nothing to check.
      if (std::string(step.option) == "SETSCAN") {
        files.setScan(record);
        continue;
      }
      const mn::IoOutcome o = files.perform(step.option, record, image);
      EXPECT_EQ(!o.uncompared.empty(), step.uncompared) << o.uncompared;
      if (step.uncompared) continue;
      EXPECT_EQ(o.code, step.code) << o.why;
      EXPECT_EQ(o.error, step.code != 0);
      EXPECT_FALSE(o.endsRun) << o.why;
      EXPECT_EQ(image, step.out);
      EXPECT_EQ(files.states(record), o.states);
    }
    const auto c = files.contents();
    if (s.contents == "-")
      EXPECT_EQ(c.count(record.fileName), 0u);
    else
      EXPECT_EQ(c.at(record.fileName), s.contents);
  }
}

// A serial file is read from its start; an ADD to a file that was read opens
// it for output anew (a file of kind 10 starts empty then), and a SCAN after
// an ADD reads it again from its first record.
TEST(MeaningFiles, SerialFiles) {
  runSequences({
      {"reads to the end, then past it",
       "SREC",
       "FIRST SECOND",
       {{"SCAN", "", 0, "FIRST "}, {"SCAN", "", 0, "SECOND"}, {"SCAN", "", 3, "SECOND"}, {"SCAN", "", -46, "SECOND"}},
       "FIRST SECOND"},
      {"an ADD after a SCAN writes the file anew, a SCAN after it reads what was added",
       "SREC",
       "FIRST SECOND",
       {{"SCAN", "", 0, "FIRST "},
        {"ADD", "NEW", 0, "NEW   "},
        {"ADD", "MORE", 0, "MORE  "},
        {"SCAN", "", 0, "NEW   "},
        {"SCAN", "", 0, "MORE  "},
        {"SCAN", "", 3, "MORE  "}},
       "NEW   MORE  "},
      {"a file that is not there cannot be read", "SREC", "-", {{"SCAN", "ABC", -35, "ABC   "}}, "-"},
      {"a short last record fails its read as a record of the wrong format",
       "SREC",
       "FIRST SEC",
       {{"SCAN", "", 0, "FIRST "}, {"SCAN", "", -8, "SEC   "}, {"SCAN", "", 3, "SEC   "}},
       "FIRST SEC"},
      {"only added to: written from the start", "SREC", "OLD   ", {{"ADD", "NEW", 0, "NEW   "}}, "NEW   "},
      // A file of another kind is extended: what is added follows its last
      // byte, a short last record's too, and a read takes the records as
      // the bytes then lie.
      {"an ADD extends a file of kind 3 after the short last record",
       "XREC",
       "FIRST SEC",
       {{"SCAN", "", 0, "FIRST "},
        {"SCAN", "", -8, "SEC   "},
        {"ADD", "NEW", 0, "NEW   "},
        {"ADD", "MORE", 0, "MORE  "},
        {"SCAN", "", 0, "FIRST "},
        {"SCAN", "", 0, "SECNEW"},
        {"SCAN", "", 0, "   MOR"},
        {"SCAN", "", -8, "E     "},
        {"SCAN", "", 3, "E     "}},
       "FIRST SECNEW   MORE  "},
  });
}

// Keyed reads find the key or leave the image as it was; a SCAN goes on after
// the record read last, or after the key added last; duplicates are refused.
TEST(MeaningFiles, IndexedFiles) {
  const std::string two = k("C002", "BERT") + k("C004", "DORA");
  runSequences({
      {"inquiries found and not found",
       "KREC",
       two,
       {{"INQUIRY", k("C002"), 0, k("C002", "BERT")},
        {"INQUIRY", k("C003", "X"), 4, k("C003", "X")},
        {"INQUIRY", k("C004"), 0, k("C004", "DORA")}},
       two},
      {"a scan from the start to the end and past it",
       "KREC",
       two,
       {{"SCAN", "", 0, k("C002", "BERT")},
        {"SCAN", "", 0, k("C004", "DORA")},
        {"SCAN", "", 3, k("C004", "DORA")},
        {"SCAN", "", -46, k("C004", "DORA")}},
       two},
      {"a scan after an inquiry reads the record after the one found",
       "KREC",
       two,
       {{"INQUIRY", k("C002"), 0, k("C002", "BERT")}, {"SCAN", "", 0, k("C004", "DORA")}},
       two},
      // A failed read moves no position: the scans go on from where the
      // file stood before it, wherever the key looked for would stand.
      {"a failed inquiry before any read leaves the scan at the first record",
       "KREC",
       two,
       {{"INQUIRY", k("C003"), 4, k("C003")}, {"SCAN", "", 0, k("C002", "BERT")}, {"SCAN", "", 0, k("C004", "DORA")}},
       two},
      {"a failed inquiry of a key before the record read last leaves the scan after that record",
       "KREC",
       two,
       {{"INQUIRY", k("C002"), 0, k("C002", "BERT")},
        {"INQUIRY", k("C001"), 4, k("C001")},
        {"SCAN", "", 0, k("C004", "DORA")},
        {"SCAN", "", 3, k("C004", "DORA")}},
       two},
      {"a failed inquiry after the end leaves no next record",
       "KREC",
       two,
       {{"INQUIRY", k("C004"), 0, k("C004", "DORA")},
        {"SCAN", "", 3, k("C004", "DORA")},
        {"INQUIRY", k("C001"), 4, k("C001")},
        {"SCAN", "", -46, k("C001")}},
       two},
      {"a scan after an add starts after the key added",
       "KREC",
       two,
       {{"ADD", k("C003", "CARL"), 0, k("C003", "CARL")},
        {"SCAN", "", 0, k("C004", "DORA")},
        {"ADD", k("C002", "AGAIN"), 5, k("C002", "AGAIN")},
        {"ADD", k("C005", "EVA"), 0, k("C005", "EVA")},
        {"SCAN", "", 3, k("C005", "EVA")}},
       two.substr(0, 10) + k("C003", "CARL") + two.substr(10) + k("C005", "EVA")},
      // A refused ADD goes on past its key as well; SET SCAN, when no other
      // request came between, starts at the key the record holds at the
      // SCAN, after an ADD too; another request ends it.
      {"scans after refused adds and after set scans",
       "KREC",
       two,
       {{"ADD", k("C002", "AGAIN"), 5, k("C002", "AGAIN")},
        {"SCAN", "", 0, k("C004", "DORA")},
        {"ADD", k("C004", "AGAIN"), 5, k("C004", "AGAIN")},
        {"SCAN", "", 3, k("C004", "AGAIN")},
        {"SCAN", "", -46, k("C004", "AGAIN")},
        {"ADD", k("C003", "CARL"), 0, k("C003", "CARL")},
        {"SETSCAN", "", 0, ""},
        {"SCAN", k("C001"), 0, k("C002", "BERT")},
        {"SCAN", "", 0, k("C003", "CARL")},
        {"SETSCAN", "", 0, ""},
        {"SCAN", k("C003"), 0, k("C003", "CARL")},
        {"SETSCAN", "", 0, ""},
        {"INQUIRY", k("C002"), 0, k("C002", "BERT")},
        {"SCAN", k("C001"), 0, k("C003", "CARL")},
        {"SETSCAN", "", 0, ""},
        {"SCAN", k("C005"), 3, k("C005")},
        {"SCAN", "", -46, k("C005")}},
       two.substr(0, 10) + k("C003", "CARL") + two.substr(10)},
      {"update, then replace and delete by the key read",
       "KREC",
       two,
       {{"UPDATE", k("C002"), 0, k("C002", "BERT")},
        {"REPLACE", k("C002", "BERTA"), 0, k("C002", "BERTA")},
        {"UPDATE", k("C004"), 0, k("C004", "DORA")},
        {"DELETE", "", 0, k("C004", "DORA")},
        {"INQUIRY", k("C004"), 4, k("C004")}},
       k("C002", "BERTA")},
      {"a delete after a failed read deletes the key looked for, not found",
       "KREC",
       two,
       {{"INQUIRY", k("C009"), 4, k("C009")}, {"DELETE", k("C002"), 4, k("C002")}},
       two},
      {"a delete removes the record read last, not the one the key item names by then",
       "KREC",
       two,
       {{"UPDATE", k("C002"), 0, k("C002", "BERT")}, {"DELETE", k("C004"), 0, k("C004")}},
       k("C004", "DORA")},
      {"a delete after an add removes the record added",
       "KREC",
       two,
       {{"UPDATE", k("C002"), 0, k("C002", "BERT")},
        {"ADD", k("C003", "CARL"), 0, k("C003", "CARL")},
        {"DELETE", k("C002"), 0, k("C002")}},
       two},
      // The runs' compiler stands at the open on the first record the
      // file held: a record added before it since is not read first, so
      // such a scan is not compared; one added after it, or to a file that
      // held none, is read in its place.
      {"a scan from the start after an add before the first record is uncompared",
       "KREC",
       two,
       {{"ADD", k("C001", "ANNA"), 0, k("C001", "ANNA")},
        {"INQUIRY", k("C009"), 4, k("C009")},
        {"SCAN", "", 0, k(""), true}},
       k("C001", "ANNA") + two},
      {"a scan from the start after an add after the first record reads the first record",
       "KREC",
       two,
       {{"ADD", k("C003", "CARL"), 0, k("C003", "CARL")},
        {"INQUIRY", k("C009"), 4, k("C009")},
        {"SCAN", "", 0, k("C002", "BERT")},
        {"SCAN", "", 0, k("C003", "CARL")}},
       two.substr(0, 10) + k("C003", "CARL") + two.substr(10)},
      {"a scan from the start of a file that held nothing reads what was added",
       "KREC",
       "",
       {{"ADD", k("C003", "CARL"), 0, k("C003", "CARL")},
        {"ADD", k("C001", "ANNA"), 0, k("C001", "ANNA")},
        {"INQUIRY", k("C009"), 4, k("C009")},
        {"SCAN", "", 0, k("C001", "ANNA")}},
       k("C001", "ANNA") + k("C003", "CARL")},
      {"a file that is not there is made by its first write",
       "KREC",
       "-",
       {{"SCAN", "", 3, k("")}, {"ADD", k("C001", "ANNA"), 0, k("C001", "ANNA")}},
       k("C001", "ANNA")},
      {"scans back from the end, and back after a scan",
       "KREC",
       k("C001", "A") + two,
       {{"SCANBACK", "", 0, k("C004", "DORA")},
        {"SCANBACK", "", 0, k("C002", "BERT")},
        {"SCANBACK", "", 0, k("C001", "A")},
        {"SCANBACK", "", 3, k("C001", "A")},
        {"CLOSE", "", 0, k("C001", "A")},
        {"SCAN", "", 0, k("C001", "A")},
        {"SCAN", "", 0, k("C002", "BERT")},
        {"SCANBACK", "", 0, k("C001", "A")}},
       k("C001", "A") + two},
      {"a scan back after a scan that met the end starts from the end",
       "KREC",
       k("C001", "A") + two,
       {{"SCAN", "", 0, k("C001", "A")},
        {"SCAN", "", 0, k("C002", "BERT")},
        {"SCAN", "", 0, k("C004", "DORA")},
        {"SCAN", "", 3, k("C004", "DORA")},
        {"SCANBACK", "", 0, k("C004", "DORA")},
        {"SCANBACK", "", 0, k("C002", "BERT")},
        {"SCAN", "", 0, k("C004", "DORA")},
        {"SCANBACK", "", 0, k("C002", "BERT")}},
       k("C001", "A") + two},
  });
}

// A relative file's record number is its key item's value; a scan sets the
// key item to the number read; past the last record the scan meets the end
// (EOF, also NRF on a relative file), and a scan after the end is a hard
// error (HRD), as an indexed or a serial file's is.
TEST(MeaningFiles, RelativeFiles) {
  const std::string two = r(0, "ONE") + r(0, "TWO");
  runSequences({
      {"a scan reads the numbers in order and sets the key item; a scan after the end is a hard error",
       "RREC",
       two,
       {{"SCAN", "", 0, r(1, "ONE")}, {"SCAN", "", 0, r(2, "TWO")}, {"SCAN", "", 3, r(2, "TWO")},
        {"SCAN", "", -46, r(2, "TWO")}},
       two},
      {"reads by number, a negative key as its magnitude; a scan reads on from the number not found",
       "RREC",
       two,
       {{"INQUIRY", r(2), 0, r(0, "TWO")},
        {"INQUIRY", r(9, "X"), 4, r(9, "X")},
        {"SCAN", "", 3, r(9, "X")},
        {"INQUIRY", r(-1), 0, r(0, "ONE")}},
       two},
      {"after the end a read that finds nothing leaves the file at its end; one that finds a record moves it",
       "RREC",
       two,
       {{"SCAN", "", 0, r(1, "ONE")},
        {"SCAN", "", 0, r(2, "TWO")},
        {"SCAN", "", 3, r(2, "TWO")},
        {"INQUIRY", r(5), 4, r(5)},
        {"SCAN", "", -46, r(5)},
        {"INQUIRY", r(1), 0, r(0, "ONE")},
        {"SCAN", "", 0, r(2, "TWO")}},
       two},
      {"a read of a number whose record was deleted: the scan reads the next",
       "RREC",
       two,
       {{"INQUIRY", r(1), 0, r(0, "ONE")}, {"DELETE", "", 0, r(0, "ONE")}, {"INQUIRY", r(1), 4, r(1)},
        {"SCAN", "", 0, r(2, "TWO")}},
       r(0, "TWO")},
      {"a replace and a delete before any read take record 1, the number the open set",
       "RREC",
       two,
       {{"REPLACE", r(2, "FIRST"), 0, r(2, "FIRST")}, {"DELETE", r(2), 0, r(2)}},
       r(0, "TWO")},
      {"a replace and a delete take the number read last, not the key item's",
       "RREC",
       two + r(0, "SIX"),
       {{"UPDATE", r(2), 0, r(0, "TWO")},
        {"REPLACE", r(3, "NEW"), 0, r(3, "NEW")},
        {"UPDATE", r(1), 0, r(0, "ONE")},
        {"DELETE", r(3), 0, r(3)}},
       r(3, "NEW") + r(0, "SIX")},
      // The runs' compiler reports a REWRITE or DELETE of an empty place
      // below the file's last record done: such a run is not compared.
      {"a replace or delete of a number not there is not found above the file's last record, uncompared below it",
       "RREC",
       two,
       {{"INQUIRY", r(1), 0, r(0, "ONE")},
        {"DELETE", "", 0, r(0, "ONE")},
        {"REPLACE", r(1, "X"), 0, r(1, "X"), true},
        {"DELETE", r(1), 0, r(1), true},
        {"INQUIRY", r(3), 4, r(3)},
        {"REPLACE", r(3, "Y"), 4, r(3, "Y")},
        {"DELETE", r(3), 4, r(3)},
        {"ADD", r(5, "FIVE"), 0, r(5, "FIVE")},
        {"INQUIRY", r(4), 4, r(4)},
        {"REPLACE", r(4, "Z"), 0, r(4, "Z"), true},
        {"INQUIRY", r(5), 0, r(5, "FIVE")},
        {"REPLACE", r(5, "V"), 0, r(5, "V")}},
       r(0, "TWO") + r(5, "V")},
      {"record number 0 is not found by a read and refused by a replace or delete",
       "RREC",
       two,
       {{"INQUIRY", r(0), 4, r(0)}, {"REPLACE", r(0, "X"), -24, r(0, "X")}, {"DELETE", "", -24, r(0, "X")}},
       two},
      {"adds, duplicates, and a scan after an add",
       "RREC",
       two,
       {{"ADD", r(4, "FOUR"), 0, r(4, "FOUR")},
        {"SCAN", "", 3, r(4, "FOUR")},
        {"ADD", r(3, "THREE"), 0, r(3, "THREE")},
        {"SCAN", "", 0, r(4, "FOUR")},
        {"ADD", r(1, "AGAIN"), 2, r(1, "AGAIN")},
        {"CLOSE", "", 0, r(1, "AGAIN")},
        {"SCAN", "", 0, r(1, "ONE")}},
       two + r(3, "THREE") + r(4, "FOUR")},
  });
}

// An ADD, REPLACE or DELETE leaves a relative file where the last open, read
// or start put it: the next SCAN reads on from there. The runs' compiler
// reads on from the number the statement named instead (an ADD names its
// key item's, a REPLACE or DELETE the number read last); where that gives
// another record the SCAN is not compared, and a SCANBACK after such a
// statement never is.
TEST(MeaningFiles, RelativeScanAfterAChange) {
  const std::string three = r(0, "ONE") + r(0, "TWO") + r(0, "THREE");
  runSequences({
      {"a delete of the record read last: the scan reads the next, as the runs' compiler does",
       "RREC",
       three,
       {{"SCAN", "", 0, r(1, "ONE")},
        {"DELETE", "", 0, r(1, "ONE")},
        {"SCAN", "", 0, r(2, "TWO")},
        {"DELETE", "", 0, r(2, "TWO")},
        {"SCAN", "", 0, r(3, "THREE")},
        {"SCAN", "", 3, r(3, "THREE")}},
       r(0, "THREE")},
      {"a delete with a later number in the key item removes the record read last; the scan reads on",
       "RREC",
       three,
       {{"SCAN", "", 0, r(1, "ONE")}, {"DELETE", r(3), 0, r(3)}, {"SCAN", "", 0, r(2, "TWO")}},
       r(0, "TWO") + r(0, "THREE")},
      {"an add and a delete of a far number after the open: the scan reads the first record",
       "RREC",
       three,
       {{"ADD", r(90, "FAR"), 0, r(90, "FAR")},
        {"DELETE", r(90), 0, r(90)},
        {"SCAN", "", 0, r(1, "ONE"), true},
        {"SCAN", "", 0, r(2, "TWO")}},
       three},
      {"a replace, then a read by number: the scan reads on from the record read",
       "RREC",
       three,
       {{"INQUIRY", r(3), 0, r(0, "THREE")},
        {"REPLACE", r(9, "NEW"), 0, r(9, "NEW")},
        {"INQUIRY", r(1), 0, r(0, "ONE")},
        {"SCAN", "", 0, r(2, "TWO")}},
       r(0, "ONE") + r(0, "TWO") + r(9, "NEW")},
      // Number 0 names no place: a read of it leaves the file where it was,
      // after a read and after a change alike.
      {"a read of number 0 after a read: the scan reads on from the record read",
       "RREC",
       three,
       {{"INQUIRY", r(2), 0, r(0, "TWO")}, {"UPDATE", r(0), 4, r(0)}, {"SCAN", "", 0, r(3, "THREE")}},
       three},
      {"a read of number 0 after a replace: the scan is as after the replace, not compared",
       "RREC",
       three,
       {{"REPLACE", r(0, "NEW"), 0, r(0, "NEW")}, {"UPDATE", r(0), 4, r(0)}, {"SCAN", "", 0, r(1, "NEW"), true}},
       r(0, "NEW") + r(0, "TWO") + r(0, "THREE")},
      {"a scan back after a delete",
       "RREC",
       three,
       {{"INQUIRY", r(2), 0, r(0, "TWO")}, {"DELETE", "", 0, r(0, "TWO")}, {"SCANBACK", "", 0, r(0, "ONE"), true}},
       r(0, "ONE") + r(0, "THREE")},
  });
}

// A relative record number far past the file's end makes a file of every
// place up to it, more than a run's file holds: the ADD is done, not compared.
TEST(MeaningFiles, RelativeRecordPastARunsFile) {
  const std::string two = r(0, "ONE") + r(0, "TWO");
  runSequences({
      {"an add of a far record",
       "RREC",
       two,
       {{"ADD", r(400000, "NEAR"), 0, r(400000, "NEAR")}, {"ADD", r(11222333, "FAR"), 0, r(11222333, "FAR"), true}},
       two + r(400000, "NEAR") + r(11222333, "FAR")},
  });
}

// Without an error routine any failure ends the run; a REPLACE or DELETE on
// target 7 ends it unless it follows an UPDATE of the same record and key.
TEST(MeaningFiles, WhatEndsTheRun) {
  const mn::Parts p = parts();
  const mn::Record& kr = p.records.at("KREC");
  const std::string two = k("C002", "BERT") + k("C004", "DORA");
  {
    mn::Files files(p, {{"KEYF", two}}, 4);
    std::string image = k("C003");
    const mn::IoOutcome o = files.perform(p.functions.at("K-INQ"), image);
    EXPECT_TRUE(o.endsRun);
    EXPECT_EQ(o.code, 4);
    image = k("C002");
    EXPECT_FALSE(files.perform(p.functions.at("K-INQ"), image).endsRun);
  }
  struct Case {
    int target;
    std::vector<std::pair<const char*, std::string>> steps;
    bool ends;
  };
  const Case cases[] = {
      {7, {{"REPLACE", k("C002", "X")}}, true},
      {4, {{"REPLACE", k("C002", "X")}}, false},
      {7, {{"UPDATE", k("C002")}, {"REPLACE", k("C002", "X")}}, false},
      {7, {{"UPDATE", k("C002")}, {"REPLACE", k("C004", "X")}}, true},
      {7, {{"UPDATE", k("C002")}, {"REPLACE", k("C002", "X")}, {"REPLACE", k("C002", "Y")}}, true},
      {7, {{"INQUIRY", k("C002")}, {"DELETE", k("C002")}}, true},
      {7, {{"UPDATE", k("C002")}, {"DELETE", k("C002")}}, false},
      // The key item moved off the record read for update.
      {7, {{"UPDATE", k("C002")}, {"DELETE", k("C004")}}, true},
      {4, {{"UPDATE", k("C002")}, {"DELETE", k("C004")}}, false},
      // Straight after the open no record was read for a DELETE to remove:
      // target 4 ends the run too, and only then.
      {4, {{"DELETE", k("C002")}}, true},
      {4, {{"INQUIRY", k("C002")}, {"DELETE", k("C002")}}, false},
      {4, {{"INQUIRY", k("C002")}, {"CLOSE", k("C002")}, {"DELETE", k("C002")}}, true},
      {4, {{"ADD", k("C003")}, {"DELETE", k("C003")}}, false},
  };
  for (const Case& c : cases) {
    mn::Files files(p, {{"KEYF", two}}, c.target);
    mn::IoOutcome o;
    std::string trace = "target " + std::to_string(c.target);
    for (const auto& [option, in] : c.steps) {
      std::string image = in;
      o = files.perform(option, kr, image);
      trace += std::string(" ") + option;
    }
    EXPECT_EQ(o.endsRun, c.ends) << trace << ": " << o.why;
  }
}

TEST(MeaningFiles, StatesOfAStatusCode) {
  using S = std::set<std::string>;
  EXPECT_EQ(mn::Files::statesOf(0, false), S({"OK"}));
  EXPECT_EQ(mn::Files::statesOf(2, false), S({"ERR", "SFT", "DUP"}));
  EXPECT_EQ(mn::Files::statesOf(5, false), S({"ERR", "SFT", "DUP", "UNQ"}));
  EXPECT_EQ(mn::Files::statesOf(3, false), S({"ERR", "SFT", "EOF"}));
  EXPECT_EQ(mn::Files::statesOf(3, true), S({"ERR", "SFT", "EOF", "NRF"}));
  EXPECT_EQ(mn::Files::statesOf(4, false), S({"ERR", "SFT", "NRF"}));
  EXPECT_EQ(mn::Files::statesOf(-8, false), S({"ERR", "HRD", "FMT"}));
  EXPECT_EQ(mn::Files::statesOf(-46, false), S({"ERR", "HRD"}));
}

}  // namespace

// Files reached through the run-time services do what each option means,
// where the COBOL-I/O files follow what the runs' compiler does: a scan from
// the start reads a record added before the first one, a SCANBACK after an
// inquiry reads the record before the one found, a relative scan after a
// change goes on from the record the file stood on; a serial file of kind 13
// is made anew by an ADD and one of either kind that is not there is a hard
// error to read.
TEST(MeaningFiles, FilesReachedThroughTheServices) {
  const std::string two = k("C002", "BERT") + k("C004", "DORA");
  runSequences(
      {
          {"a scan from the start reads a record added before the first one",
           "KREC",
           two,
           {{"ADD", k("C001", "ANNA"), 0, k("C001", "ANNA")},
            {"CLOSE", "", 0, k("C001", "ANNA")},
            {"SCAN", "", 0, k("C001", "ANNA")},
            {"SCAN", "", 0, k("C002", "BERT")}},
           k("C001", "ANNA") + two},
          {"a scan back after an inquiry reads the record before the one found",
           "KREC",
           two,
           {{"INQUIRY", k("C004"), 0, k("C004", "DORA")}, {"SCANBACK", "", 0, k("C002", "BERT")},
            {"SCANBACK", "", 3, k("C002", "BERT")}, {"SCANBACK", "", -46, k("C002", "BERT")}},
           two},
          {"an ADD refused goes on past its key, and SET SCAN starts at the key held",
           "KREC",
           two,
           {{"ADD", k("C002", "X"), 5, k("C002", "X")},
            {"SCAN", "", 0, k("C004", "DORA")},
            {"SETSCAN", k("C003"), 0, ""},
            {"SCAN", "", 0, k("C004", "DORA")},
            {"SCAN", "", 3, k("C004", "DORA")}},
           two},
          {"a relative scan after an ADD goes on past the number added",
           "RREC",
           r(1, "ONE") + r(2, "TWO") + r(3, "SIX"),
           {{"INQUIRY", r(1), 0, r(1, "ONE")}, {"ADD", r(5, "FIVE"), 0, r(5, "FIVE")}, {"SCAN", "", 3, r(5, "FIVE")}},
           r(1, "ONE") + r(2, "TWO") + r(3, "SIX") + r(5, "FIVE")},
          {"an ADD to a serial file of kind 13 makes it anew",
           "SREC",
           pad("OLD1", 6) + pad("OLD2", 6),
           {{"SCAN", "", 0, pad("OLD1", 6)}, {"ADD", pad("NEW", 6), 0, pad("NEW", 6)}, {"SCAN", "", 0, pad("NEW", 6)},
            {"SCAN", "", 3, pad("NEW", 6)}},
           pad("NEW", 6)},
          {"a serial file of kind 17 is extended",
           "XREC",
           pad("OLD1", 6),
           {{"ADD", pad("NEW", 6), 0, pad("NEW", 6)}, {"SCAN", "", 0, pad("OLD1", 6)}},
           pad("OLD1", 6) + pad("NEW", 6)},
          {"a serial file that is not there is a hard error to read", "SREC", "-", {{"SCAN", "", -9, pad("", 6)}}, "-"},
      },
      kServiceControl);
}

// The program checks a REPLACE or DELETE of a keyed file reached through the
// services for an UPDATE that found its record on every target.
TEST(MeaningFiles, ServiceFilesNeedAnUpdateBeforeADelete) {
  const mn::Parts p = parts(kServiceControl);
  const mn::Record& record = p.records.at("KREC");
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, std::string>> before;
    bool ends;
  };
  const Case cases[] = {
      {"no update", {}, true},
      {"an update that found nothing", {{"UPDATE", k("C003")}}, true},
      {"an inquiry after the update", {{"UPDATE", k("C002")}, {"INQUIRY", k("C002")}}, true},
      {"an update that found the record", {{"UPDATE", k("C002")}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mn::Files files(p, {{"KEYF", k("C002", "BERT")}}, 4);
    std::string image;
    for (const auto& [option, in] : c.before) {
      image = in;
      files.perform(option, record, image, true);
    }
    image = k("C002");
    const mn::IoOutcome o = files.perform("DELETE", record, image, true);
    EXPECT_EQ(o.endsRun, c.ends) << o.why;
    EXPECT_EQ(files.contents().at("KEYF"), c.ends ? k("C002", "BERT") : std::string()) << o.why;
  }
}
