/*
 * Builds parts in memory, exports them to comparable text lines and reads ESF text back into plain
 * C++ values. The builders return CmnMalloc records that tests link into an expanded part, and
 * flatten turns that into the form both export helpers take. The memory and file exports use the
 * same fixed date and time, so expectEveryForm can compare their lines one by one. Letter case,
 * the import services and the skipped check number are shared state: scope objects set them, and
 * those that install services must live one at a time.
 */
#include "export_fixture.h"

#include "entity_start.h"
#include "part_checks.h"
#include "esf_actions.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace export_test {

// Copies only the value's own bytes. The extra last byte stays as CmnMalloc delivered it, relying
// on the same zero fill as rec(). Callers set the matching length field themselves, without that
// byte: "init" has length 4.
char* text(const std::string& value) {
  char* p = static_cast<char*>(CmnMalloc(static_cast<uint32_t>(value.size() + 1)));
  std::memcpy(p, value.data(), value.size());
  return p;
}

// The data pointer carries no type, so kind must fit the record behind it: the fixtures pair 0
// with RecordUIData, 1 with UIItem, 2 with UIProperties, 4 with UIMessages, 5 with LinkData, 6
// with ModelInfoRecord and 7 with UIInitial. A node passed as next builds a chain front to back in
// one expression.
ModelInfoNode* node(uint16_t kind, void* data, ModelInfoNode* next) {
  auto* n = rec<ModelInfoNode>();
  n->kind = kind;
  n->data = static_cast<char*>(data);
  n->next = next;
  return n;
}

// The caller releases the result with CmnFree. The expanded part stays the caller's and can be
// flattened again. EXPECT is used because ASSERT needs a function that returns void.
void* flatten(void* expanded, uint32_t type) {
  MemberDescriptor d{};
  d.typeFlag = type;
  EXPECT_EQ(CmnPutExpandedMember(expanded, &d, 0), 0u);
  return d.data.get();
}

void freeExpanded(void* expanded, uint32_t type) { CmnFreeExpandedMemberFromOffsets(expanded, type); }

Exported exportString(void* flat, uint32_t type, const char* name, bool upper) {
  Case c(upper);
  Exported e;
  char* out = nullptr;
  uint32_t length = 0;
  e.code = CmnExportPartString(name, type, "12/31/1999", "23:59:58", flat, &out, &length);
  if (out != nullptr) e.bytes.assign(out, length);
  CmnExportPartStringFree(&out);
  size_t start = 0;
  // start sits just after the last CR LF found: for "A\r\nB\r\n" it goes 0, 3, 6 and ends equal to
  // the size. An unfinished last line leaves it short of the size; empty text passes with 0.
  for (size_t p; (p = e.bytes.find("\r\n", start)) != std::string::npos; start = p + 2)
    e.lines.push_back(e.bytes.substr(start, p - start));
  EXPECT_EQ(start, e.bytes.size()) << "text after the last CR LF";
  return e;
}

TempDir::TempDir() {
  char pattern[] = "/tmp/esfexportXXXXXX";
  dir = mkdtemp(pattern);
}
TempDir::~TempDir() { std::filesystem::remove_all(dir); }

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> exportFileLines(void* flat, uint32_t type, const char* name, bool upper, char numbering) {
  Case c(upper);
  // The directory is removed on return, so the file has to be read into bytes before that, and
  // each call starts with an empty directory.
  TempDir dir;
  std::string file = dir.path("forms.esf");
  EsfExportRequest r{};
  r.fileName = file.c_str();
  r.memberName = name;
  r.type = type;
  r.member = flat;
  r.callMode = 1;
  r.closingMode = 1;
  r.numbering = numbering;
  std::memcpy(r.memberDate, "12/31/1999", 10);
  std::memcpy(r.memberTime, "23:59:58", 8);
  EXPECT_EQ(CmnExportPart(&r), 0u);
  std::string bytes = readFile(file);
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t p; (p = bytes.find("\r\n", start)) != std::string::npos; start = p + 2)
    lines.push_back(bytes.substr(start, p - start));
  EXPECT_EQ(start, bytes.size()) << "text after the last CR LF";
  if (!lines.empty()) lines.erase(lines.begin());
  return lines;
}

namespace {

bool upperLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool wordChar(char c) { return upperLetter(c) || (c >= '0' && c <= '9'); }

}  // namespace

std::string foldRecord(const std::string& upper) {
  std::string out = upper;
  size_t i = 0;
  if (!out.empty() && out[0] == ':') {
    // The tag ends before a blank or a quote, or just after its period, so ":TEXT." folds whole
    // and a quoted value behind a tag is left to the scan below.
    for (; i < out.size() && out[i] != ' ' && out[i] != '\'' && (i == 0 || out[i - 1] != '.'); ++i)
      if (upperLetter(out[i])) out[i] = static_cast<char>(out[i] - 'A' + 'a');
  }
  bool quoted = false;
  while (i < out.size()) {
    if (out[i] == '\'') {
      // A doubled quote toggles twice, so 'Customer''s number' counts as quoted up to its real
      // end.
      quoted = !quoted;
      ++i;
      continue;
    }
    if (quoted || !wordChar(out[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < out.size() && wordChar(out[end])) ++end;
    size_t after = end;
    while (after < out.size() && out[after] == ' ') ++after;
    // A word is a keyword only if "=" follows, with or without blanks between, and a blank or the
    // line start precedes it. In "TIME = '23:59:58' TYPE = NUM" the words TIME and TYPE fold,
    // while NUM stays.
    if (after < out.size() && out[after] == '=' && (i == 0 || out[i - 1] == ' '))
      for (size_t k = i; k < end; ++k)
        if (upperLetter(out[k])) out[k] = static_cast<char>(out[k] - 'A' + 'a');
    i = end;
  }
  // The record item's TYPE record keeps one more trailing blank in lower case.
  const std::string kItemType = "           type      = ";
  // Only a value field of exactly five characters ending in a blank qualifies: "PACF " makes 23 +
  // 5 = 28 characters and gets a 29th, while "TABLE" fills its field and stays as it is.
  if (out.size() == kItemType.size() + 5 && out.back() == ' ' && out.compare(0, kItemType.size(), kItemType) == 0)
    out += ' ';
  return out;
}

namespace {

std::string numberedRecord(const std::string& plain, uint32_t sequence) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%08u", sequence);
  std::string padded = plain;
  // Text takes columns 1 to 72 and the number 73 to 80, so sequence 200 appends 00000200. A longer
  // line is not cut here.
  if (padded.size() < 72) padded.resize(72, ' ');
  return padded + digits;
}

}  // namespace

void expectEveryForm(void* expanded, uint32_t type, const char* name) {
  void* flat = flatten(expanded, type);
  std::vector<bool> records[2];
  std::vector<std::string> plain[2];
  for (bool upper : {true, false}) {
    SCOPED_TRACE(upper ? "upper case" : "lower case");
    plain[upper] = exportString(flat, type, name, upper).lines;
    EXPECT_EQ(exportFileLines(flat, type, name, upper, '0'), plain[upper]);
    std::vector<std::string> numbered = exportFileLines(flat, type, name, upper, '1');
    ASSERT_EQ(numbered.size(), plain[upper].size());
    uint32_t sequence = 200;
    for (size_t i = 0; i < numbered.size(); ++i) {
      // A line counts as a keyword record exactly when numbering changed it, and only such lines
      // move the sequence on. The flags thus hold the writer's own division into records and text
      // lines, which the folding check below needs.
      bool record = numbered[i] != plain[upper][i];
      records[upper].push_back(record);
      if (record) {
        EXPECT_EQ(numbered[i], numberedRecord(plain[upper][i], sequence)) << "line " << i;
        sequence += 100;
      }
    }
  }
  EXPECT_EQ(records[false], records[true]);
  ASSERT_EQ(plain[false].size(), plain[true].size());
  for (size_t i = 0; i < plain[true].size(); ++i) {
    const std::string& upper = plain[true][i];
    // An end tag after a text block goes out unnumbered, but folds.
    bool endTag = upper.size() > 2 && upper[0] == ':' && upper.back() == '.' &&
                  upper.find_first_of(" '") == std::string::npos;
    // The condition groups as (record or end tag). Those lines must match the folded form, while a
    // text line such as LINE = 2 must keep its case although it looks like a keyword record.
    EXPECT_EQ(plain[false][i], records[true][i] || endTag ? foldRecord(upper) : upper) << "line " << i;
  }
  CmnFree(flat);
}

ModelInfoRecord* modelInfo() {
  auto* m = rec<ModelInfoRecord>();
  m->visitType = 2;
  m->traceCategory = 1;
  set(m->visitName, "V");
  set(m->workspaceName, "WS");
  m->visitVersion = 3092601600u;
  return m;
}

ContentsItem* column(const char* name, uint8_t type, uint16_t bytes, uint16_t width, uint16_t start) {
  auto* c = rec<ContentsItem>();
  set(c->name, name);
  c->type = type;
  c->bytes = bytes;
  c->width = width;
  c->start = start;
  // The end is inclusive, so width must be at least 1: start 7 with width 4 gives 10. The sum is
  // computed as int, hence the cast.
  c->end = static_cast<uint16_t>(start + width - 1);
  return c;
}

ContentsRow* row(const std::string& bytes) {
  auto* r = rec<ContentsRow>();
  r->row = text(bytes);
  r->rowLength = static_cast<uint32_t>(bytes.size());
  return r;
}

// A continuation of 0 opens a new SSA, and 1 adds a qualification to the one before it. A relOp of
// 0xFF with an empty value leaves out RELOP and COMPVAL. The boolOp links a qualification to its
// predecessor, so it is written behind the earlier one.
FunSsa* ssa(uint16_t continuation, const char* segment, uint8_t relOp, uint8_t boolOp, const char* value) {
  auto* s = rec<FunSsa>();
  s->continuation = continuation;
  set(s->segmentName, segment);
  set(s->segmentField, "FLD");
  s->relOp = relOp;
  s->boolOp = boolOp;
  set(s->compareValue, value);
  return s;
}

ExpandedRcd* sampleRecord() {
  auto* r = rec<ExpandedRcd>();
  r->org = 7;
  set(r->key, "K1");
  set(r->redefines, "ALT1");
  r->flags = 0x01;
  auto* uiData = rec<RecordUIData>();
  uiData->flags = 1;
  set(uiData->submitValue, "SUB");
  uiData->title = text("Title\nsecond");
  uiData->titleLength = 12;
  r->nodes = node(0, uiData);
  auto* t = rec<SqlTable>();
  set(t->tableId, "O'T");
  t->flags = 1;
  set(t->label, "L1   ");  // blank-padded to its field, as the import stores it
  r->sqlTables = t;
  r->join = text("A = :B");
  r->joinLength = 6;
  auto* shared = rec<RecordItem>();
  set(shared->name, "SHARED1");
  shared->level = 3;
  auto* ownUi = rec<UIItem>();
  ownUi->uiType = 1;
  ownUi->editOrder = 4;
  shared->uiNode = node(1, ownUi);
  auto* item = rec<RecordItem>();
  set(item->name, "ITEM1");
  item->level = 5;
  item->occurs = 2;
  item->flags = 1;
  auto* d = rec<ItemDefinition>();
  d->type = 8;
  d->bytes = 3;
  d->flags = 1;
  item->definition = d;
  auto* col = rec<ItemSqlColumn>();
  set(col->columnName, "COL1");
  col->dataCode = 453;
  col->flags = 2;
  item->sqlColumn = col;
  auto* ui = rec<UIItem>();
  ui->uiType = 3;
  ui->editOrder = 7;
  set(ui->occursFrom, "OF");
  set(ui->selectionIndex, "SI");
  auto* link = rec<LinkData>();
  set(link->program, "PGM");
  auto* lp = rec<LinkParm>();
  set(lp->name, "LP");
  lp->valueItem = text("V'1");
  lp->valueItemLength = 3;
  link->parms = lp;
  auto* initial = rec<UIInitial>();
  initial->text = text("init");
  initial->length = 4;
  auto* props = rec<UIProperties>();
  auto* gen = rec<GenEdits>();
  gen->minInput = 4;
  props->genericEdits = gen;
  ui->properties = props;
  ui->nodes = node(5, link, node(7, initial));
  item->uiNode = node(1, ui);
  shared->next = item;
  r->items = shared;
  return r;
}

// Starts from the library's services and nulls the part check alone, so the remaining actions
// still work. The destructor installs the library's set and not the one found here, so an inner
// scope that ends also ends an outer one.
ActionsOnly::ActionsOnly() {
  EsfActionServices services = EsfLibraryActionServices();
  services.partCheck = nullptr;
  EsfSetActionServices(&services);
  EsfSetItemCheck(nullptr);
  EsfSetTableContentsService(nullptr);
  EsfSetTableColumnsCheck(nullptr);
  EsfSetProcessLogicStep(nullptr);
}

ActionsOnly::~ActionsOnly() {
  EsfActionServices services = EsfLibraryActionServices();
  EsfSetActionServices(&services);
  EsfSetItemCheck(QYWUTY4D);
  EsfSetTableContentsService(EsfTableLayoutService);
  EsfSetTableColumnsCheck(EsfTableColumnsService);
  EsfSetProcessLogicStep(EsfLogicStepService);
}

namespace {
// The check number sits outside the object because the lambda that reads it captures nothing. A
// second object overwrites it for the first as well.
uint16_t skippedCheck = 0;
}

WithoutPartCheck::WithoutPartCheck(uint16_t check) {
  skippedCheck = check;
  EsfActionServices services = EsfLibraryActionServices();
  services.partCheck = [](ProcedureContext* env, uint16_t which) -> uint32_t {
    return which == skippedCheck ? 0 : EsfPartCheckService(env, which);
  };
  EsfSetActionServices(&services);
}

WithoutPartCheck::~WithoutPartCheck() {
  EsfActionServices services = EsfLibraryActionServices();
  EsfSetActionServices(&services);
}

Imported import(const std::string& text) {
  Imported out;
  char* buffer = nullptr;
  uint32_t length = 0;
  EsfControlBlock* block = nullptr;
  out.code = CmnEsfParseString(text.c_str(), &buffer, &length, &block);
  size_t at = 0;
  while (buffer != nullptr && at + sizeof(MemberHeader) <= length) {
    MemberHeader h;
    std::memcpy(&h, buffer + at, sizeof h);
    at += sizeof h;
    if (at + h.bodyLength > length) break;
    out.headers.push_back(h);
    out.bodies.emplace_back(buffer + at, h.bodyLength);
    at += h.bodyLength;
  }
  EXPECT_EQ(at, length);
  for (MessageRecord* r = block != nullptr ? block->messageList : nullptr; r != nullptr; r = r->next.get()) {
    // Types '4' and '5' are read with a StoredMessageBlock directly behind the record; other
    // records are skipped before that cast.
    if (r->type != '4' && r->type != '5') continue;
    auto* b = reinterpret_cast<const StoredMessageBlock*>(reinterpret_cast<const char*>(r) + sizeof *r);
    std::string m = std::to_string(b->number);
    const StoredInsert* insert = b->firstInsert.get();
    for (unsigned i = 0; i < b->insertCount && insert != nullptr; ++i, insert = insert->next.get())
      m += (i == 0 ? " " : "|") + std::string(reinterpret_cast<const char*>(insert->data.get()), insert->length);
    out.messages.push_back(m);
    out.lines.push_back(b->line);
  }
  for (const EsfMemberListEntry* e = block != nullptr ? block->memberList : nullptr; e != nullptr; e = e->next.get())
    out.stored.push_back(e->stored);
  if (block != nullptr) out.stopMessage = block->messageArea.number;
  CmnEsfParseStringFree(&buffer, &block);
  return out;
}

testing::AssertionResult sameMessages(const std::vector<std::string>& got, const std::vector<std::string>& want) {
  bool same = got.size() == want.size();
  for (size_t i = 0; same && i < want.size(); ++i) same = got[i].compare(0, want[i].size(), want[i]) == 0;
  if (same) return testing::AssertionSuccess();
  std::string all;
  for (const std::string& m : got) all += "[" + m + "] ";
  return testing::AssertionFailure() << "messages: " << all;
}

}  // namespace export_test
