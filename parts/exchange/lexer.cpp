// The exchange-format lexer: words, tags, numbers, quoted strings and operators
// through the keyword table; header records skipped between members; tag bodies
// handed to their readers.
#include <algorithm>
#include <cstring>

#include "esf_internal.h"

namespace {

constexpr unsigned char kShiftOut = 0x0E;
constexpr unsigned char kShiftIn = 0x0F;
constexpr unsigned char kNotSign = 0xAA;
constexpr unsigned char kClassLetter = 1, kClassDigit = 2, kClassNational = 6;
constexpr uint32_t kDigitLimit = 20;
constexpr uint32_t kTextMax = kEsfTokenTextBytes;

// Keywords under which a quoted string keeps its leading blanks.
constexpr const char* kLeadingBlankKeywords[] = {
    "DESC    ", "TBLEKEY ", "FUNCKEY ", "MININKEY", "RANGEKEY", "REQKEY  ", "TYPEKEY ",
    "VALUEITM", "VISITNAM", "VISITVER", "WSPCNAME", "WSPCVERS", "PARMVERS", "TRACEBAG",
};

struct TextBlockRow {
  const char* tag;     // 9 characters
  const char* endTag;
};
constexpr TextBlockRow kTextBlocks[] = {
    {":JOINCON ", ":EJOINCON"}, {":STMTS   ", ":ESTMTS"},   {":BEFORE  ", ":EBEFORE"},
    {":AFTER   ", ":EAFTER"},   {":SQL     ", ":ESQL"},     {":MAINPRC ", ":EMAINPRC"},
    {":MAINFUN ", ":EMAINFUN"}, {":TEXT    ", ":ETEXT"},    {":RCDHELP ", ":ERCDHELP"},
    {":TITLE   ", ":ETITLE"},   {":FLDHELP ", ":EFLDHELP"}, {":LABEL   ", ":ELABEL"},
    {":INITIAL ", ":EINITIAL"}, {":TRACBAG ", ":ETRACBAG"},
};

constexpr uint8_t kOptionExecute = 6;
constexpr uint16_t kEntityInitialValue = 52;  // creates the initial-value record as record 15
constexpr size_t kInitialValueRecord = 14;    // record 15
constexpr size_t kRecordUiRecord = 4;         // record 5: a record's help and title
constexpr size_t kPropertiesRecord = 6;       // record 7: an item's field help and label
constexpr size_t kModelNodeRecord = 1;        // record 2: the model-information node of :KWPN
constexpr uint8_t kInitialValueActionByte = 2, kInitialValueCreated = 0x04;
constexpr uint16_t kDuplicateClause = 1099;
constexpr uint32_t kTextBlockFault = 1, kTextBlockStop = 2, kTextBlockEndOfInput = 3;

struct Lexer {
  ProcedureContext* env;
  ValStream* file;
  EsfToken* token;
  ImportWork* work;
  ImportState* state;
  EsfScanState scan;
  uint32_t result = 0;
  uint32_t total = 0;  // characters counted into the text, stored or not

  bool endOfInput() const { return (work->readFlags & kEsfInputEnd) != 0; }
  bool stopped() const { return work->highestSeverity == kEsfStop || scan.result == kEsfStop; }
  unsigned char hand() const { return scan.consumed; }
  unsigned char ahead() const { return static_cast<unsigned char>(work->currentChar); }
  unsigned char aheadClass() const { return work->currentClass; }
  bool keywordMode() const { return (work->flags & kEsfParseKeywords) != 0; }
  char nationalNot() const { return env->nationalChars[4]; }
  char nationalPoint() const { return env->nationalChars[5]; }

  // Takes the next character; false when the run must stop.
  bool next() {
    if (!esf::stepWithinRecord(work, state->currentRecord, &scan)) EsfNextChar(env, file, &scan);
    return !stopped();
  }
  void add(unsigned char c) {
    if (token->length < kTextMax) token->text[token->length++] = static_cast<char>(c);
  }
  void count(unsigned char c) {
    ++total;
    add(c);
  }
  void lookup(const char* text, uint16_t length) {
    if (!keywordMode()) return;
    work->lexerWord = EsfKeywordTable();
    EsfKeywordLookup(text, length, &token->number);
  }
  void skipBlanks() {
    while (hand() == ' ' && !endOfInput() && !stopped())
      if (!esf::skipBlanksWithinRecord(work, state->currentRecord, &scan)) EsfNextChar(env, file, &scan);
  }

  // How takeWithinRecord handed back.
  enum class Taken { kStopped, kStepLeft, kShiftOut };
  template <class StopBefore, class Visit, class StopAfter>
  Taken takeWithinRecord(StopBefore stopBefore, Visit visit, StopAfter stopAfter);

  void word();
  void number(bool range);
  void wordTail();
  void quoted();
  void special();
  void headers();
  void handOff();
  void duplicateClauses(FunSqlClause* last);
};

// True when the locale's case step leaves the text as it is whatever the
// locale: capitals, digits and other ASCII marks, none of them the first byte of
// a double-byte character. Lower-case letters always take the step (in some
// locales "i" has no capital of its own size and stays).
bool ownCapitals(const char* text, uint16_t length) {
  const NlsVars* nls = pNlsVars;
  const bool doubleByte = nls != nullptr && nls->fDbcs != 0;
  for (uint16_t i = 0; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == 0 || c >= 0x80 || (c >= 'a' && c <= 'z')) return false;
    if (doubleByte && NLS_IsChrDBCS12(nls, text + i) != 0) return false;
  }
  return true;
}

bool keywordIs(const ImportWork* w, const char* eight) { return esf::sameBytes(w->keyword, eight, 8); }

// Stores the characters handed over while the steps stay inside the current
// record outside a double-byte run, as add() and next() would one by one, but
// on local copies of the step state (stores into the token's text could
// otherwise alias it). Stops before storing a character stopBefore accepts
// and after storing one whose next character stopAfter accepts (kStopped),
// before a step that would leave the record (kStepLeft: the caller steps), and
// after a step that hands over a shift-out (kShiftOut). The caller makes sure
// that no double-byte run is open and the input has not ended.
template <class StopBefore, class Visit, class StopAfter>
Lexer::Taken Lexer::takeWithinRecord(StopBefore stopBefore, Visit visit, StopAfter stopAfter) {
  Taken taken = Taken::kStopped;
  const char* record = state->currentRecord;
  const uint32_t last = work->lastTextIndex < kEsfLastTextIndex ? work->lastTextIndex : kEsfLastTextIndex;
  const unsigned char* classes = work->classes;
  uint32_t at = work->columnIndex;
  unsigned char c = hand(), cClass = scan.consumedClass;
  unsigned char la = ahead(), laClass = aheadClass();
  uint16_t length = token->length;
  char* text = token->text;
  for (;;) {
    if (stopBefore(c)) break;
    if (length < kTextMax) text[length++] = static_cast<char>(c);
    visit(c);
    if (stopAfter(la)) break;
    if (at + 1 >= last) {
      taken = Taken::kStepLeft;
      break;
    }
    c = la;
    cClass = laClass;
    la = static_cast<unsigned char>(record[++at]);
    laClass = classes[la];
    if (c == kShiftOut) {
      scan.inDoubleByte = true;
      taken = Taken::kShiftOut;
      break;
    }
  }
  token->length = length;
  scan.consumed = c;
  scan.consumedClass = cClass;
  work->columnIndex = static_cast<uint16_t>(at);
  work->currentChar = static_cast<char>(la);
  work->currentClass = laClass;
  return taken;
}

void Lexer::word() {
  token->number = kEsfTokName;
  const bool nameMode = !keywordMode();
  const bool bracketsAllowed =
      esf::sameBytes(work->currentTag, ":CALLPARM", 9) && keywordIs(work, "NAME    ");
  bool bad = false;
  const auto checkName = [&](unsigned char c) {
    if (!nameMode || scan.inDoubleByte) return;
    unsigned char k = work->classes[c];
    bool ok = k == kClassLetter || k == kClassDigit || k == kClassNational || c == '_' || c == '-' ||
              c == kShiftIn || (bracketsAllowed && (c == '(' || c == ')' || c == '[' || c == ']'));
    if (!ok) bad = true;
  };
  const auto isWordEnd = [](unsigned char la) { return la == ' ' || la == '.' || la == '='; };
  for (;;) {
    if (!scan.inDoubleByte && !endOfInput()) {
      const Taken taken = takeWithinRecord([](unsigned char) { return false; }, checkName, isWordEnd);
      if (taken == Taken::kStopped) break;
      if (taken == Taken::kStepLeft && !next()) break;
      continue;
    }
    unsigned char c = hand();
    add(c);
    checkName(c);
    if (isWordEnd(ahead())) {
      if (!(scan.inDoubleByte && !endOfInput())) break;
    }
    if (endOfInput() || !next()) break;
  }
  if (!ownCapitals(token->text, token->length)) {
    char upper[kTextMax + 1];
    std::memcpy(upper, token->text, token->length);
    upper[token->length] = 0;
    NLS_StrUpper(upper, 1);
    std::memcpy(token->text, upper, token->length);
  }
  lookup(token->text, token->length);
  if (bad) {
    result = kEsfBadNameChar;
    work->flags |= kEsfParseReported1309;
  }
}

void Lexer::wordTail() {
  if (!next()) return;
  while (!endOfInput()) {
    unsigned char la = ahead();
    if (aheadClass() == kClassLetter)
      count(env->upperCase[la]);
    else if (aheadClass() == kClassDigit)
      count(la);
    else
      break;
    if (!next()) return;
  }
  if (total <= kTextMax) {
    token->number = kEsfTokUnknown;
    lookup(token->text, token->length);
  }
}

void Lexer::number(bool range) {
  token->number = kEsfTokNumber;
  token->value = 0;
  uint32_t limit = kDigitLimit;
  bool point = false;
  uint32_t digits = 1;
  if (range && work->nestingDepth < kEsfNestCapacity) {
    // The sign rule has just taken the sign off the stack; it is still there,
    // right above the top.
    const EsfNestEntry& above = esfNestingStack(env)[work->nestingDepth];
    if (above.text[0] == '-') {
      count('-');
      --limit;
    } else if (above.text[0] == '+') {
      --limit;
    }
  }
  if (range && hand() == static_cast<unsigned char>(nationalPoint())) {
    point = true;
    digits = 0;
    token->number = kEsfTokDecimal;
    --limit;
  }
  count(hand());
  bool tail = false;
  while (!endOfInput()) {
    unsigned char la = ahead();
    if (aheadClass() == kClassDigit) {
      count(la);
      ++digits;
    } else if (la == static_cast<unsigned char>(nationalPoint()) && range && !point) {
      point = true;
      --limit;
      token->number = kEsfTokDecimal;
      count(la);
    } else if (la == '-' || aheadClass() == kClassLetter) {
      ++total;
      if (total > kTextMax) {
        result = kEsfValueTooLong;
        token->length = static_cast<uint16_t>(kTextMax);
        return;
      }
      add(aheadClass() == kClassLetter ? env->upperCase[la] : la);
      tail = true;
      break;
    } else {
      break;
    }
    if (!next()) return;
  }
  if (tail) {
    wordTail();
    return;
  }
  if (total > kTextMax) result = kEsfValueTooLong;
  if (point && token->length > 0 && token->text[token->length - 1] == nationalPoint()) {
    token->text[--token->length] = ' ';
    --total;
    token->number = kEsfTokNumber;
  }
  if (range) {
    if (digits > limit) result = kEsfValueTooLong;
    return;
  }
  uint32_t code = 0;
  QYWPLC2D(token->text, token->length, &token->value, &code);
  if (code != 0) {
    token->value = 0;
    result = kEsfValueTooLong;
  }
}

void Lexer::quoted() {
  token->number = kEsfTokString;
  if (!next()) return;
  bool keepBlanks = false;
  for (const char* k : kLeadingBlankKeywords)
    if (keywordIs(work, k)) keepBlanks = true;
  if (!keepBlanks) skipBlanks();
  while (!endOfInput() && !stopped()) {
    if (!scan.inDoubleByte) {
      // The characters before a quote; the quote itself is left to the steps below.
      const Taken taken = takeWithinRecord([](unsigned char c) { return c == '\''; }, [](unsigned char) {},
                                           [](unsigned char) { return false; });
      if (taken == Taken::kStepLeft) {
        if (!next()) break;
        continue;
      }
    }
    unsigned char c = hand();
    bool stored = token->length < kTextMax;
    add(c);
    if (c == '\'' && !scan.inDoubleByte) {
      if (ahead() == '\'') {
        if (!next() || !next()) break;
        continue;
      }
      if (stored) token->text[--token->length] = ' ';
      break;
    }
    if (!next()) break;
  }
  if (token->length == 0) token->length = 1;
}

void Lexer::special() {
  token->number = kEsfTokUnknown;
  unsigned char c = hand();
  token->text[0] = static_cast<char>(c);
  token->length = 1;
  const unsigned char nnot = static_cast<unsigned char>(nationalNot());
  // The byte 0xAA pairs as well: exported files write it for the NOT sign
  // whenever double-byte support is off, whatever the national NOT character.
  auto pairs = [&](unsigned char x) {
    return x == '=' || x == '<' || x == '>' || x == kNotSign || (nnot != 0 && x == nnot);
  };
  if (pairs(c) && pairs(ahead())) {
    if (!next()) return;
    token->text[1] = static_cast<char>(hand());
    token->length = 2;
  }
  char key[2] = {token->text[0], token->text[1]};
  for (uint16_t i = 0; i < token->length; ++i)
    if (nnot != 0 && static_cast<unsigned char>(key[i]) == nnot) key[i] = static_cast<char>(kNotSign);
  lookup(key, token->length);
  if (token->number == kEsfTokUnknown && token->length == 1 && c == '*' &&
      esf::sameBytes(work->keyword, "NAME", 4) &&
      (esf::sameBytes(work->currentTag, ":DEFITEM", 8) || esf::sameBytes(work->currentTag, ":RECDITEM", 9) ||
       esf::sameBytes(work->currentTag, ":CONTITEM", 9)))
    token->number = kEsfTokName;
  if (token->number == kEsfTokUnknown) {
    if (c == kShiftOut)
      while (hand() != kShiftIn && !endOfInput() && next()) {
      }
    result = kEsfUnknownToken;
  }
}

bool recordIsHeader(const ProcedureContext* env, const char* record) {
  // Asked before every token, so it stops at the first byte that differs.
  static constexpr char kHeader[] = ":QYWE ";
  for (int i = 0; i < 6; ++i)
    if (env->upperCase[static_cast<unsigned char>(record[i])] != static_cast<unsigned char>(kHeader[i])) return false;
  return true;
}

void Lexer::headers() {
  const EsfNestEntry* reference = nullptr;
  if (work->nestingDepth > 0) {
    const EsfNestEntry* stack = esfNestingStack(env);
    reference = &stack[work->nestingDepth - 1];
    if (reference->text[0] == '.' && work->nestingDepth > 1) reference = &stack[work->nestingDepth - 2];
  }
  char* record = state->currentRecord;
  while (recordIsHeader(env, record) && !endOfInput() && !stopped()) {
    bool skip = work->nestingDepth == 0 ||
                (reference->text[0] == ':' && reference->text[1] == 'E' &&
                 esf::sameBytes(reference->text + 2, work->partTag + 1, 7) && reference->number != kEsfTokName);
    if (!skip) break;
    std::memcpy(work->headerLevel, record + 6, 3);
    if (work->nestingDepth == 0) {
      std::memcpy(work->headerLevelCopy, record + 6, 3);
      std::memcpy(state->level, record + 6, 3);
    }
    work->columnIndex = work->lastTextIndex;
    work->currentChar = ' ';
    work->currentClass = 3;
    scan.consumed = ' ';
    skipBlanks();
  }
}

// A clause code given twice in one process: one message for every earlier clause
// that names the same code as the clause about to be read.
void Lexer::duplicateClauses(FunSqlClause* first) {
  FunSqlClause* last = first;
  while (last != nullptr && last->next) last = last->next.get();
  if (last == nullptr || (last->workingSpace[kEsfClauseFlags] & kEsfClauseGiven) == 0) return;
  for (FunSqlClause* c = first; c != nullptr && c != last; c = c->next.get()) {
    if ((c->workingSpace[kEsfClauseFlags] & kEsfClauseGiven) == 0 || c->clause != last->clause) continue;
    if (stopped()) return;
    const bool current = work->entityLine >= work->inputLine;
    work->messageRecord = current ? state->currentRecord : work->previousRecord;
    work->messageLine = current ? work->inputLine : work->previousLine;
    esf::issue(env, nullptr, work->entityLine, kDuplicateClause, 0, nullptr, 0);
  }
}

// Where a text block goes: the text and its length in the member's records,
// when the member has them.
struct Destination {
  Link32<char>* text = nullptr;
  uint32_t* length = nullptr;
};

void Lexer::handOff() {
  const char* tag = work->currentTag;
  EsfScanners& s = esf::exchangeState().scanners;
  EsfBodyScanner body = nullptr;
  if (esf::sameBytes(tag, ":CFIELD  ", 9) || esf::sameBytes(tag, ":VFIELD  ", 9)) body = s.fieldValue;
  else if (esf::sameBytes(tag, ":PROL    ", 9)) body = s.prologue;
  else if (esf::sameBytes(tag, ":ROW     ", 9)) body = s.row;
  else if (esf::sameBytes(tag, ":BENCODE ", 9)) body = s.encoded;
  else if (esf::sameBytes(tag, ":SCRIPT  ", 9)) body = s.script;
  if (body != nullptr) {
    env->lastResult = body(env, file);
    return;
  }
  const TextBlockRow* row = nullptr;
  for (const TextBlockRow& r : kTextBlocks)
    if (esf::sameBytes(tag, r.tag, 9)) row = &r;
  if (row == nullptr) return;

  char endTag[10];
  std::memset(endTag, ' ', 9);
  std::memcpy(endTag, row->endTag, std::strlen(row->endTag));
  endTag[9] = 0;
  Destination to;
  uint32_t scratch[2] = {};
  uint32_t* firstLine = &scratch[0];
  uint32_t* lineGap = &scratch[1];
  void* root = state->memberRecords[0];
  const bool process = state->partKind == kEsfMemberKindProcess && root != nullptr;
  auto* fun = static_cast<ExpandedFun*>(root);
  bool executeAfter = false;
  FunSqlClause* sqlClause = nullptr;
  if (row->tag == kTextBlocks[1].tag || row->tag == kTextBlocks[2].tag) {  // :STMTS, :BEFORE
    if (process) to = {&fun->before, &fun->beforeLength};
    firstLine = &state->textLineWords[2];
    lineGap = &state->textLineWords[0];
  } else if (row->tag == kTextBlocks[3].tag) {  // :AFTER
    if (process && fun->option == kOptionExecute) {
      to = {&fun->before, &fun->beforeLength};
      lineGap = &state->textLineWords[0];
      executeAfter = true;
    } else {
      if (process) to = {&fun->after, &fun->afterLength};
      firstLine = &state->textLineWords[3];
      lineGap = &state->textLineWords[1];
    }
  } else if (row->tag == kTextBlocks[4].tag) {  // :SQL
    FunSqlClause* clause = process ? fun->sqlClauses.get() : nullptr;
    duplicateClauses(clause);
    while (clause != nullptr && clause->next) clause = clause->next.get();
    if (clause != nullptr) {
      to = {&clause->clauseText, &clause->clauseLength};
      sqlClause = clause;
    }
  } else if (row->tag == kTextBlocks[12].tag) {  // :INITIAL
    // The start-of-entity step makes the record the text goes into.
    EsfActionServices& services = esf::exchangeState().actions;
    void* created = nullptr;
    uint32_t rc = services.createRecord != nullptr ? services.createRecord(env, kEntityInitialValue, &created) : 0;
    env->lastResult = rc;
    if (rc == 0) work->actionBytes[kInitialValueActionByte] |= kInitialValueCreated;
    if (stopped()) return;
    if (auto* initial = static_cast<UIInitial*>(work->recordPointers[kInitialValueRecord])) to = {&initial->text, &initial->length};
  } else if (row->tag == kTextBlocks[0].tag) {  // :JOINCON
    firstLine = &state->joinWords[0];
    lineGap = &state->joinWords[1];
    if (state->partKind == kEsfMemberKindRecord && root != nullptr) {
      auto* rcd = static_cast<ExpandedRcd*>(root);
      to = {&rcd->join, &rcd->joinLength};
    }
  } else if (row->tag == kTextBlocks[8].tag || row->tag == kTextBlocks[9].tag) {  // :RCDHELP, :TITLE
    if (auto* ui = static_cast<RecordUIData*>(work->recordPointers[kRecordUiRecord]))
      to = row->tag == kTextBlocks[8].tag ? Destination{&ui->recordHelp, &ui->recordHelpLength}
                                          : Destination{&ui->title, &ui->titleLength};
  } else if (row->tag == kTextBlocks[10].tag || row->tag == kTextBlocks[11].tag) {  // :FLDHELP, :LABEL
    if (auto* p = static_cast<UIProperties*>(work->recordPointers[kPropertiesRecord]))
      to = row->tag == kTextBlocks[10].tag ? Destination{&p->fieldHelp, &p->fieldHelpLength}
                                           : Destination{&p->label, &p->labelLength};
  } else if (row->tag == kTextBlocks[5].tag || row->tag == kTextBlocks[6].tag) {  // :MAINPRC, :MAINFUN
    // The statements go to the main function the tag opened.
    void* current = work->recordPointers[0];
    if (state->partKind == kEsfMemberKindApplication && root != nullptr && current != nullptr && current != root) {
      auto* main = static_cast<AppMainFun*>(current);
      to = {&main->statements, &main->statementsLength};
    }
    firstLine = &state->textLineWords[2];
    lineGap = &state->textLineWords[0];
  } else if (row->tag == kTextBlocks[13].tag) {  // :TRACBAG, into the :KWPN record
    if (auto* node = static_cast<ModelInfoNode*>(work->recordPointers[kModelNodeRecord]))
      if (auto* info = reinterpret_cast<ModelInfoRecord*>(node->data.get())) to = {&info->traceBag, &info->traceBagLength};
  } else if (row->tag == kTextBlocks[7].tag && root != nullptr && state->partKind >= kEsfMemberKindTextFirst &&
             state->partKind <= kEsfMemberKindTextLast) {
    auto* txt = static_cast<ExpandedTxt*>(root);  // :TEXT of a text member
    to = {&txt->text, &txt->textLength};
  }

  // Without a reader the body is left to the following tokens.
  if (s.textBlock == nullptr) return;
  uint32_t rc = s.textBlock(env, file, env->textBuffer, &work->columnIndex, &work->inputLine, endTag, state->level,
                            to.text, to.length, firstLine, lineGap, &work->textBlockWord);
  env->lastResult = rc;
  if (executeAfter && state->textLineWords[2] == 0) state->textLineWords[2] = scratch[0];
  if (sqlClause != nullptr) {
    // The clause's line words are import-only bytes of a packed record.
    bytes::wr32(sqlClause->workingSpace + kEsfClauseFirstLine, scratch[0]);
    bytes::wr32(sqlClause->workingSpace + kEsfClauseLineGap, scratch[1]);
  }

  // The reader leaves the end tag's line in the work buffer; it is the next token.
  std::memcpy(state->currentRecord, env->textBuffer, kEsfRecordBytes);
  uint16_t at = work->columnIndex < kEsfLastTextIndex ? work->columnIndex : kEsfLastTextIndex;
  work->columnIndex = at;
  unsigned char c = static_cast<unsigned char>(state->currentRecord[at]);
  work->currentChar = static_cast<char>(c);
  work->currentClass = work->classes[c];
  if (rc == kTextBlockFault) {
    work->flags |= kEsfParseMemberError | kEsfParseIssued;
  } else if (rc == kTextBlockStop) {
    work->highestSeverity = kEsfStop;
    if (env->completion != nullptr) esf::setMessageArea(env, env->completion->number);
  } else if (rc == kTextBlockEndOfInput) {
    work->highestSeverity = kEsfStop;
    work->readFlags |= kEsfInputEnd;
    esf::setMessageArea(env, kEsfEndOfInput);
  }
}

}  // namespace

uint32_t esf::scanToken(ProcedureContext* env, ValStream* file, EsfToken* token, uint32_t* unblank) {
  ImportWork* work = esfParseState(env);
  // Once the end of input is reached the next call still delivers the end token
  // (also when the input ended inside the previous token); later calls do nothing.
  if (((work->readFlags & kEsfInputEnd) && token->number == kEsfTokEnd) || work->highestSeverity == kEsfStop)
    return 0;
  Lexer lx{env, file, token, work, contextState(env), EsfScanState{}};

  if (work->nestingDepth > 0 && work->nestingDepth <= kEsfNestCapacity &&
      esfNestingStack(env)[work->nestingDepth - 1].text[0] == '.' && token->text[0] == '.')
    lx.handOff();

  std::memset(token, 0, offsetof(EsfToken, text));
  std::memset(token->text, ' ', std::min<uint32_t>(*unblank, sizeof token->text));
  lx.scan.consumed = ' ';
  lx.skipBlanks();
  if (recordIsHeader(env, lx.state->currentRecord) && !lx.endOfInput() && !lx.stopped()) lx.headers();
  const bool range = esf::sameBytes(work->keyword, "RANGE ", 6);
  token->line = work->inputLine;

  if (!lx.stopped()) {
    unsigned char c = lx.hand();
    unsigned char k = work->classes[c];
    if (lx.endOfInput()) {
      token->number = kEsfTokEnd;
      token->length = 1;
    } else if (k == kClassLetter || k == kClassNational || (c == kShiftOut && !lx.keywordMode())) {
      lx.word();
    } else if (c == ':' && lx.aheadClass() == kClassLetter && work->columnIndex == 1 && lx.keywordMode()) {
      lx.word();
    } else if (c == '\'') {
      lx.quoted();
    } else if (k == kClassDigit ||
               (range && c == static_cast<unsigned char>(lx.nationalPoint()) && lx.aheadClass() == kClassDigit)) {
      lx.number(range);
    } else {
      lx.special();
    }
  }
  // The lexer stores characters only below the length it leaves (an operator's
  // two are counted as well, to be safe).
  *unblank = std::min<uint32_t>(std::max<uint32_t>(token->length, 2), sizeof token->text);
  if (lx.scan.result == kEsfStop) return kEsfStop;
  work->flags |= kEsfParseKeywords;
  uint32_t result = lx.result;
  if ((result == kEsfValueTooLong || result == kEsfBadNameChar) && work->highestSeverity != kEsfStop) {
    const bool current = token->line >= work->inputLine;
    const char* record = current ? lx.state->currentRecord : work->previousRecord;
    uint32_t line = current ? work->inputLine : work->previousLine;
    work->messageRecord = record;
    work->messageLine = line;
    MessageInsert insert{nullptr, work->keyword, 8, 'C', 0};
    esf::issue(env, record, line, static_cast<uint16_t>(result), 0, &insert, 1);
  }
  if (result == kEsfUnknownToken && work->syntaxMessage != 1295 && work->syntaxMessage != kEsfBadNameChar)
    work->syntaxMessage = kEsfUnknownToken;
  return result;
}

extern "C" uint32_t QYWPEFSN(ProcedureContext* env, ValStream* file, EsfToken* token) {
  uint32_t unblank = kEsfTokenTextBytes;
  return esf::scanToken(env, file, token, &unblank);
}
