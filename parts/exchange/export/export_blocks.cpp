// The blocks that several part kinds share: model information, descriptions,
// prologues, user-interface properties and map edits.
#include <cstdio>
#include <cstring>
#include <string>

#include "export_internal.h"

namespace esfx {
namespace {

// Writes the record blocks that several part writers share, into the EsfWriter the caller passes.
// The functions are independent of one another apart from small helpers, and each takes null
// pointers or empty chains as a sign that a block is absent. Short values go out as keyword
// records, while long texts such as help, labels and trace data are written as text lines between
// an opening and an end tag. A failure travels as an exception through the C++ functions, and the
// two C entry points at the end turn it into a return code.
constexpr uint16_t kNodeMessages = 4;
constexpr uint16_t kNodeModelInfo = 6;
constexpr uint32_t kTypeDbcs = 2;
constexpr uint32_t kTypeMix = 4;
constexpr size_t kShortValue = 48;

// A sign of 'L' gives entry 1 and 'T' entry 2; other bytes, zero included, fall back to entry 0.
const char* signText(uint8_t sign) { return text(aszSign, sign == 'L' ? 1 : sign == 'T' ? 2 : 0); }

// A fill character in apostrophes (an apostrophe doubled; zero gives nothing).
std::string fillText(uint8_t c) {
  if (c == 0) return {};
  if (c == '\'') return "''";
  return std::string(1, static_cast<char>(c));
}

// The expanded stamp with its terminator must fit the 20 bytes. Callers test for zero first, so an
// unset stamp is not written as a date.
std::string stamp(uint32_t seconds) {
  char t[20];
  UtlExpandTimeStamp(t, seconds);
  return encode(t, kEsfQuote);
}

// The arrays may be filled to the last byte without a terminator, hence the bounded lengths. Two
// empty bounds or two bounds of "0" count as no range. The comparison is on text: "0" with "99" is
// written, and so is "00" with "00".
bool rangeWritten(const char* low, size_t lowSize, const char* high, size_t highSize) {
  std::string l(low, strnlen(low, lowSize)), h(high, strnlen(high, highSize));
  if (l.empty() && h.empty()) return false;
  return !(l == "0" && h == "0");
}

}  // namespace

// Accepts type 0 and types 5 to 8. Numeric edits are skipped for the rest, even if the part
// carries them.
bool isNumericType(uint32_t type) { return type == 0 || (type >= 5 && type <= 8); }

// Returns the first node of the kind, or with last set walks the whole chain and returns the final
// match. The result is null if none matches and otherwise points into the chain, so it lives no
// longer than the tree.
const ModelInfoNode* findNode(const Link32<ModelInfoNode>& nodes, uint16_t kind, bool last) {
  const ModelInfoNode* found = nullptr;
  for (const ModelInfoNode* n = nodes.get(); n != nullptr; n = n->next.get()) {
    if (n->kind == kind) {
      found = n;
      if (!last) break;
    }
  }
  return found;
}

void modelInfo(EsfWriter& w, const Link32<ModelInfoNode>& nodes) {
  const ModelInfoNode* node = findNode(nodes, kNodeModelInfo);
  // Without a node of this kind, or without data behind it, nothing at all is written, so part
  // writers can call this unconditionally.
  if (node == nullptr || !node->data) return;
  const auto* m = reinterpret_cast<const ModelInfoRecord*>(node->data.get());
  static const uint16_t kVisitBits[] = {1, 2, 4, 8, 16};
  // Index 5 is the fallback for a value that is not exactly one of the five bits. A visitType of 8
  // gives index 3, while 0 or a combination such as 3 stays at 5. The table therefore needs six
  // entries.
  uint32_t visit = 5;
  for (uint32_t i = 0; i < 5; ++i)
    if (m->visitType == kVisitBits[i]) visit = i;
  recordf(w, ":KWPN      VISITTYP  = %-s", text(aszVisitableType, visit));
  recordf(w, "           TRACECAT  = %-s", text(aszTraceCategory, m->traceCategory));
  if (m->visitName[0] != '\0' && m->visitName[1] != '\0')
    recordf(w, "           VISITNAM  = %-s", encode(field(m->visitName), kEsfQuote | kEsfDoubleApostrophes).c_str());
  if (m->visitVersion != 0) recordf(w, "           VISITVER  = %-s", stamp(m->visitVersion).c_str());
  if (m->workspaceName[0] != '\0' && m->workspaceName[1] != '\0')
    recordf(w, "           WSPCNAME  = %-s",
            encode(field(m->workspaceName), kEsfQuote | kEsfDoubleApostrophes).c_str());
  if (m->workspaceVersion != 0) recordf(w, "           WSPCVERS  = %-s", stamp(m->workspaceVersion).c_str());
  if (m->parmVersion != 0) recordf(w, "           PARMVERS  = %-s", stamp(m->parmVersion).c_str());
  if (m->traceBag) {
    // The tag is written with line rather than record, so a record still held must go out first to
    // keep the order.
    flushPending(w);
    line(w, fold(":TRACBAG."));
    textLines(w, linkedText(m->traceBag, m->traceBagLength), 0);
    endTag(w, ":ETRACBAG.");
  }
}

void description(EsfWriter& w, const std::string& desc) {
  std::string e = encode(desc, kEsfQuote | kEsfDoubleApostrophes);
  // The size is that of the encoded text, with its quoting and doubled apostrophes: 47 bytes stay
  // beside the keyword, 48 go to the next record.
  if (e.size() < kShortValue) {
    recordf(w, "           DESC      = %s", e.c_str());
  } else {
    recordf(w, "           DESC      = ");
    record(w, format("         %-s", e.c_str()));
  }
}

// Splits the text into lines and each line into pieces of at most the prologue width. Even an
// empty text is written with both tags and at least one record between them.
void prolog(EsfWriter& w, const std::string& text) {
  recordf(w, ":PROL.");
  // No line can be longer than the whole text, so one buffer of that size serves each pass.
  std::string lineBuffer(text.size() + 1, '\0');
  std::string piece(kEsfPrologWidth + 3, '\0');
  const char* next = text.c_str();
  uint32_t lastBreak = 0;
  while (next != nullptr) {
    next = NLS_StrGetNextLine(next, lineBuffer.data(), &lastBreak);
    NLS_StrRemoveBlanks(lineBuffer.data(), 1);
    // Encoding comes before the split, so that the width applies to what is really written. The
    // string must outlive the inner loop, because rest points into it.
    std::string e = encode(lineBuffer.c_str(), 0);
    char* rest = e.data();
    // The body runs at least once, which keeps an empty line as an empty record.
    do {
      rest = UtlSplitEsfProl(rest, piece.data(), kEsfPrologWidth);
      record(w, piece.c_str());
    } while (rest != nullptr);
  }
  // A line break at the very end of the text has no line after it; the extra empty record
  // preserves it.
  if (lastBreak != 0) record(w, "");
  recordf(w, ":EPROL.");
}

// Each pointer may be null on its own and then drops its block; the edit table is looked at only
// together with gen. The data type decides on MININPUT, SOSI and the numeric block.
void uiProperties(EsfWriter& w, const UIProperties* ui, const GenEdits* gen, const EditTable* table,
                  const NumEdits* num, uint32_t dataType) {
  if (gen != nullptr) {
    recordf(w, ":GENEDITS  EDITTYPE  = %-3s", text(aszEditType, gen->editType));
    if (!empty(gen->editFunction))
      recordf(w, "           EDITFUNC  = %-s", copyName(field(gen->editFunction)).c_str());
    if (table != nullptr && table->name[0] != '\0')
      recordf(w, "           EDITTBLE  = %-s", copyName(field(table->name)).c_str());
    recordf(w, "           FILLCHAR  = '%s'", fillText(gen->fillChar).c_str());
    recordf(w, "           FLDFOLD   = %-3s", yesNo(gen->flags & 0x04));
    recordf(w, "           INPUTREQ  = %-3s", yesNo(gen->flags & 0x01));
    // For type 2 the stored minimum is halved, so 6 is written as 03. Zero means no minimum.
    if (gen->minInput != 0)
      recordf(w, "           MININPUT  = %02u", dataType == kTypeDbcs ? gen->minInput / 2u : gen->minInput);
    recordf(w, "           RUNATWEB  = %-3s", yesNo(gen->flags & 0x02));
    if (dataType == kTypeMix) recordf(w, "           SOSI      = %-3s", yesNo(gen->flags & 0x08));
  }
  if (ui != nullptr) {
    // The kind is checked before the cast, so a node of another kind is treated as having no
    // messages.
    const ModelInfoNode* node = ui->messagesNode.get();
    const UIMessages* msgs = node != nullptr && node->kind == kNodeMessages
                                 ? reinterpret_cast<const UIMessages*>(node->data.get())
                                 : nullptr;
    if (msgs != nullptr) {
      // Written in this order; the record holds TBLEKEY, FUNCKEY, MININKEY,
      // REQKEY, TYPEKEY, RANGEKEY.
      static const struct {
        int index;
        const char* literal;
      } kKeys[] = {{0, "           TBLEKEY   = %-s"}, {1, "           FUNCKEY   = %-s"},
                   {2, "           MININKEY  = %-s"}, {5, "           RANGEKEY  = %-s"},
                   {3, "           REQKEY    = %-s"}, {4, "           TYPEKEY   = %-s"}};
      // The tag is written only if some key has text, which avoids a :UIMSGS without entries.
      bool any = false;
      for (const auto& k : kKeys) any = any || msgs->keys[k.index].text;
      if (any) {
        recordf(w, ":UIMSGS");
        for (const auto& k : kKeys) {
          const TextRef& t = msgs->keys[k.index];
          if (!t.text) continue;
          std::string e = encode(linkedText(t.text, t.length), kEsfQuote | kEsfDoubleApostrophes);
          record(w, format(k.literal, e.c_str()));
        }
      }
    }
  }
  if (num != nullptr && isNumericType(dataType)) {
    recordf(w, ":NUMEDITS  CURRENCY  = %-3s  SIGN = %-3s     NUMSEP = %-3s", yesNo(num->flags & 0x01),
            signText(num->sign), yesNo(num->flags & 0x02));
    if (num->currencySymbol[0] != '\0') {
      // The literal already encloses the symbol in apostrophes, so a symbol that is itself one
      // apostrophe has to be doubled.
      std::string symbol = field(num->currencySymbol);
      recordf(w, "           CURRSYMB  = '%-3s'", symbol == "'" ? "''" : symbol.c_str());
    }
    if (rangeWritten(num->rangeLow, sizeof num->rangeLow, num->rangeHigh, sizeof num->rangeHigh))
      recordf(w, "           RANGE     = %-21s  %-21s", field(num->rangeLow).c_str(), field(num->rangeHigh).c_str());
    recordf(w, "           ZEROEDIT  = %-3s", yesNo(num->flags & 0x04));
  }
  if (ui != nullptr && ui->fieldHelp) {
    recordf(w, ":FLDHELP.");
    flushPending(w);
    textLines(w, linkedText(ui->fieldHelp, ui->fieldHelpLength), 0);
    endTag(w, ":EFLDHELP.");
  }
  if (ui != nullptr && ui->label) {
    recordf(w, ":LABEL.");
    flushPending(w);
    textLines(w, linkedText(ui->label, ui->labelLength), 0);
    endTag(w, ":ELABEL.");
  }
}

void mapEdits(EsfWriter& w, const MapEdits* edits, const MapNumEdits* num, uint32_t dataType, bool mapFold) {
  if (edits != nullptr) {
    // Unlike the fill character of :GENEDITS, which is written empty for zero, a zero here becomes
    // the letter N.
    recordf(w, ":MAPEDITS  FILLCHAR  = '%s'", edits->fillChar == 0 ? "N" : fillText(edits->fillChar).c_str());
    // FLDFOLD and HEXEDIT appear only when their bits are set. The bit decides whether FLDFOLD is
    // written, and the fold setting of the map decides between entries 2 and 1.
    if (edits->flags & 0x04) recordf(w, "           FLDFOLD   = %-3s", text(aszFldFold, mapFold ? 2 : 1));
    if (edits->flags & 0x02) recordf(w, "           HEXEDIT   = %-s", yesNo(true));
    uint32_t justify = edits->justify == 'L' ? 1 : edits->justify == 'R' ? 2 : 0;
    recordf(w, "           INPUTREQ  = %-3s  JUSTIFY = %-3s", yesNo(edits->flags & 0x01),
            text(aszJustification, justify));
    if (edits->minInput != 0)
      recordf(w, "           MININPUT  = %02u", dataType == kTypeDbcs ? edits->minInput / 2u : edits->minInput);
    if (!empty(edits->editRoutine))
      recordf(w, "           EDITRTN   = %-s", copyName(field(edits->editRoutine)).c_str());
    if (!empty(edits->dateForm)) {
      std::string form = field(edits->dateForm);
      // These two names are keywords and go out bare; another form is a literal pattern and needs
      // quoting.
      if (form != "SYSGREGRN" && form != "SYSJULIAN") form = encode(form, kEsfQuote | kEsfDoubleApostrophes);
      recordf(w, "           DATEFORM  = %-s", form.c_str());
    }
    if (dataType == kTypeMix) recordf(w, "           SOSI      = %-s", yesNo(edits->flags & 0x08));
  }
  if (num != nullptr && isNumericType(dataType)) {
    if (rangeWritten(num->rangeLow, sizeof num->rangeLow, num->rangeHigh, sizeof num->rangeHigh))
      recordf(w, "           RANGE     = %-21s  %-21s", field(num->rangeLow).c_str(), field(num->rangeHigh).c_str());
    recordf(w, "           CURRSYMB  = %-3s  SIGN = %-3s     NUMSEP = %-3s", yesNo(num->flags & 0x01),
            signText(num->sign), yesNo(num->flags & 0x02));
    if (num->flags & 0x04) recordf(w, "           ZEROEDIT  = %-s", yesNo(true));
  }
  struct Message {
    uint16_t number;
    const char* literal;
  };
  // Five slots hold the four messages of edits and the one of num. Raise the size before adding
  // another message.
  Message messages[5] = {};
  int count = 0;
  if (edits != nullptr) {
    messages[count++] = {edits->invalidMsg, "%-9s  INVALMSG  = %s"};
    messages[count++] = {edits->minInputMsg, "%-9s  MININMSG  = %s"};
    messages[count++] = {edits->requiredMsg, "%-9s  REQMSG    = %s"};
    messages[count++] = {edits->editMsg, "%-9s  EDITMSG   = %s"};
  }
  if (num != nullptr) messages[count++] = {num->rangeMsg, "%-9s  RANGEMSG  = %s"};
  bool first = true;
  for (int i = 0; i < count; ++i) {
    // Skipped messages leave first untouched, so the tag goes to the first message really written.
    // If only REQMSG and RANGEMSG are set, REQMSG gets the tag entry.
    if (messages[i].number == 0) continue;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%05i", static_cast<int>(messages[i].number));
    // Only the first digit can turn into a blank: 123 becomes "00123" and then " 0123", while
    // 12345 stays. A 16-bit number has at most five digits, so the column width holds.
    if (digits[0] == '0') digits[0] = ' ';
    const char* tag = esfUpper != 0 ? text(aszMsgTagU, first ? 1 : 0) : text(aszMsgTag, first ? 1 : 0);
    recordf(w, messages[i].literal, tag, digits);
    first = false;
  }
}

}  // namespace esfx

extern "C" {

// Exceptions must not leave a C entry point, so both kinds end here as codes. A null text is
// written as an empty description; a null writer does nothing and returns 0.
uint32_t ExportDescription(const char* desc, EsfWriter* writer) {
  if (writer == nullptr) return 0;
  try {
    esfx::description(*writer, desc != nullptr ? desc : "");
    return 0;
  } catch (const esfx::Abort& a) {
    return a.code;
  } catch (...) {
    return kEsfExportNoMemory;
  }
}

uint32_t ExportProlog(const char* text, EsfWriter* writer, uint32_t length) {
  if (writer == nullptr) return 0;
  try {
    // The length is an upper limit: the text ends earlier at a zero byte, and a text without a
    // terminator is not read past it.
    esfx::prolog(*writer, text != nullptr ? std::string(text, strnlen(text, length)) : std::string());
    return 0;
  } catch (const esfx::Abort& a) {
    return a.code;
  } catch (...) {
    writer->failure.code = kEsfExportNoMemory;
    return kEsfExportNoMemory;
  }
}

}  // extern "C"
