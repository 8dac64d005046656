// esfgen: the stand-in of the host development environment, the generator's
// caller. It imports an exchange file, hands the stored members with the
// caller's control data and structure lists to the generator's entry, one run
// for each application, map group and table named, and keeps every file a
// run wrote in the output folder.
//
//   esfgen [options] PARTS.esf
//
// Each run writes into a scratch folder inside the output folder first; only
// plain files are moved out of it, so nothing lands outside
// the output folder, and a file already there is replaced only with --force.
// Every file to be written is checked before the first one is: an input of
// the call, a folder, or (without --force) anything already there under that
// name refuses them all. The texts --keep-checked keeps follow the same rules.
// What the runs and the check say is held until the call knows it may write:
// a call that refuses says why and nothing else. An --out or --keep-checked
// that names a file is refused before the exchange file is read.
// A scratch folder left by a run that was killed is removed by the next run.
//
// A call whose runs do not all succeed writes nothing: the files of one call
// are kept together or not at all.
//
// Exit status: 0 every run generated; 1 the import's run code is 8 or more, a
// member named is not in the file, an input cannot be read, an output cannot
// be written, or a run ends with an error; 2 a usage error.
#include <fcntl.h>
#include <getopt.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "check.h"
#include "cobccheck.h"
#include "esfhost.h"
#include "file_lock.h"
#include "output_file.h"
#include "source_date.h"

namespace fs = std::filesystem;

namespace {

constexpr int kGenerated = 0, kFailed = 1, kUsage = 2;
// parseOptions: the usage was asked for and shown.
constexpr int kHelpShown = -1;
// The generator's return codes up to this one are warnings at most.
constexpr int kHighestGoodReturn = 0;

const char kUsageText[] =
    "usage: esfgen [options] PARTS.esf\n"
    "  --out DIR            the folder the generated files go to (default: the current folder)\n"
    "  --force              replace files already in DIR\n"
    "  --control FILE       the control data\n"
    "  --target NAME|NUMBER the target system (KROBATCH or 4, ...); overrides the control data's\n"
    "                       targSys and sets QYWENV to the target's class\n"
    "  --structure FILE     the applications' structure lists\n"
    "  --sql-tables FILE    write to FILE the SQL statements that create the SQL row records'\n"
    "                       tables, and generate nothing (tools/sqlload.sh runs them)\n"
    "  --application NAME   generate this application (may repeat)\n"
    "  --mapgroup NAME      generate this map group (may repeat)\n"
    "  --table NAME         generate this table (may repeat)\n"
    "  --check              check each program written with cobc\n"
    "  --keep-checked DIR   keep the texts the check compiled in DIR\n"
    "  --help               print this text and exit\n"
    "Without --application, --mapgroup or --table every application of the file is generated.\n";

// The targets --target and the control data's targSys name, by number and
// class, as the generator knows them.
std::string targetList() {
  std::string list, line = "Targets (--target NUMBER or NAME):";
  for (int target = 0; target <= 255; ++target)
    if (const std::string env = esfhost::targetEnvironment(target); !env.empty()) {
      const std::string entry = " " + std::to_string(target) + " " + env + ",";
      if (line.size() + entry.size() > 76) {
        list += line + "\n";
        line = " ";
      }
      line += entry;
    }
  line.back() = '.';
  return list + line + "\nThe programs of targets 4 and 7 run here, with tools/cobrun.sh.\n";
}

struct Options {
  std::string parts, out = ".", control, structure, keepChecked, sqlTables;
  std::string targetText;
  int target = -1;
  bool force = false, check = false;
  std::vector<std::string> applications, mapGroups, tables;
};

// What one run generates.
struct Work {
  uint8_t task;
  uint8_t memberType;
  const char* kind;  // "application", "map group", "table"
  std::string name;
};

// A line to standard error. What was written to standard output before it
// goes out first, so a log of both reads in the order things happened.
void complain(const std::string& text) {
  std::fflush(stdout);
  std::fprintf(stderr, "esfgen: %s\n", text.c_str());
}

int usage(const std::string& problem) {
  if (!problem.empty()) complain(problem);
  std::fputs(kUsageText, stderr);
  return kUsage;
}

int failure(const std::string& text) {
  complain(text);
  return kFailed;
}

// Reads a file a run wrote (in its own scratch folder).
bool readOwnFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in || fs::is_directory(path)) return false;
  std::stringstream s;
  s << in.rdbuf();
  text = s.str();
  return !in.bad();
}

// Reads an input the user named; "" or the message that names the file.
std::string readInput(const char* what, const std::string& path, const esfhost::InputBounds& bounds,
                      std::string& text) {
  return esfhost::readInputFile(path, bounds, text).describe(what, path, bounds);
}

// Parses the command line; answers kGenerated, or the status to end with.
int parseOptions(int argc, char** argv, Options& o) {
  enum : int { kOut = 1000, kForce, kControl, kTarget, kStructure, kApplication, kMapGroup, kTable, kCheck, kKeep,
               kSqlTables, kHelp };
  static const option longOptions[] = {
      {"out", required_argument, nullptr, kOut},
      {"force", no_argument, nullptr, kForce},
      {"control", required_argument, nullptr, kControl},
      {"target", required_argument, nullptr, kTarget},
      {"structure", required_argument, nullptr, kStructure},
      {"application", required_argument, nullptr, kApplication},
      {"mapgroup", required_argument, nullptr, kMapGroup},
      {"table", required_argument, nullptr, kTable},
      {"check", no_argument, nullptr, kCheck},
      {"keep-checked", required_argument, nullptr, kKeep},
      {"sql-tables", required_argument, nullptr, kSqlTables},
      {"help", no_argument, nullptr, kHelp},
      {nullptr, 0, nullptr, 0}};
  opterr = 0;
  for (int c; (c = getopt_long(argc, argv, ":", longOptions, nullptr)) != -1;) {
    switch (c) {
      case kOut: o.out = optarg; break;
      case kForce: o.force = true; break;
      case kControl: o.control = optarg; break;
      case kTarget: o.targetText = optarg; break;
      case kStructure: o.structure = optarg; break;
      case kApplication: o.applications.push_back(optarg); break;
      case kMapGroup: o.mapGroups.push_back(optarg); break;
      case kTable: o.tables.push_back(optarg); break;
      case kCheck: o.check = true; break;
      case kKeep: o.keepChecked = optarg; break;
      case kSqlTables: o.sqlTables = optarg; break;
      case kHelp:
        std::fputs(kUsageText, stdout);
        std::fputs(targetList().c_str(), stdout);
        return kHelpShown;
      case ':': return usage(std::string(argv[optind - 1]) + " wants a value");
      default: return usage(std::string("unknown option ") + argv[optind - 1]);
    }
  }
  if (optind + 1 != argc) return usage(optind == argc ? "no exchange file named" : "more than one exchange file named");
  o.parts = argv[optind];
  if (o.out.empty()) return usage("--out names no folder");
  if (!o.sqlTables.empty()) return kGenerated;  // nothing is generated: no target is needed
  if (!o.keepChecked.empty() && !o.check) return usage("--keep-checked goes with --check");
  if (!o.targetText.empty()) {
    o.target = esfhost::targetNumber(o.targetText);
    if (o.target < 0) return usage("no target " + o.targetText + " (a number such as 4 or a name such as KROBATCH)");
  } else if (o.control.empty()) {
    return usage("no target: give --target or --control with targSys");
  }
  for (const auto* names : {&o.applications, &o.mapGroups, &o.tables})
    for (const std::string& n : *names)
      if (n.empty()) return usage("an empty member name");
  return kGenerated;
}

// An SQL name in double quotes, as SQLite reads a name whatever its letters.
std::string quotedName(const std::string& name) {
  std::string out = "\"";
  for (char c : name) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

// The statements that make the tables of the row records, one a line: each
// table a record names by text, with the columns of every record that reads
// it (a column qualified by a table's name or label belongs to that table,
// any other to the record's first table; a column given as an expression
// makes none), typed by their items (INTEGER for a whole number,
// NUMERIC(digits,decimals) for one with decimals, TEXT for characters), NOT
// NULL where the column's data code takes no null, and the key columns as the
// table's primary key, never null. A whole-number key is typed INT: SQLite
// would take an INTEGER primary key for its row number and make up a value
// for a null.
// A column holds no more than its items do: a check, named for what it
// holds, refuses a longer text, a value that is no number in a number's
// column, or a number of more digits before its point (the largest of the
// records that read it). Decimals past a column's are no check of the
// table: a statement's arithmetic stores them and the SQL stand-in cuts
// them to the column's scale, as the host database does; the loader
// refuses a row that gives them (it reads the scale from the type).
std::string sqlTableStatements(const esfhost::MemberSet& members) {
  struct Table {
    std::string name;
    std::vector<std::string> columns, keys;
    std::vector<std::string> kinds;
    std::vector<esfhost::SqlRowRecord::Column> facts;
  };
  std::vector<Table> tables;
  auto tableNamed = [&tables](const std::string& name) -> Table& {
    for (Table& t : tables)
      if (t.name == name) return t;
    tables.push_back({name, {}, {}, {}, {}});
    return tables.back();
  };
  auto plainName = [](const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
      return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '#' || c == '@' || c == '$';
    });
  };
  for (const esfhost::SqlRowRecord& r : esfhost::sqlRowRecords(members)) {
    std::vector<const esfhost::SqlRowRecord::Table*> named;
    for (const esfhost::SqlRowRecord::Table& t : r.tables)
      if (!t.byHostVariable) named.push_back(&t);
    if (named.empty()) continue;
    for (size_t i = 0; i < r.columns.size(); ++i) {
      std::string column = r.columns[i];
      const esfhost::SqlRowRecord::Table* owner = named.front();
      if (const size_t dot = column.find('.'); dot != std::string::npos) {
        const std::string qualifier = column.substr(0, dot);
        owner = nullptr;
        for (const auto* t : named)
          if (t->name == qualifier || t->label == qualifier) owner = t;
        column = column.substr(dot + 1);
      }
      if (!owner || !plainName(column)) continue;
      Table& t = tableNamed(owner->name);
      const esfhost::SqlRowRecord::Column facts = i < r.facts.size() ? r.facts[i] : esfhost::SqlRowRecord::Column{};
      if (auto known = std::find(t.columns.begin(), t.columns.end(), column); known != t.columns.end()) {
        esfhost::SqlRowRecord::Column& held = t.facts[static_cast<size_t>(known - t.columns.begin())];
        if (held.number != facts.number) {
          held.digits = held.characters = 0;  // items of two kinds: no bound
        } else {
          held.digits = std::max(held.digits - held.decimals, facts.digits - facts.decimals) +
                        std::max(held.decimals, facts.decimals);
          held.decimals = std::max(held.decimals, facts.decimals);
          held.characters = std::max(held.characters, facts.characters);
        }
        continue;
      }
      t.facts.push_back(facts);
      t.columns.push_back(column);
      t.kinds.push_back(std::string(!facts.number ? "TEXT" : facts.decimals ? "NUMERIC" : "INTEGER") +
                        (facts.nullable ? "" : " NOT NULL"));
      if (facts.key) t.keys.push_back(column);
    }
  }
  std::string out;
  for (const Table& t : tables) {
    out += "CREATE TABLE " + quotedName(t.name) + " (";
    for (size_t i = 0; i < t.columns.size(); ++i) {
      const bool key = std::find(t.keys.begin(), t.keys.end(), t.columns[i]) != t.keys.end();
      const esfhost::SqlRowRecord::Column& f = t.facts[i];
      // A decimal column's type gives its digits and scale, which the SQL
      // stand-in keeps in what it stores.
      std::string kind = t.kinds[i];
      if (kind.rfind("NUMERIC", 0) == 0 && f.number && f.decimals > 0 && f.digits >= f.decimals)
        kind = "NUMERIC(" + std::to_string(f.digits) + "," + std::to_string(f.decimals) + ")" + kind.substr(7);
      if (key && kind.rfind("INTEGER", 0) == 0) kind.replace(0, 7, "INT");
      if (key && kind.find(" NOT NULL") == std::string::npos) kind += " NOT NULL";
      out += (i ? ", " : "") + quotedName(t.columns[i]) + " " + kind;
      const std::string name = quotedName(t.columns[i]);
      const std::string plain = t.columns[i];
      const int whole = f.digits - f.decimals;
      if (f.number && f.digits > 0 && whole >= 0 && whole <= 18) {
        out += " CONSTRAINT " +
               quotedName(plain + " holds a number of " + std::to_string(whole) + " digits before its point at most") +
               " CHECK (" + name + " IS NULL OR typeof(" + name + ") IN ('integer', 'real') AND abs(" + name + ") < 1" +
               std::string(static_cast<size_t>(whole), '0') + ")";
      } else if (!f.number && f.characters > 0)
        out += " CONSTRAINT " + quotedName(plain + " holds " + std::to_string(f.characters) + " bytes at most") +
               " CHECK (length(CAST(" + name + " AS BLOB)) <= " + std::to_string(f.characters) + ")";
    }
    if (!t.keys.empty()) {
      out += ", PRIMARY KEY (";
      for (size_t i = 0; i < t.keys.size(); ++i) out += (i ? ", " : "") + quotedName(t.keys[i]);
      out += ")";
    }
    out += ");\n";
  }
  return out;
}

// The control data: the file's, with the target the options give.
int loadControl(const Options& o, esfhost::ControlData& control) {
  if (!o.control.empty()) {
    std::string text;
    if (const std::string error = readInput("the control data", o.control, esfhost::kControlBounds, text);
        !error.empty())
      return failure(error);
    const std::string error = control.parse(text);
    if (!error.empty()) return failure(o.control + ": " + error);
  }
  if (o.target >= 0) {
    control.setTarget(o.target);
  } else if (!control.symParm("QYWENV") && !esfhost::targetEnvironment(control.data().targSys).empty()) {
    // The target's class goes with the target unless the control data names it.
    control.setSymParm("QYWENV", esfhost::targetEnvironment(control.data().targSys));
  }
  const std::string target = control.checkTarget();
  if (!target.empty()) return failure(o.control + ": " + target);
  return kGenerated;
}

// The runs the options ask for; a member named that the file lacks is an
// error before any run.
int plan(const Options& o, const esfhost::MemberSet& members, std::vector<Work>& work) {
  const std::string file = fs::path(o.parts).filename().string();
  struct Asked {
    const std::vector<std::string>& names;
    uint8_t task, type;
    const char* kind;
  } const asked[] = {{o.applications, YRB_TASK_GENAPPL, esfhost::kAppl, "application"},
                     {o.mapGroups, YRB_TASK_GENMAPGROUP, esfhost::kMapGroup, "map group"},
                     {o.tables, YRB_TASK_GENTABLE, esfhost::kTable, "table"}};
  bool any = false;
  for (const Asked& a : asked)
    for (const std::string& name : a.names) {
      any = true;
      if (!members.part(a.type, name)) return failure("no " + std::string(a.kind) + " " + name + " in " + file);
      work.push_back({a.task, a.type, a.kind, name});
    }
  if (!any)
    for (const std::string& name : members.names(esfhost::kAppl))
      work.push_back({YRB_TASK_GENAPPL, esfhost::kAppl, "application", name});
  if (work.empty()) return failure("no application in " + file + "; name a map group or table to generate");
  return kGenerated;
}

// Scratch folders are named ".esfgen-" and six characters; each holds a lock
// file, locked for as long as the call that made the folder lives. The runs
// of one call each write into a folder of their own inside one scratch
// folder, so the call holds one lock (one open file) however many
// applications it generates.
constexpr char kScratchPrefix[] = ".esfgen-";
constexpr size_t kScratchNameLength = sizeof kScratchPrefix - 1 + 6;
constexpr char kScratchLock[] = ".esfgen-run";

// A scratch folder inside the output folder, gone with the object.
struct Scratch {
  explicit Scratch(const std::string& parent) {
    // A folder another run's sweep took for a dead run's is left to it.
    for (int attempt = 0; attempt < 5 && path.empty(); ++attempt) make(parent);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  ~Scratch() {
    std::error_code ignored;
    if (!path.empty()) fs::remove_all(path, ignored);
    if (lock >= 0) ::close(lock);
  }
  std::string path;

  // A new folder inside this one, for one run; empty when it cannot be made.
  // It lives under this folder's lock and goes with it.
  std::string runFolder() const {
    std::string pattern = path + "/XXXXXX";
    return mkdtemp(pattern.data()) ? pattern : std::string();
  }

 private:
  void make(const std::string& parent) {
    std::string pattern = parent + "/" + kScratchPrefix + "XXXXXX";
    if (!mkdtemp(pattern.data())) return;
    const std::string lockPath = pattern + "/" + kScratchLock;
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return;
    if (!platform::lockWholeFile(fd, true) || !platform::descriptorNamesPath(fd, lockPath.c_str())) {
      ::close(fd);
      return;
    }
    lock = fd;
    path = pattern;
  }
  int lock = -1;
};

// Removes the scratch folders in `folder` whose runs are gone: a folder whose
// lock file can be locked (or that has none) belongs to no living run. The
// sweep holds the lock while it removes, so a run starting meanwhile cannot
// take the folder for its own.
void sweepDeadScratch(const std::string& folder) {
  std::error_code error;
  std::vector<std::string> dead;
  for (const auto& e : fs::directory_iterator(folder, error)) {
    const std::string name = e.path().filename().string();
    if (name.size() != kScratchNameLength || name.rfind(kScratchPrefix, 0) != 0) continue;
    std::error_code statError;
    if (!fs::is_directory(e.symlink_status(statError))) continue;
    dead.push_back(e.path().string());
  }
  for (const std::string& path : dead) {
    const std::string lockPath = path + "/" + kScratchLock;
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) continue;
    if (platform::lockWholeFile(fd, true)) {
      std::error_code ignored;
      fs::remove_all(path, ignored);
    }
    ::close(fd);
  }
}

// What one run left in its scratch folder: the files it may keep, and the
// entries it may not (a folder, a link: moving them out could reach outside).
struct Written {
  std::vector<std::string> files;
  std::vector<std::string> refused;
};

Written collect(const std::string& folder) {
  Written w;
  std::error_code error;
  for (const auto& e : fs::directory_iterator(folder, error)) {
    const std::string name = e.path().filename().string();
    if (name == kScratchLock) continue;
    const bool plain = e.is_regular_file() && !e.is_symlink();
    (plain ? w.files : w.refused).push_back(name);
  }
  std::sort(w.files.begin(), w.files.end());
  return w;
}

// The generator names the folder it writes into in what it writes (the
// preparation commands give it as the place of the sources). A run writes
// into its scratch folder, which is gone afterwards: every mention of that
// folder, as given and in capitals as the commands spell it, becomes the
// output folder.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

std::string capitals(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// False when a file could not be rewritten.
bool retarget(const std::string& scratch, const std::vector<std::string>& files, const std::string& out) {
  bool ok = true;
  for (const std::string& f : files) {
    const fs::path path = fs::path(scratch) / f;
    std::string text;
    if (!readOwnFile(path.string(), text)) return false;
    std::string changed = replaceAll(text, scratch, out);
    changed = replaceAll(changed, capitals(scratch), capitals(out));
    if (changed == text) continue;
    std::ofstream rewritten(path, std::ios::binary | std::ios::trunc);
    rewritten << changed;
    ok = ok && static_cast<bool>(rewritten.flush());
  }
  return ok;
}

std::string readMessages(int fd) {
  std::string text;
  if (fd < 0 || lseek(fd, 0, SEEK_SET) < 0) return text;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  return text;
}

// What the runs and the check say, held until the call knows it may write:
// a call that refuses to write says only why, never that a program was
// generated or accepted. Lines keep their order and their stream.
class HeldOutput {
 public:
  void out(const std::string& text) {
    if (!text.empty()) lines_.push_back({false, text.back() == '\n' ? text : text + "\n"});
  }
  void err(const std::string& text) { lines_.push_back({true, text}); }
  // Everything held, in order, then nothing is held.
  void release() {
    for (const auto& [toErr, text] : lines_)
      if (toErr) complain(text);
      else std::fputs(text.c_str(), stdout);
    lines_.clear();
  }

 private:
  std::vector<std::pair<bool, std::string>> lines_;
};

// What a FILE written by a library holds; "" when it cannot be read back.
std::string readBack(std::FILE* file) {
  if (!file || std::fflush(file) != 0) return {};
  return readMessages(fileno(file));
}

// "" when `path` can be the folder an option names: a folder, or a name
// whose nearest existing part is a folder (it is made later). A file there
// is refused before anything is read or generated.
std::string folderProblem(const char* option, const std::string& path) {
  std::error_code error;
  for (fs::path p = fs::path(path); !p.empty(); p = p.parent_path()) {
    const fs::file_status st = fs::status(p, error);
    if (fs::exists(st)) {
      if (fs::is_directory(st)) return {};
      const std::string what = p == fs::path(path) ? path : p.string() + " (in " + path + ")";
      return what + " is a file, not a folder: " + option + " names the folder the files go to";
    }
    if (p == p.parent_path()) break;
  }
  return {};
}

// One file the call is about to write: where it goes and where it is now.
struct Move {
  fs::path from, to;
  bool generated;  // a generated file (else a text the check kept)
};

// The reasons a file may not go where the call would write it; empty when it
// may. `inputs` are the files the call reads.
std::vector<std::string> refusals(const std::vector<Move>& moves, bool force,
                                  const std::vector<std::pair<const char*, std::string>>& inputs) {
  std::vector<std::string> out;
  std::set<fs::path> seen;
  for (const Move& m : moves) {
    if (!seen.insert(m.to).second) continue;
    const std::string to = m.to.string();
    bool isInput = false;
    for (const auto& [what, path] : inputs)
      if (!path.empty() && platform::sameFile(to, path)) {
        out.push_back(to + " is " + what + " " + path + "; an input is never replaced");
        isInput = true;
        break;
      }
    if (isInput) continue;
    std::error_code error;
    // A link counts as what it is, not as what it points to: a dangling one
    // is there all the same.
    const fs::file_status st = fs::symlink_status(m.to, error);
    if (!fs::exists(st)) continue;
    if (fs::is_directory(st)) out.push_back(to + " is a folder");
    // A pipe, a device or a socket is no file of ours to replace, even with
    // --force: renaming over it would take a node someone else made.
    else if (!fs::is_regular_file(st) && !fs::is_symlink(st)) out.push_back(to + " is not a regular file");
    else if (!force) out.push_back(to + " already exists; give --force to replace it");
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (int status = parseOptions(argc, argv, o); status != kGenerated) return status == kHelpShown ? 0 : status;
  // A reproducible run takes its date and time from SOURCE_DATE_EPOCH.
  const platform::SourceDate fixedDate = platform::sourceDateEpoch();
  if (!fixedDate.error.empty()) return usage(fixedDate.error);

  for (const auto& [option, path] : {std::pair{"--out", o.out}, std::pair{"--keep-checked", o.keepChecked}})
    if (!path.empty())
      if (const std::string problem = folderProblem(option, path); !problem.empty()) return failure(problem);

  esfhost::ControlData control;
  if (o.sqlTables.empty())
    if (int status = loadControl(o, control); status != kGenerated) return status;
  std::vector<esfhost::StructureLine> structure;
  if (!o.structure.empty()) {
    std::string text;
    if (const std::string error = readInput("the structure list", o.structure, esfhost::kStructureBounds, text);
        !error.empty())
      return failure(error);
    const std::string error = esfhost::parseStructure(text, structure);
    if (!error.empty()) return failure(o.structure + ": " + error);
  }

  std::string parts;
  if (const std::string error = readInput("the exchange file", o.parts, esfhost::kExchangeBounds, parts);
      !error.empty())
    return failure(error);
  const std::string partsName = fs::path(o.parts).filename().string();
  esfhost::MemberSet members;
  const esfhost::ImportReport report = esfhost::importExchange(parts, members);
  // A hand-written line that ends in column 72 where the import goes on in
  // the next record loses its last character without a word from the
  // import: each such record is noted.
  for (const uint32_t line : report.continuedLines)
    complain(o.parts + ": line " + std::to_string(line) + ": column 72 is not blank: the line goes on in the next record");
  std::printf("esfgen: import of %s: run code %u, %zu members stored\n", o.parts.c_str(), report.code,
              report.stored);
  for (const std::string& m : report.messages) std::printf("  message %s\n", m.c_str());
  for (const std::string& n : report.notStored) std::printf("  not stored: %s\n", n.c_str());
  if (report.code >= kEsfRunErrors)
    return failure("the import of " + o.parts + " ended with run code " + std::to_string(report.code) +
                   "; nothing generated");
  if (const std::string error = esfhost::checkStructureFunctions(structure, members); !error.empty())
    return failure(o.structure + ": " + error + " in " + partsName);
  if (const std::string error = esfhost::applyStructure(structure, members); !error.empty())
    return failure(o.structure + ": " + error);

  if (!o.sqlTables.empty()) {
    const std::string text = sqlTableStatements(members);
    if (text.empty()) return failure(o.parts + " has no SQL row record that names its table: no table to make");
    platform::ReplacingOutput output;
    if (output.begin(o.sqlTables) != platform::ReplacingOutput::Begin::Ok)
      return failure("cannot write " + o.sqlTables);
    if (std::fwrite(text.data(), 1, text.size(), output.stream()) != text.size() || !output.commit())
      return failure("cannot write " + o.sqlTables);
    std::printf("esfgen: the SQL row records' tables written to %s\n", o.sqlTables.c_str());
    return 0;
  }

  std::vector<Work> work;
  if (int status = plan(o, members, work); status != kGenerated) return status;

  std::error_code error;
  fs::create_directories(o.out, error);
  if (error || !fs::is_directory(o.out)) return failure("cannot make the output folder " + o.out);
  sweepDeadScratch(o.out);
  if (!o.keepChecked.empty()) {
    fs::create_directories(o.keepChecked, error);
    if (error || !fs::is_directory(o.keepChecked)) return failure("cannot make the folder " + o.keepChecked);
    sweepDeadScratch(o.keepChecked);
  }

  // Every run first, into scratch folders; then the check; then the files move.
  struct Run {
    const Work* work;
    std::string folder;  // inside runScratch
    Written written;
  };
  const Scratch runScratch(o.out);
  if (runScratch.path.empty()) return failure("cannot make a scratch folder in " + o.out);
  std::vector<Run> runs;
  size_t failed = 0;
  HeldOutput held;
  // Without a member name in the control data each run is named after the
  // member it generates, so the preparation and job files of one call's runs
  // do not overwrite each other.
  const bool memberNamed = control.data().mbrName != nullptr;
  for (const Work& w : work) {
    if (!memberNamed) control.set("mbrName", w.name);
    Run run{&w, runScratch.runFolder(), {}};
    if (run.folder.empty()) return failure("cannot make a scratch folder in " + runScratch.path);
    // A run whose files are not kept leaves nothing behind it.
    struct Discard {
      std::string folder;
      bool kept = false;
      ~Discard() {
        std::error_code ignored;
        if (!kept) fs::remove_all(folder, ignored);
      }
    } discard{run.folder};
    FILE* messages = std::tmpfile();
    const int fd = messages ? fileno(messages) : -1;
    const int rc = esfhost::runGenerationTasks(members, control, w.task, w.name, run.folder, fd);
    const std::string text = readMessages(fd);
    if (messages) std::fclose(messages);
    held.out("esfgen: " + std::string(w.kind) + " " + w.name + ": return code " + std::to_string(rc));
    held.out(text);
    run.written = collect(run.folder);
    if (!retarget(run.folder, run.written.files, o.out)) {
      ++failed;
      held.err(std::string(w.kind) + " " + w.name + ": a file that names the output folder could not be rewritten");
      continue;
    }
    for (const std::string& name : run.written.refused)
      held.err(std::string(w.kind) + " " + w.name + " wrote \"" + name + "\", which is not a plain file; not kept");
    if (rc > kHighestGoodReturn || !run.written.refused.empty()) {
      ++failed;
      held.err("the generation of " + std::string(w.kind) + " " + w.name + " failed; its files are not kept");
      continue;
    }
    discard.kept = true;
    runs.push_back(std::move(run));
  }

  // Runs that share a member name write files of one name (the preparation
  // and job files named after the control data's member): the later run's
  // file replaces the earlier one's, and the user is told which.
  std::vector<Move> moves;
  std::map<std::string, const Run*> writer;
  for (const Run& r : runs)
    for (const std::string& f : r.written.files) {
      if (auto earlier = writer.find(f); earlier != writer.end())
        held.out("esfgen: " + f + " of " + r.work->kind + " " + r.work->name + " replaces the one of " +
                 earlier->second->work->kind + " " + earlier->second->work->name);
      writer[f] = &r;
      moves.push_back({fs::path(r.folder) / f, fs::path(o.out) / f, true});
    }

  // All or nothing: every place a file goes is checked before the first
  // moves, the generated files before the check spends time on them.
  const std::vector<std::pair<const char*, std::string>> inputs = {
      {"the exchange file", o.parts}, {"the control data", o.control}, {"the structure list", o.structure}};
  if (const std::vector<std::string> refused = refusals(moves, o.force, inputs); !failed && !refused.empty()) {
    for (const std::string& r : refused) complain(r);
    return failure("nothing written");
  }
  // A failure of the call's own (no scratch folder, a file it wrote that it
  // cannot read) comes after what the runs said.
  auto internalFailure = [&held](const std::string& text) {
    held.release();
    return failure(text);
  };

  int status = kGenerated;
  // The texts the check compiled wait in a scratch folder of the keeping
  // folder, and move with the generated files.
  std::unique_ptr<Scratch> keepScratch;
  if (o.check) {
    // cobc's input and its own files go to a scratch folder of their own.
    const Scratch checkFolder(o.out);
    if (checkFolder.path.empty()) return internalFailure("cannot make a scratch folder in " + o.out);
    esfgen::CheckRequest request;
    request.target = control.data().targSys;
    request.workDir = checkFolder.path;
    // The database of the SQL check holds every row record's tables; a table
    // a host variable names has no name until the program runs.
    for (const esfhost::SqlRowRecord& r : esfhost::sqlRowRecords(members)) {
      sqlcheck::RowRecord record{r.name, {}, r.columns, r.joinCondition};
      for (const esfhost::SqlRowRecord::Table& t : r.tables)
        if (!t.byHostVariable) record.tables.push_back({t.name, t.label});
      request.sqlRecords.push_back(std::move(record));
    }
    for (esfhost::SqlClauseText& c : esfhost::sqlClauseTexts(members))
      request.sqlClauses.push_back({std::move(c.process), std::move(c.clause), std::move(c.text)});
    if (!o.keepChecked.empty()) {
      keepScratch = std::make_unique<Scratch>(o.keepChecked);
      if (keepScratch->path.empty()) return internalFailure("cannot make a scratch folder in " + o.keepChecked);
      request.keepDir = keepScratch->path;
    }
    for (const Run& r : runs)
      for (const std::string& f : r.written.files) {
        // A program is checked whatever its file is called (target 5 writes
        // its programs as NAME.TVX).
        esfgen::CheckRequest::Program program{f, {}};
        if (!readOwnFile(r.folder + "/" + f, program.text))
          return internalFailure("cannot read the file " + f + " the run wrote");
        if (cobccheck::holdsProgram(program.text)) request.programs.push_back(std::move(program));
      }
    // The check's verdicts wait with the runs' messages.
    std::unique_ptr<std::FILE, decltype(&std::fclose)> verdicts(std::tmpfile(), &std::fclose);
    if (!verdicts) return internalFailure("cannot hold the check's messages");
    const int checked = esfgen::checkPrograms(request, verdicts.get());
    held.out(readBack(verdicts.get()));
    if (checked != 0) status = kFailed;
    if (keepScratch)
      for (const std::string& f : collect(keepScratch->path).files)
        moves.push_back({fs::path(keepScratch->path) / f, fs::path(o.keepChecked) / f, false});
  }

  // A call is one unit: when one of its runs failed, none of its files are
  // written (the check has said what it found of the others), so that the
  // same command, once the parts are mended, finds the output folder as it
  // was and writes them all without --force.
  if (failed) {
    held.release();
    std::printf("esfgen: %zu of %zu generations done, 0 files written to %s\n", work.size() - failed, work.size(),
                o.out.c_str());
    return failure(std::to_string(failed) + (failed == 1 ? " generation" : " generations") +
                   " failed; nothing written, the runs that succeeded included");
  }
  // The texts the check kept are known only now.
  if (const std::vector<std::string> refused = refusals(moves, o.force, inputs); !refused.empty()) {
    for (const std::string& r : refused) complain(r);
    return failure("nothing written");
  }
  held.release();
  std::set<fs::path> written;
  for (const Move& m : moves) {
    // A rename replaces a link under the name itself, never the file it points to.
    fs::rename(m.from, m.to, error);
    if (error) {
      complain("cannot write " + m.to.string() + ": " + error.message());
      status = kFailed;
      continue;
    }
    std::printf("%s %s\n", m.generated ? "wrote" : "kept", m.to.string().c_str());
    // A file of the output folder written twice is there once.
    if (m.generated) written.insert(m.to);
  }
  std::printf("esfgen: %zu of %zu generations done, %zu files written to %s\n", work.size() - failed, work.size(),
              written.size(), o.out.c_str());
  return status;
}
