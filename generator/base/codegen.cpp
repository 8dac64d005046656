/*
 * Writes the lines of generated members. Code or Comment starts a line by stamping module tag and
 * line number into ident_ and putting the indent into line_. The << calls then extend line_
 * directly or, in comment mode, queue inserts for the template. endLine expands, formats, splits
 * and writes the result and empties line_ for the next start. openGen selects the output file and
 * the formatter, and initialize has to load the comment library before a numbered comment text is
 * requested. That library belongs to a keeper that outlives the runs; the writer just borrows its
 * handle.
 */
#include "codegen.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdio>
#include <string>
#include <vector>

#include "YRBCME40.h"
#include "condition.h"
#include "files.h"
#include "formatters.h"
#include "module.h"
#include "module_loader.h"
#include "paths.h"
#include "sosi.h"
#include "taskset.h"
#include "templatemgr.h"

ModuleSlot modYRBSVGEN("YRBSVGEN", "H2");

CodeGenerator gen;
GenTab tabNAM{19}, tabLEN{30}, tabTYP{35}, tabDEC{36}, tabPIC{40}, tabKWD{45};

namespace {
// A null `f` falls back to the COBOL formatter, so lines can be started and finished before
// openGen has set formatter_.
LineScanner* anyFormatter(LineScanner* f) {
  if (f) return f;
  static CobolFormatter fallback;  // before any member was opened
  return cobolFormatter ? cobolFormatter : &fallback;
}

using LoadStringFn = int (*)(unsigned, char*, int, int*);

// The comment library stays loaded from one run to the next, and is taken
// again while the same name still finds the same, unchanged file; a changed
// file is loaded anew.
class KeptCommentLibrary {
 public:
  ~KeptCommentLibrary() { drop(); }
  // The library's text entry, looked up once per load.
  LoadStringFn loadString(void* handle) {
    if (!handle) return nullptr;
    // A handle other than the kept one is looked up afresh and leaves the cached entry alone.
    if (handle != handle_) return reinterpret_cast<LoadStringFn>(platform::findEntry(handle, "CmeLoadString"));
    // The flag is separate from the pointer so that a failed lookup is remembered too and not
    // repeated for the next comment text.
    if (!loadStringLooked_) {
      loadString_ = reinterpret_cast<LoadStringFn>(platform::findEntry(handle_, "CmeLoadString"));
      loadStringLooked_ = true;
    }
    return loadString_;
  }
  void* load(const std::string& name, platform::LoadError* error) {
    if (handle_ && name == name_) {
      if (unchanged()) return handle_;
      drop();  // closed first, so the name finds the new file
    }
    // The new library is opened before the old one is dropped: when a load under another name
    // fails, the library held so far stays in place.
    void* h = platform::loadModule(name, error);
    if (!h) return nullptr;
    drop();
    handle_ = h;
    name_ = name;
    file_.clear();
    link_map* map = nullptr;
    // The link map tells which file the loader resolved the name to; unchanged() later compares
    // the identity of that file.
    if (::dlinfo(h, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name) file_ = map->l_name;
    if (!fileIdentity(file_, identity_)) file_.clear();  // not known: loaded anew each time
    return h;
  }

 private:
  bool unchanged() const {
    FileIdentity now;
    return fileIdentity(file_, now) && now == identity_;
  }
  // The cached entry points into the library, so it has to be forgotten together with the handle.
  void drop() {
    if (handle_) platform::unloadModule(handle_);
    handle_ = nullptr;
    loadString_ = nullptr;
    loadStringLooked_ = false;
    name_.clear();
    file_.clear();
  }
  void* handle_ = nullptr;
  LoadStringFn loadString_ = nullptr;
  bool loadStringLooked_ = false;
  std::string name_;
  std::string file_;
  FileIdentity identity_;
};

KeptCommentLibrary& keptCommentLibrary() {
  static KeptCommentLibrary kept;
  return kept;
}
}  // namespace

CodeGenerator::~CodeGenerator() {
  // An exception leaving a destructor would end the process, so whatever closing the member throws
  // is swallowed.
  try {
    reset();
  } catch (...) {
  }
}

// Unfinished text, queued inserts and pushed indents are discarded, not written.
void CodeGenerator::reset() {
  commentMode_ = 0;
  seqFreeAll<AString>(inserts_);
  formatter_ = nullptr;
  line_ = AString();
  template_ = AString();
  commentTextNumber_ = 0;
  indent_ = AString();
  indentWidth_ = 0;
  indentStack_.clear();
  tag_ = AString();
  lineNumber_ = 0;
  ident_ = AString();
  commentLibrary_ = nullptr;  // stays loaded for the next run
  output_.close();
}

AString CodeGenerator::identification(const AString& tag, unsigned long lineNumber) {
  static const char digits[] = "0123456789ABCDEF";
  unsigned long n = lineNumber % 4095;
  std::string ident(8, ' ');
  for (size_t i = 0; i < 5 && i + 3 < tag.length(); ++i) ident[i] = tag.charAt(i + 4);
  ident[5] = digits[(n >> 8) & 15];
  ident[6] = digits[(n >> 4) & 15];
  ident[7] = digits[n & 15];
  return AString(std::move(ident));
}

void CodeGenerator::startLine(Module& module, unsigned long lineNumber) {
  if (&module.tag() != &tag_) tag_ = module.tag();
  lineNumber_ = static_cast<uint32_t>(lineNumber);
  ident_ = identification(tag_, lineNumber);
}

CodeGenerator& CodeGenerator::Code(Module& module, unsigned long lineNumber) {
  startLine(module, lineNumber);
  commentMode_ = 0;
  // The indent is appended to whatever line_ holds, so the line before must have been closed with
  // endLine.
  if (indentWidth_ > 0) genText(indent_);
  return *this;
}

CodeGenerator& CodeGenerator::Comment(Module& module, unsigned long lineNumber, const char* templ) {
  startLine(module, lineNumber);
  commentMode_ = 1;
  // Zero stands for a template passed in directly; expandTemplate puts this number into its
  // messages.
  commentTextNumber_ = 0;
  if (indentWidth_ > 0) genText(indent_);
  anyFormatter(formatter_)->commentLinePrefix(line_);
  // An empty template is a blank comment line asked for (a prolog's
  // heading); only a comment text that is empty is worth a message.
  template_ = AString(templ);
  return *this;
}

CodeGenerator& CodeGenerator::Comment(Module& module, unsigned long lineNumber,
                                      unsigned long textNumber) {
  startLine(module, lineNumber);
  commentMode_ = 1;
  commentTextNumber_ = static_cast<uint32_t>(textNumber);
  if (indentWidth_ > 0) genText(indent_);
  anyFormatter(formatter_)->commentLinePrefix(line_);
  template_ = loadCommentText(textNumber);
  if (template_.empty()) {
    Condition c(modYRBSVGEN, 2, 72, sevPlain);
    c.addInsert(AString(textNumber));
    c.addInsert("YRBSVGEN");
    c.trap();
  }
  return *this;
}

void CodeGenerator::CommentSeparator(Module& module, unsigned long lineNumber) {
  startLine(module, lineNumber);
  commentMode_ = 1;
  if (indentWidth_ > 0) genText(indent_);
  anyFormatter(formatter_)->commentLinePrefix(line_);
  template_ = AString(std::string(65, '-'));
  endLine();
}

// A TAB in `text` is followed by one byte that counts blanks, and a '.' right after that byte is
// swallowed. "A", TAB, byte 3, ".B" becomes "A", three blanks, "B". The byte is a width here,
// whereas in a queued comment insert it is a column.
void CodeGenerator::genText(const AString& text) {
  const std::string& s = text.str();
  std::string& line = line_.str();
  size_t i = 0;
  while (i < s.size()) {
    size_t tab = s.find('\t', i);
    if (tab == std::string::npos) {
      line.append(s, i, std::string::npos);
      return;
    }
    line.append(s, i, tab - i);
    i = tab + 1;
    if (i >= s.size()) return;  // a TAB without its count adds nothing
    line.append(static_cast<unsigned char>(s[i]), ' ');
    ++i;
    if (i < s.size() && s[i] == '.') ++i;
  }
}

CodeGenerator& CodeGenerator::operator<<(const GenTab& tab) {
  if (commentMode_) {
    // How long the line will be is unknown until the template is expanded, so the stop is queued
    // as an insert and uses up one %n number. Its column has to fit into one byte.
    std::string stop = "\t";
    stop += static_cast<char>(tab.column & 0xFF);
    addInsert(AString(std::move(stop)));
    return *this;
  }
  size_t column = tab.column < 1 ? 1 : static_cast<size_t>(tab.column);
  // A line that already reaches the column is finished, and the stop is taken on a fresh line that
  // has the formatter's prefix but no indent. For tabPIC (40), a line of 25 characters is padded
  // to 39 so the next text starts in column 40, while one of 40 characters is ended first.
  if (line_.length() >= column) {
    endLine();
    anyFormatter(formatter_)->codeLinePrefix(line_);
  }
  line_.leftJustify(column - 1);
  return *this;
}

CodeGenerator& CodeGenerator::operator<<(const AString& text) {
  if (commentMode_) addInsert(text);
  else genText(text);
  return *this;
}

// Moves the template to line_ piece by piece and replaces %1 to %9 by the queued inserts in their
// order of arrival. With inserts X and Y, "A %2 B %1" gives "A Y B X". A single digit is read, so
// "%12" is insert 1 followed by "2".
void CodeGenerator::expandTemplate() {
  std::vector<const AString*> ins;
  for (auto* n = seqFirst<AString>(inserts_); n; n = n->nextNode()) ins.push_back(&n->element);
  std::string& line = line_.str();
  std::string& t = template_.str();
  size_t consumed = 0;  // characters of the original template already taken
  size_t p = t.find('%');
  while (p != std::string::npos) {
    // A '%' without a digit stops the expansion, and the rest is copied as it stands, '%'
    // included. The reported position counts from 1 in the original template and names the
    // character after the '%': "50% of" reports 4. `consumed` makes up for the part already
    // erased.
    if (p + 1 >= t.size() || !AString::isDigitChar(t[p + 1])) {
      Condition c(modYRBSVGEN, 3, 74, sevPlain);
      c.addInsert(AString(static_cast<unsigned long>(consumed + p + 2)));
      c.addInsert(AString(static_cast<unsigned long>(commentTextNumber_)));
      c.addInsert("YRBSVGEN");
      c.trap();
      break;
    }
    line.append(t, 0, p);
    unsigned k = static_cast<unsigned>(t[p + 1] - '0');
    t.erase(0, p + 2);
    consumed += p + 2;
    // A number that has no insert is reported and left out of the text; the expansion goes on
    // behind it.
    if (k == 0 || k > ins.size()) {
      Condition c(modYRBSVGEN, 4, 73, sevPlain);
      c.addInsert(AString(k));
      c.addInsert(AString(static_cast<unsigned long>(commentTextNumber_)));
      c.addInsert("YRBSVGEN");
      c.trap();
    } else {
      const std::string& insert = ins[k - 1]->str();
      // A queued column stop pads the line up to its column and leaves a longer line as it is.
      if (!insert.empty() && insert[0] == '\t') {
        size_t column = insert.size() > 1 ? static_cast<unsigned char>(insert[1]) : 0;
        if (line.size() < column) line.append(column - line.size(), ' ');
      } else {
        line += insert;
      }
    }
    p = t.find('%');
  }
  line += t;
  t.clear();
}

void CodeGenerator::writePhysical(AString& text) {
  // Lines of sourceFormatter get no newline here. The null test covers the time when both pointers
  // are null and would compare equal.
  bool newline = formatter_ != sourceFormatter || formatter_ == nullptr;
  if (lineSink_) {
    lineSink_->append(text.str());
    if (newline) lineSink_->push_back('\n');
    return;
  }
  output_ << text;
  if (newline) output_ << '\n';
}

void CodeGenerator::endLine() {
  LineScanner* fmt = anyFormatter(formatter_);
  // At comment level 0 a comment line is not written, but its inserts and line_ are still cleared
  // below, or they would leak into the next line.
  if (!(commentMode_ && taskSet.commentLvl == 0)) {
    if (commentMode_) expandTemplate();
    // Shift characters lengthen the line, so they have to be in place before it is split.
    if (taskSet.targSys() != sys_KS700 && line_.includesDBCS()) line_ = insertSOSI(line_);
    fmt->prepareLine(line_);
    // splitLine hands out one piece per round and leaves the remainder in line_, which is written
    // after the loop; all pieces carry the same identification.
    AString piece;
    while (fmt->splitLine(line_, piece)) writePhysical(fmt->finishLine(piece, ident_));
    writePhysical(fmt->finishLine(line_, ident_));
  }
  if (commentMode_) seqFreeAll<AString>(inserts_);
  line_ = AString();
}

// Takes effect with the next line started, since Code and Comment copy the indent at their start.
// From width 7, pushing 4 gives 11, and popIndent goes back to 7.
void CodeGenerator::pushRelativeIndent(unsigned long n) {
  indentStack_.push(indentWidth_);
  indentWidth_ += static_cast<uint32_t>(n);
  indent_ = AString(std::string(indentWidth_, ' '));
}

// Column 8 means seven blanks; columns 0 and 1 both mean none.
void CodeGenerator::pushAbsoluteIndent(unsigned long column) {
  indentStack_.push(indentWidth_);
  indentWidth_ = column > 0 ? static_cast<uint32_t>(column - 1) : 0;
  indent_ = AString(std::string(indentWidth_, ' '));
}

void CodeGenerator::popIndent() {
  IndentNode* n = indentStack_.pop();
  // The severe trap throws, so `n` is not null after this block.
  if (!n) {
    Cnd_Severe c(modYRBSVGEN, 5, 62);
    c.addInsert("YRBSVGEN");
    c.addInsert("Empty Indent Stack in popIndent");
    c.trap();
  }
  indentWidth_ = n->width;
  delete n;
  indent_ = AString(std::string(indentWidth_, ' '));
}

void CodeGenerator::openGen(const AString& name, Enum_PartType kind) {
  AString dir;
  if (TemplateMgr::tm) TemplateMgr::tm->resolvePath(TemplateMgr::pathType_GenOut, dir);
  if (dir.empty()) dir = ".";
  const char* ext = "???";
  switch (kind) {
    case 1: ext = taskSet.targSys() == sys_QL5TOVA ? "TVX" : "CBL"; break;
    case 2: ext = "WYP"; break;
    case 10: ext = "CPY"; break;
    case 11:
    case 12: ext = "CBL"; break;
    case 13: ext = "DDS"; break;
    default: break;
  }
  AString path = dir + "\\" + name + "." + ext;
  if (Module::tracing(5))
    modYRBSVGEN.get().traceLine(AString("CodeGenerator::openGen - genOutName(") + path + ")");
  // Closed before the checks below, so a refused or failed open leaves no earlier member open to
  // receive the new text.
  closeGen();
  // A member name from the definitions must not place the member outside the
  // folder of generated members.
  AString leaf = name + "." + ext;
  if (name.empty() || !platform::joinPath(systemPath(dir), systemPath(leaf), true)) {
    Cnd_Severe c(modYRBSVGEN, 6, 58);
    c.addInsert(path);
    c.trap();
  }
  output_.open(path, kModeOutput, 0);
  if (output_.fail() || !output_.isOpen()) {
    Cnd_Severe c(modYRBSVGEN, 7, 58);
    c.addInsert(path);
    c.trap();
  }
  // Reached only after a successful open; a severe condition above leaves the former formatter
  // selected.
  if (kind == part_MessageFormat) formatter_ = sourceFormatter;
  else if (kind == part_DataDescription) formatter_ = plainFormatter;
  else formatter_ = cobolFormatter;
}

void CodeGenerator::closeGen() { output_.close(); }

void CodeGenerator::initialize() {
  if (Module::tracing(5))
    modYRBSVGEN.get().traceLine(AString("CodeGenerator::initialize - commentFileName(") +
                                taskSet.commentFileName + ")");
  commentLibrary_ = nullptr;
  const AString& name = taskSet.commentFileName;
  platform::LoadError first;
  // The name is made from the caller's language text: load it by name only,
  // never as a path.
  if (name.empty() || name.indexOfAnyOf("/\\") != 0) first.code = platform::kModuleNotFound;
  else commentLibrary_ = keptCommentLibrary().load(name.str(), &first);
  // A configured library that cannot be loaded does not end the run yet: the default library is
  // tried first.
  if (!commentLibrary_) {
    platform::LoadError second;
    commentLibrary_ = keptCommentLibrary().load("YRBCME40", &second);
  }
  // The message names the configured library and its own error, not the error of the default one.
  if (!commentLibrary_) {
    Cnd_Severe c(modYRBSVGEN, 8, 68);
    c.addInsert(name);
    c.addInsert(AString(first.code));
    c.trap();
  }
}

AString CodeGenerator::loadCommentText(unsigned long number) {
  char buffer[256] = {0};
  int error = 0;
  int n = 0;
  LoadStringFn load = nullptr;
  if (commentLibrary_) load = keptCommentLibrary().loadString(commentLibrary_);
  if (load) n = load(static_cast<unsigned>(number), buffer, 256, &error);
  else error = commentLibrary_ ? platform::kEntryNotFound : platform::kModuleNotFound;
  // The error code counts only when no text came back. An empty text without an error becomes a
  // single blank.
  if (n <= 0 && error != 0) {
    Cnd_Severe c(modYRBSVGEN, 9, 69);
    c.addInsert(AString(error));
    c.addInsert(AString(number));
    c.addInsert(taskSet.commentFileName);
    c.trap();
  }
  if (n <= 0) return AString(" ");
  // A text that fills the buffer is cut to 255 characters to leave room for the terminator.
  buffer[n < 256 ? n : 255] = '\0';
  return AString(" ") + buffer;
}
