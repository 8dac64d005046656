// The message file of a message table on the midrange target: one template
// expansion per row, with the row's message identifier and text (split in two
// parts when long) in symbolic parameters.
#include <memory>

#include "condition.h"
#include "links.h"
#include "module.h"
#include "records.h"
#include "taskset.h"
#include "templatemgr.h"

extern ModuleSlot modYRBCLTSK;

namespace {
constexpr size_t kMaxText = 132;   // after the apostrophes were doubled
constexpr size_t kMaxPart = 66;    // a longer text is split
const char* const kRowTemplate = "YRB24TAM.TPL";

void trace(const char* line) {
  if (Module::tracing(1)) modYRBCLTSK.get().traceLine(line);
}

// A row's values fill their columns: each is padded with blanks to its
// column's width, and the last one still carries the NUL that ends the row's
// text. A message is the text alone.
AString column(const std::vector<AString>& row, size_t n) {
  AString value = n < row.size() ? row[n] : AString();
  value.stripTrailing(std::string_view("\0", 1));
  value.strip(" ");
  return value;
}

// The run's midrange manager; a run whose manager is of another target still
// gets its message file.
KS700_TemplateMgr& messageManager(std::unique_ptr<KS700_TemplateMgr>& own) {
  if (auto* m = dynamic_cast<KS700_TemplateMgr*>(TemplateMgr::tm)) return *m;
  own = std::make_unique<KS700_TemplateMgr>();
  return *own;
}
}  // namespace

AString Task_GenTable::parsedMsgText(AString& text) {
  trace("Task_GenTable::parsedMsgText()");
  // A double-byte character is never cut in two.
  const size_t split = text.isDBCSAt(kMaxPart - 1) ? kMaxPart - 1 : kMaxPart;
  msgText2 = text.subString(split);
  text.remove(split);
  return text;
}

void Task_GenTable::messageParts(AString& part1, AString& part2) {
  part1 = AString(" ");
  part2 = AString(" ");
  msgText.change("'", "''");
  if (msgText.length() > kMaxText) msgText.remove(kMaxText + 1);
  if (msgText.length() > kMaxPart) {
    part1 = parsedMsgText(msgText);
    part2 = msgText2;
  } else {
    part1 = msgText;
  }
}

void Task_GenTable::genFile() {
  trace("Task_GenTable::genFile()");
  std::unique_ptr<KS700_TemplateMgr> own;
  KS700_TemplateMgr& mgr = messageManager(own);
  mgr.openWith(table->genName());
  setSymParm("QYWMBR", memberName);
  AString prefix = memberName;
  if (prefix.compare(AString("3")) == 1) prefix = prefix.plainSubString(1, prefix.length() < 3 ? prefix.length() : 3);
  for (const std::vector<AString>& row : table->rows) {
    AString part1(" "), part2(" ");
    const AString number = column(row, 0);
    msgText = column(row, 1);
    msgText2 = " ";
    if (msgText.empty()) msgText = " ";
    if (number.charAt(1) == '-') {
      mgr.closeMsgFile();
      Cnd_Severe c(modYRBCLTSK, 1, 80);
      c.addInsert(table->genName());
      c.addInsert(memberName);
      c.trap();
    }
    const AString id = prefix + number;
    messageParts(part1, part2);
    setSymParm("QYWMSG", id);
    setSymParm("QYWMSGTEXT1", part1);
    setSymParm("QYWMSGTEXT2", part2);
    mgr.writeMsgTemplate(kRowTemplate);
    SymParm::remove("QYWMSG");
    SymParm::remove("QYWMSGTEXT1");
    SymParm::remove("QYWMSGTEXT2");
  }
  SymParm::remove("QYWMBR");
  mgr.closeMsgFile();
}
