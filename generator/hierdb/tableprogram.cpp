// The table program: one COBOL member per table that holds the whole table as
// initialised data and, when the runtime calls it, hands back the address of
// that data marked as being in the new format.
#include <string>

#include "cobolwriter.h"
#include "codegen.h"
#include "condition.h"
#include "items.h"
#include "links.h"
#include "module.h"
#include "records.h"
#include "tablerows.h"
#include "taskset.h"

ModuleSlot mTBPGM("YRBTBPGM", "H0"), mTBPRO("YRBTBPRO", "A1");

using std::string;

namespace {

constexpr int kTableProgramWritten = 6;
constexpr uint8_t kTableProgramOptions = 1;
// The runtime reads the type and sizes of this many leading columns.
constexpr int kInfoColumns = 2;

void commentWith(Module& m, unsigned long site, unsigned long number, const AString& insert) {
  gen.Comment(m, site, number) << insert;
  gen.endLine();
}

// Six bytes per column for the first two columns: type letter, a low-value
// byte, the length and the decimal places; missing columns are low values.
void genFieldInformation(const Tvl_Table& t) {
  Module& m = mTBPGM;
  const string c = taskSet.strComp.str();
  const AString header("02  QYWTBL-FIELD-" + t.genName().str() + "-INFO.");
  int written = 0;
  for (auto* n = seqFirst<Tvl_TableItem*>(t.columns); n && written < kInfoColumns; n = n->nextNode(), ++written) {
    const Tvl_TableItem& col = *n->element;
    if (written == 0) cobol::line(m, 239, 11, header);
    const char letter = enumToChar(static_cast<Enum_DataType>(col.dataType()));
    cobol::dataLine(m, 247, 13, "05  FILLER    ", "PIC X(1)");
    cobol::dataLine(m, 248, 27, "", "VALUE \"" + string(1, letter) + "\".");
    cobol::dataLine(m, 249, 13, "05  FILLER    ", "PIC X(1) VALUE LOW-VALUES.");
    cobol::dataLine(m, 250, 13, "05  FILLER    ", "PIC 9(4) " + c);
    cobol::dataLine(m, 251, 27, "", "VALUE " + std::to_string(col.bytes()) + ".");
    cobol::dataLine(m, 252, 13, "05  FILLER    ", "PIC 9(4) " + c);
    cobol::dataLine(m, 253, 27, "", "VALUE " + std::to_string(col.decimals()) + ".");
  }
  for (; written < kInfoColumns; ++written) {
    if (written == 0) cobol::line(m, 263, 11, header);
    cobol::dataLine(m, 269, 13, "05  FILLER    ", "PIC X(6) VALUE LOW-VALUES.");
  }
}

}  // namespace

void yrbtbpro(const Tvl_Table& t) {
  Module& m = mTBPRO;
  gen.CommentSeparator(m, 79);
  commentWith(m, 81, 432, t.tvlName());
  commentWith(m, 83, 433, BooleanToYN(t.resident));
  commentWith(m, 85, 434, t.shared ? "SHARED" : "SINGLE");
  commentWith(m, 87, 435, enumToString(static_cast<Enum_TableType>(t.tableType)));
  t.myMod.genComment();
  commentWith(m, 92, 124, taskSet.genDate);
  commentWith(m, 94, 125, taskSet.genTime);
  gen.Comment(m, 96, 126).endLine();
  taskSet.genOptions(kTableProgramOptions, 7);
  if (t.comments) t.comments->genComment();
  gen.CommentSeparator(m, 102);
}

void Task_GenTable::genProgram() {
  Module& m = mTBPGM;
  if (Module::tracing(1)) m.traceLine("Task_GenTable::genProgram()");
  const Tvl_Table& t = *table;
  const AString& source = t.tvlName();
  gen.openGen(memberName, part_Cobol11);
  cobol::commentBlock(m, 103, 430);

  cobol::line(m, 162, 7, "IDENTIFICATION DIVISION.");
  cobol::line(m, 167, 7, "PROGRAM-ID." + string(13, ' ') + source.str() + ".");
  cobol::line(m, 168, 7, "AUTHOR." + string(17, ' ') + SymParm::getValue("QYVAUTH,NONE").str());
  cobol::line(m, 169, 11, "INSTALLATION." + string(7, ' ') + SymParm::getValue("QYVINST,NONE").str());
  cobol::line(m, 170, 11, "DATE WRITTEN." + string(7, ' ') + taskSet.genDate.str() + ".");
  cobol::line(m, 171, 11, "DATE COMPILED.");
  cobol::line(m, 172, 7, "ENVIRONMENT DIVISION.");
  cobol::line(m, 173, 7, "CONFIGURATION SECTION.");
  if (taskSet.decimalPoint() == ',') {
    cobol::line(m, 190, 7, "SPECIAL-NAMES.");
    cobol::line(m, 191, 11, "DECIMAL-POINT IS COMMA.");
  }
  yrbtbpro(t);

  cobol::line(m, 210, 7, "DATA DIVISION.");
  cobol::line(m, 211, 7, "WORKING-STORAGE SECTION.");
  yrbapapp();
  cobol::line(m, 218, 7, "01  QYWTBL-DEFINITION.");
  yrbtbatr(t);
  yrbtbrow(t);
  genFieldInformation(t);
  cobol::blankLine(m, 274);

  cobol::line(m, 275, 7, "LINKAGE SECTION.");
  cobol::line(m, 276, 7, "01  QYWTBL-LINKAGE.");
  cobol::line(m, 277, 11, "05  QYWTBL-NAME" + string(13, ' ') + "PIC X(8).");
  cobol::line(m, 278, 11, "05  QYWTBL-ADDRESS" + string(10, ' ') + "USAGE IS POINTER.");
  cobol::line(m, 279, 11, "05  QYWTBL-TBL-FORMAT" + string(7, ' ') + "PIC X(1).");
  cobol::line(m, 280, 13, "88  QYWTBL-TBL-NEW-FORMAT VALUE \"Y\".");

  cobol::line(m, 281, 7, "PROCEDURE DIVISION USING QYWTBL-LINKAGE.");
  cobol::line(m, 292, 11, "CALL \"" + taskSet.uqkADR.str() + "\" USING QYWTBL-DEFINITION");
  cobol::line(m, 293, 43, "QYWTBL-ADDRESS.");
  cobol::line(m, 297, 11, "SET QYWTBL-TBL-NEW-FORMAT TO TRUE");
  cobol::line(m, 298, 11, "GOBACK.");

  gen.CommentSeparator(m, 300);
  commentWith(m, 302, 117, source);
  gen.CommentSeparator(m, 303);
  gen.closeGen();

  Condition written(m, 1, kTableProgramWritten, sevPlain);
  written.addInsert(source);
  written.trap();
}
