#include "meaning.h"

#include <cctype>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>

#include "files.h"
#include "functions.h"
#include "runwords.h"
#include "statements.h"
#include "values.h"

namespace testkit::meaning {

namespace {

// The return code of a run that ends on an error (its exit status is the
// low byte, 181).
constexpr int kErrorReturnCode = 693;
// More statements than this in one run: the run is taken for a loop that
// never ends, and not compared.
constexpr size_t kStatementLimit = 200000;
// The digits intermediate arithmetic carries.
constexpr int kMaxDigits = 17;

// How a run stops before its main process ends.
struct NotUnderstood {
  std::string what;
};
struct RunEnds {
  int code;
  std::string why;
  StatementRef at;  // the statement running when it ended
};
struct Close {};       // QYWCLOS
struct Flow {};        // QYWFLO
struct Leave {};       // QYWRTN: out of the current process or group
struct DivideByZero {};

// A place that holds an item's image.
// Local storage is not cleared when a process starts: until a statement
// stores into one of its items the item holds what the stack held, which is
// no value of the parts; `unset` lists the places not stored into yet.
struct Ref {
  std::shared_ptr<std::string> storage;
  size_t offset = 0;
  Item item;
  std::shared_ptr<std::set<size_t>> unset;
  // A map's variable fields stored into since the map was cleared: only
  // they are selected for output when the map is displayed.
  std::shared_ptr<std::set<size_t>> selected;
  // An item of an SQL row: its row's items that hold a null.
  std::shared_ptr<std::set<std::string>> nulls;
  Ref() = default;
  Ref(std::shared_ptr<std::string> s, size_t at, Item i, std::shared_ptr<std::set<size_t>> u = nullptr)
      : storage(std::move(s)), offset(at), item(std::move(i)), unset(std::move(u)) {}
  std::string image() const {
    if (unset && unset->count(offset)) throw NotUnderstood{"local storage " + item.name + " used before it is set"};
    return storage->substr(offset, static_cast<size_t>(item.bytes));
  }
  void set(const std::string& bytes) const {
    storage->replace(offset, static_cast<size_t>(item.bytes), bytes);
    if (unset) unset->erase(offset);
    if (selected) selected->insert(offset);
    if (nulls) nulls->erase(item.name);
  }
};

// A value as a statement has it: a number or characters, with the shape
// and image of the item it came from.
struct Value {
  bool numeric = false;
  Decimal number;
  std::string chars;
  bool literal = false;
  std::string text;          // a literal as written
  std::optional<Ref> from;   // the item it was read from
  int integers = 0, decimals = 0;  // a numeric literal's digits as written
};

// Where a store happened: the statement running and the process or group
// it stands in; `io`: the option of process `unit` (a read) stored it, the
// process invoked by `stmt`.
struct Site {
  const Function* unit = nullptr;
  const Stmt* stmt = nullptr;
  bool io = false;
};

// The last store into a place of a storage: `from` the site that gave the
// value a move copied, followed back through moves.
struct Store {
  Site by, from;
  uint64_t order = 0;  // later stores have higher numbers
};

// The stores into one storage, by their places (offset, length). A storage
// freed and another made at its address starts a new log.
struct StoreLog {
  std::weak_ptr<std::string> owner;
  std::map<std::pair<size_t, size_t>, Store> places;
};

struct Frame {
  const Function* fn = nullptr;
  std::map<std::string, Ref> items;                            // parameters, local storage
  std::map<std::string, std::shared_ptr<std::string>> records;  // record parameters, local records
};

// A running program: one application's storage.
struct Program {
  const Application* appl = nullptr;
  std::map<std::string, std::shared_ptr<std::string>> records;  // by record name
  std::map<std::string, Ref> level77;
  std::map<std::string, Record> mapRecords;                      // a map's variable fields as a record
  std::map<std::string, std::shared_ptr<std::string>> maps;
  std::map<std::string, std::shared_ptr<std::set<size_t>>> mapSelected;  // by map: the fields stored into
  std::map<std::string, Ref> returns;                            // by process: its return value
  std::shared_ptr<std::string> sqlArea;                          // the SQL communication area (runwords.h)
  Frame base;                                                    // the called program's parameters
  // The binary temporaries of the overflow checks by name, with what they
  // hold: working storage of the program, kept from statement to statement.
  std::map<std::string, Decimal> temporaries;
};

class Interpreter {
 public:
  Interpreter(const Parts& parts, const RunInput& input)
      : parts_(parts), files_(parts, input.files, input.target), sql_(parts, input.tables), print_(parts) {
    numOverflow_ = control("useNumOverflow") != "0" && !control("useNumOverflow").empty();
    ownArithmetic_ = control("math") == "2";
    target_ = input.target != 0 ? input.target : std::atoi(control("targSys").c_str());
    clock_ = input.clock;
  }

  RunResult run(const std::string& application) {
    try {
      const Application* appl = parts_.application(application);
      if (!appl) throw NotUnderstood{"no application " + application};
      // A MAIN application that never converses runs on a batch target as a
      // MAINBATCH one does (a CONVERSE is a form the model does not read).
      if (appl->type != "MAINBATCH" && appl->type != "MAIN") throw NotUnderstood{"application type " + appl->type};
      if (appl->mainFunctions.size() != 1) throw NotUnderstood{"an application with several main processes"};
      // Blanks read as zeros and records initialised through their empty
      // images are options the model does not follow.
      for (const char* option : {"zeroOption", "initRecd"})
        if (!control(option).empty() && control(option) != "0") throw NotUnderstood{std::string(option) + " set"};
      Program program = makeProgram(*appl);
      program_ = &program;
      runMain(program);
      result_.returnCode = returnCode_;
    } catch (const NotUnderstood& n) {
      result_.understood = false;
      result_.notUnderstood = n.what;
    } catch (const RunEnds& e) {
      result_.returnCode = e.code;
      result_.ended = e.why;
      result_.endedAt = e.at;
      sql_.rollback();
    } catch (const DivideByZero&) {
      result_.understood = false;
      result_.notUnderstood = "a division by zero outside an assignment";
    } catch (const std::exception& e) {
      // A fault of the model's own: the run is not compared, and says why.
      result_.understood = false;
      result_.notUnderstood = std::string("Internal: the model stopped on ") + e.what();
    }
    result_.files = files_.contents();
    result_.tables = sql_.tables();
    result_.sqlOutcomes = sql_.outcomes();
    result_.pages = print_.pages();
    result_.uncompared = print_.uncompared();
    result_.shown = print_.shown();
    return result_;
  }

 private:
  std::string control(const std::string& key) const {
    const auto it = parts_.control.find(key);
    return it == parts_.control.end() ? "" : it->second;
  }

  Item globalItem(const std::string& name, const Item& own, bool shared) const {
    if (!shared) return own;
    const auto it = parts_.items.find(name);
    if (it == parts_.items.end()) throw NotUnderstood{"shared item " + name + " without a global definition"};
    Item g = it->second;
    g.level = own.level;
    return g;
  }

  static std::shared_ptr<std::string> emptyRecord(const Record& r) {
    auto s = std::make_shared<std::string>();
    for (const Item& it : r.items)
      if (it.level != 77)
        for (int k = 0; k < it.occurs; ++k) *s += emptyImage(it);
    return s;
  }

  Program makeProgram(const Application& appl) {
    Program p;
    p.appl = &appl;
    std::set<std::string> objects;
    for (const auto& [name, f] : parts_.functions) objects.insert(f.object);
    for (const auto& [name, r] : parts_.records) {
      // Working storage starts empty (blanks, zeros). So does a file's
      // record, which the programs keep in working storage with no value of
      // its own, as the compiler starts such storage; the key of an indexed
      // file of a process starts as low values when it holds characters.
      auto s = emptyRecord(r);
      if (r.org == "INDEXED" && objects.count(name))
        for (const Item& it : r.items)
          if (it.level != 77 && it.name == r.key && !isNumeric(it.type))
            s->replace(it.offset, it.length, std::string(it.length, '\0'));
      p.records[name] = s;
      for (const Item& it : r.items)
        if (it.level == 77 && !p.level77.count(it.name))
          p.level77[it.name] = Ref{std::make_shared<std::string>(emptyImage(it)), 0, it};
    }
    for (const auto& [name, m] : parts_.maps) {
      Record r;
      r.name = name;
      for (const MapField& f : m.fields) {
        if (f.name.empty()) continue;
        Item it;
        it.name = f.name;
        it.type = f.type;
        it.bytes = f.bytes;
        it.decimals = f.decimals;
        it.offset = r.length;
        it.length = static_cast<size_t>(f.bytes);
        r.length += it.length;
        r.items.push_back(it);
      }
      p.maps[name] = emptyRecord(r);
      p.mapSelected[name] = std::make_shared<std::set<size_t>>();
      p.mapRecords[name] = r;
    }
    for (const auto& [name, f] : parts_.functions)
      if (f.returns) p.returns[name] = Ref{std::make_shared<std::string>(emptyImage(f.returned)), 0, f.returned};
    Item rcode;
    rcode.name = "QYWRCODE";
    rcode.type = Type::Bin;
    rcode.bytes = 4;
    p.level77["QYWRCODE"] = Ref{std::make_shared<std::string>(emptyImage(rcode)), 0, rcode};
    // QYWTST and QYWMNO: binary items of two bytes that every program has,
    // for the statements to store into and read.
    for (const char* word : {"QYWTST", "QYWMNO"}) {
      Item w;
      w.name = word;
      w.type = Type::Bin;
      w.bytes = 2;
      p.level77[word] = Ref{std::make_shared<std::string>(emptyImage(w)), 0, w};
    }
    // The words the SQL statements and the run's clock fill; without a
    // clock fixed the date and time words are none the model knows.
    p.sqlArea = std::make_shared<std::string>(startingSqlArea());
    for (const AreaWord& w : sqlAreaWords()) p.level77[w.item.name] = Ref{p.sqlArea, w.offset, w.item};
    p.level77["QYWSQISL"] = Ref{std::make_shared<std::string>(emptyImage(sqlFlagWord())), 0, sqlFlagWord()};
    for (const ClockWord& w : clockWords(clock_))
      p.level77[w.item.name] = Ref{std::make_shared<std::string>(w.image), 0, w.item};
    return p;
  }

  void runMain(Program& program) {
    const Function* main = function(program.appl->mainFunction);
    try {
      // A member: the stores of the main process's own option name it.
      mainCall_.text = "the main process " + main->name;
      invoke(program, nullptr, *main, {}, mainCall_);
      runEntry(program);
    } catch (const Close&) {
    } catch (const Flow&) {
      // Back at the main level, where the entry's statements follow.
      try {
        runEntry(program);
      } catch (const Close&) {
      }
    }
    const auto code = numberOf(program.level77["QYWRCODE"].item, program.level77["QYWRCODE"].image());
    returnCode_ = code ? static_cast<int>(code->units) : 0;
  }

  // The statements of the main-function entry run at the main level once
  // its process has ended, or has been left by QYWFLO; QYWCLOS ends the run
  // there as anywhere. A process they name is performed, and the entry goes
  // on with its next statement when it ends.
  void runEntry(Program& program) {
    const Application& a = *program.appl;
    std::vector<Stmt> statements;
    std::string error;
    if (!parseBlock(a.mainText, a.mainTextLine, statements, error))
      throw NotUnderstood{"the main-function entry " + a.mainFunction + ": " + error};
    if (statements.empty()) return;
    Frame frame;
    try {
      execute(program, frame, statements);
    } catch (const Leave&) {
      throw NotUnderstood{"QYWRTN in the statements of a main-function entry"};
    } catch (const Flow&) {
      throw NotUnderstood{"QYWFLO in the statements of a main-function entry"};
    }
  }

  const Function* function(const std::string& name) const {
    const auto it = parts_.functions.find(name);
    if (it == parts_.functions.end()) throw NotUnderstood{"no process or statement group " + name};
    return &it->second;
  }

  const std::vector<Stmt>& parsed(const Function& f, bool after) {
    const std::string key = f.name + (after ? "/after" : "/before");
    auto it = parsed_.find(key);
    if (it == parsed_.end()) {
      std::vector<Stmt> out;
      std::string error;
      if (!parseBlock(after ? f.after : f.before, after ? f.afterLine : f.beforeLine, out, error))
        throw NotUnderstood{f.name + ": " + error};
      it = parsed_.emplace(key, std::move(out)).first;
    }
    return it->second;
  }

  // --- names ---------------------------------------------------------

  std::shared_ptr<std::string> recordStorage(Program& p, Frame* frame, const std::string& name) {
    if (frame) {
      const auto it = frame->records.find(name);
      if (it != frame->records.end()) return it->second;
    }
    const auto it = p.base.records.find(name);
    if (it != p.base.records.end()) return it->second;
    const auto r = p.records.find(name);
    return r == p.records.end() ? nullptr : r->second;
  }

  std::optional<Ref> inRecord(Program& p, Frame* frame, const std::string& record, const std::string& item) {
    const auto m = p.mapRecords.find(record);
    if (m != p.mapRecords.end()) {
      for (const Item& it : m->second.items)
        if (it.name == item) {
          Ref r{p.maps[record], it.offset, it};
          r.selected = p.mapSelected[record];
          return r;
        }
      return std::nullopt;
    }
    const auto r = parts_.records.find(record);
    if (r == parts_.records.end()) return std::nullopt;
    for (const Item& it : r->second.items) {
      if (it.name != item) continue;
      if (r->second.org != "WORKSTOR" && r->second.org != "SERIAL" && r->second.org != "INDEXED" &&
          r->second.org != "RELATIVE" && r->second.org != "SQLROW")
        throw NotUnderstood{"an item of a record of " + r->second.org + ": " + item};
      if (it.level == 77) {
        const auto l = p.level77.find(item);
        return l == p.level77.end() ? std::nullopt : std::optional<Ref>(l->second);
      }
      auto storage = recordStorage(p, frame, record);
      if (!storage) return std::nullopt;
      const auto u = unset_.find(storage.get());
      Ref ref{storage, it.offset, it, u == unset_.end() ? nullptr : u->second};
      // A value stored into an item of an SQL row makes it hold no null.
      if (r->second.org == "SQLROW") ref.nulls = sql_.nullsOf(r->second);
      return ref;
    }
    return std::nullopt;
  }

  Ref resolve(Program& p, Frame* frame, const Expr& e) {
    if (e.qualifier.empty() && e.text == "QYWSYS") return systemName();
    Ref r = resolveName(p, frame, e);
    if (e.kind == Expr::Name && !e.operands.empty()) r = element(p, frame, r, e);
    return r;
  }

  // QYWSYS: the name of the system the program was generated for, eight
  // characters; a statement reads it only.
  Ref systemName() const {
    static const std::map<int, std::string> kNames = {
        {1, "ZORBMP"}, {2, "ZORVS"}, {3, "KROTOVA"}, {4, "KROBATCH"}, {5, "QL5TOVA"}, {6, "BAW"},
        {7, "YULBATCH"}, {8, "YULTOVA"}, {11, "KS700"}, {16, "JWJIX"}, {17, "JWBATCH"}};
    const auto n = kNames.find(target_);
    Item it;
    it.name = "QYWSYS";
    it.type = Type::Cha;
    it.bytes = 8;
    it.length = 8;
    return Ref{std::make_shared<std::string>(charImage(it, n == kNames.end() ? "UNKNOWN" : n->second)), 0, it};
  }

  // Element `e.operands` (from 1) of the array `array`.
  Ref element(Program& p, Frame* frame, Ref array, const Expr& e) {
    const Expr& ix = e.operands.front();
    Decimal n;
    if (ix.kind == Expr::Number) {
      n = literal(ix).number;
    } else {
      const Ref r = resolve(p, frame, ix);
      if (!isNumeric(r.item.type)) throw NotUnderstood{"a subscript that is no number: " + ix.text};
      n = numberIn(frame, r);
    }
    const Decimal whole = rescale(n, 0);
    if (whole.units < 1 || whole.units > array.item.occurs)
      throw NotUnderstood{"subscript " + toText(n) + " of " + e.text + ", which has " + std::to_string(array.item.occurs) +
                          " elements"};
    array.offset += static_cast<size_t>(whole.units - 1) * static_cast<size_t>(array.item.bytes);
    return array;
  }

  Ref resolveName(Program& p, Frame* frame, const Expr& e) {
    std::optional<Ref> found;
    if (!e.qualifier.empty()) {
      found = inRecord(p, frame, e.qualifier, e.text);
    } else {
      for (Frame* f : {frame, &p.base}) {
        if (!f) continue;
        const auto it = f->items.find(e.text);
        if (it != f->items.end()) return it->second;
        for (const auto& [name, storage] : f->records)
          if ((found = inRecord(p, f, name, e.text))) return *found;
      }
      if (!p.appl->workingStorage.empty()) found = inRecord(p, frame, p.appl->workingStorage, e.text);
      if (!found) {
        const auto l = p.level77.find(e.text);
        if (l != p.level77.end()) found = l->second;
      }
      for (const auto& [name, r] : parts_.records) {
        if (found) break;
        found = inRecord(p, frame, name, e.text);
      }
      for (const auto& [name, r] : p.mapRecords) {
        if (found) break;
        found = inRecord(p, frame, name, e.text);
      }
    }
    if (!found) throw NotUnderstood{"a name the model does not find: " + (e.qualifier.empty() ? "" : e.qualifier + ".") + e.text};
    if (found->item.type != Type::Cha && found->item.type != Type::Hex && !isNumeric(found->item.type))
      throw NotUnderstood{"an item of a type the model does not read: " + e.text};
    return *found;
  }

  // --- values ----------------------------------------------------------

  [[noreturn]] void dataException(const Frame* frame, const Ref& ref) {
    throw ends(kErrorReturnCode, "data exception: " + ref.item.name + " holds characters that are not a number, in " +
                                     (frame && frame->fn ? frame->fn->name : std::string("the program")));
  }

  Decimal numberIn(const Frame* frame, const Ref& ref) {
    const auto v = numberOf(ref.item, ref.image());
    if (!v) dataException(frame, ref);
    return *v;
  }

  Value literal(const Expr& e) {
    Value v;
    v.literal = true;
    if (e.kind == Expr::String) {
      v.chars = e.text;
      v.text = e.text;
      return v;
    }
    const bool negative = e.kind == Expr::Negate;
    const std::string text = negative ? e.operands[0].text : e.text;
    const auto n = parseNumber(text);
    if (!n) throw NotUnderstood{"a numeric literal the model does not read: " + text};
    v.numeric = true;
    v.number = negative ? negate(*n) : *n;
    v.text = (negative ? "-" : "") + text;
    // A literal's digits count as its integer digits in a move, its
    // decimals as well (12.50 has four).
    const size_t point = text.find('.');
    v.decimals = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
    v.integers = static_cast<int>(text.size()) - (point == std::string::npos ? 0 : 1);
    return v;
  }

  Value value(Program& p, Frame* frame, const Expr& e) {
    if (e.kind == Expr::String || e.kind == Expr::Number ||
        (e.kind == Expr::Negate && e.operands[0].kind == Expr::Number))
      return literal(e);
    if (e.kind != Expr::Name) {
      Value v;
      v.numeric = true;
      v.number = arithmetic(p, frame, e);
      return v;
    }
    const Ref ref = resolve(p, frame, e);
    Value v;
    v.from = ref;
    if (isNumeric(ref.item.type)) {
      v.numeric = true;
      v.number = numberIn(frame, ref);  // read only when used: see the users
    } else {
      v.chars = ref.image();
    }
    return v;
  }

  // A side of a relation condition. The compiled programs test a number in
  // a condition without the data check of their stores and arithmetic: an
  // item holding characters that are no number is compared by the codes of
  // those characters there, where a host stops on its data exception. What
  // the run does then is no meaning of the parts, so the run is not
  // compared.
  Value comparand(Program& p, Frame* frame, const Expr& e) {
    if (e.kind == Expr::Name) {
      const Ref ref = resolve(p, frame, e);
      if (isNumeric(ref.item.type) && !numberOf(ref.item, ref.image()))
        throw NotUnderstood{"a comparison of " + ref.item.name +
                            ", which holds characters that are not a number (compared by their codes, without a "
                            "data exception)"};
    }
    return value(p, frame, e);
  }

  // An item's value without reading a number from it yet: a move of a
  // numeric display item into characters copies its bytes, whatever they are.
  Value operand(Program& p, Frame* frame, const Expr& e) {
    if (e.kind == Expr::Name) return ofRef(resolve(p, frame, e));
    return value(p, frame, e);
  }

  Decimal arithmetic(Program& p, Frame* frame, const Expr& e) {
    switch (e.kind) {
      case Expr::Number: return literal(e).number;
      case Expr::Negate: return negate(arithmetic(p, frame, e.operands[0]));
      case Expr::Name: {
        const Value v = value(p, frame, e);
        if (!v.numeric) throw NotUnderstood{"arithmetic on characters: " + e.text};
        return v.number;
      }
      case Expr::Binary: {
        const Decimal a = arithmetic(p, frame, e.operands[0]), b = arithmetic(p, frame, e.operands[1]);
        if (e.text == "+") return add(a, b);
        if (e.text == "-") return subtract(a, b);
        if (e.text == "*") return multiply(a, b);
        if (e.text == "//") throw NotUnderstood{"a remainder inside an expression"};
        const auto q = divide(a, b);
        if (!q) throw DivideByZero{};
        return *q;
      }
      default: throw NotUnderstood{"an expression the model does not read"};
    }
  }

  // The language's own arithmetic (math = 2): every step of the expression
  // lands in an 18-digit intermediate of `scale` decimals (the target's,
  // one more when the store rounds), so each step is cut there. The operands
  // of a sum or a difference are cut to those decimals first; those of a
  // product or a quotient are taken whole. A lone operand is stored as it is.
  Decimal ownArithmetic(Program& p, Frame* frame, const Expr& e, int scale, bool cutOperand) {
    const auto step = [&](Decimal v) {
      Item intermediate;
      intermediate.type = Type::Num;
      intermediate.bytes = 18;
      intermediate.decimals = scale;
      if (numOverflow_ && !fits(intermediate, v))
        throw NotUnderstood{"an intermediate result past 18 digits under math = 2"};
      return truncateTo(intermediate, v);
    };
    switch (e.kind) {
      case Expr::Negate: return step(negate(ownArithmetic(p, frame, e.operands[0], scale, cutOperand)));
      case Expr::Binary: {
        if (e.text == "//") throw NotUnderstood{"a remainder inside an expression"};
        const bool cut = e.text == "+" || e.text == "-";
        const Decimal a = ownArithmetic(p, frame, e.operands[0], scale, cut);
        const Decimal b = ownArithmetic(p, frame, e.operands[1], scale, cut);
        if (e.text == "+") return step(add(a, b));
        if (e.text == "-") return step(subtract(a, b));
        if (e.text == "*") return step(multiply(a, b));
        const auto q = divide(a, b);
        if (!q) throw DivideByZero{};
        return step(*q);
      }
      default: {
        const Decimal v = arithmetic(p, frame, e);
        return cutOperand && v.scale > scale ? step(v) : v;
      }
    }
  }

  // --- stores ----------------------------------------------------------

  // Each store is kept, by its storage and place, with the statement that
  // made it: a difference then names the statement behind the bytes.
  Site here() const { return running_.empty() ? Site{} : running_.back(); }

  // The last store into any byte of the place, none when nothing stored
  // there since the storage was made.
  const Store* lastStore(const std::shared_ptr<std::string>& storage, size_t offset, size_t length) const {
    const auto log = stores_.find(storage.get());
    if (log == stores_.end() || log->second.owner.expired()) return nullptr;
    const Store* last = nullptr;
    for (const auto& [place, st] : log->second.places)
      if (place.first < offset + length && offset < place.first + place.second && (!last || st.order > last->order))
        last = &st;
    return last;
  }

  // Notes a store into the place by `by`; `source`: the item a move copied
  // the value from.
  void noteStore(const std::shared_ptr<std::string>& storage, size_t offset, size_t length, const Site& by,
                 const Ref* source = nullptr) {
    if (!storage || !by.stmt) return;
    Store st;
    st.by = by;
    st.order = ++storesMade_;
    if (source && source->storage)
      if (const Store* was = lastStore(source->storage, source->offset, static_cast<size_t>(source->item.bytes)))
        st.from = was->from.stmt ? was->from : was->by;
    StoreLog& log = stores_[storage.get()];
    if (log.owner.expired()) {
      log.places.clear();
      log.owner = storage;
    }
    log.places[{offset, length}] = st;
  }

  void store(const Ref& target, const std::string& bytes, const Ref* source = nullptr) {
    target.set(bytes);
    noteStore(target.storage, target.offset, static_cast<size_t>(target.item.bytes), here(), source);
  }

  // The whole of a record's storage stored by `by` (a read, SET EMPTY).
  void storeWhole(const std::shared_ptr<std::string>& storage, const Site& by) {
    if (storage) noteStore(storage, 0, storage->size(), by);
  }

  // The site of process `f`'s own option, performed for the statement that
  // invoked it.
  Site optionSite(const Function& f) const {
    Site s;
    s.unit = &f;
    s.stmt = invocations_.empty() ? nullptr : invocations_.back();
    s.io = true;
    return s;
  }

  StatementRef named(const Site& s) const {
    StatementRef r;
    if (!s.stmt) return r;
    if (s.unit)
      r.unit = s.io ? s.unit->name + " (" + s.unit->option + " of " + s.unit->object + ")" : s.unit->name;
    r.statement = s.stmt->text;
    r.line = s.stmt->line;
    return r;
  }

  LastStore lastStoreOf(const std::shared_ptr<std::string>& storage, size_t offset, size_t length) const {
    LastStore l;
    if (const Store* st = lastStore(storage, offset, length)) {
      l.by = named(st->by);
      l.from = named(st->from);
    }
    return l;
  }

  // The items of record `r` held in `storage`, each element of an array
  // apart, with the last store into each.
  std::vector<WrittenItem> itemsOf(const Record& r, const std::shared_ptr<std::string>& storage) const {
    std::vector<WrittenItem> out;
    for (const Item& it : r.items) {
      if (it.level == 77) continue;
      for (int k = 0; k < it.occurs; ++k) {
        WrittenItem w;
        w.name = it.occurs > 1 ? it.name + "[" + std::to_string(k + 1) + "]" : it.name;
        w.offset = it.offset + static_cast<size_t>(k) * static_cast<size_t>(it.bytes);
        w.length = static_cast<size_t>(it.bytes);
        w.store = lastStoreOf(storage, w.offset, w.length);
        out.push_back(w);
      }
    }
    return out;
  }

  // A run that ends on an error, at the statement running.
  RunEnds ends(int code, std::string why) const {
    RunEnds e{code, std::move(why), {}};
    e.at = named(here());
    return e;
  }

  // The name and shape of a binary temporary the overflow checks compute
  // into: integer digits above 18 are cut to 18, then decimals so that both
  // hold at most 18; a result item keeps the shape it was asked for in its
  // name, a numbered temporary takes the cut one.
  struct Temporary {
    std::string name;
    Item item;
  };
  static Temporary temporary(const std::string& family, int integers, int decimals) {
    const bool result = family == "QYWRES";
    const std::string asked = "-S" + std::to_string(integers) + "-D" + std::to_string(decimals);
    integers = std::min(integers, 18);
    if (integers + decimals > 18) decimals = 18 - integers;
    Temporary t;
    t.name = result ? family + asked : family + "-S" + std::to_string(integers) + "-D" + std::to_string(decimals);
    t.item.name = t.name;
    t.item.type = Type::Num;
    t.item.bytes = integers + decimals;
    t.item.decimals = decimals;
    return t;
  }
  // The result item of an arithmetic assignment into a binary target under
  // overflow checks: one integer digit wider than the target, unless that
  // passes the 17 digits intermediate arithmetic carries.
  static Temporary resultItemOf(const Item& target) {
    const int i = integerDigitsOf(target), d = target.decimals;
    return temporary("QYWRES", kMaxDigits >= i + 1 + d ? i + 1 : i, d);
  }
  // The first numbered temporary of a shape, which a numeric move into a
  // binary target computes into.
  static Temporary moveTemporaryOf(const Item& target) {
    Temporary t = temporary("QYWTMP", integerDigitsOf(target) + 1, target.decimals);
    t.name.insert(6, "-1");
    return t;
  }
  // What a binary temporary holds: the last value stored into it, zero
  // before any (working storage without a value of its own starts so).
  Decimal temporaryValue(const std::string& name) const {
    const auto t = program_->temporaries.find(name);
    return t == program_->temporaries.end() ? Decimal{} : t->second;
  }

  // A computed number stored into a numeric item: decimals cut (or
  // rounded), and on overflow, with overflow checks on, the target keeps
  // its value. A binary target is computed into `via` (a temporary one
  // digit wider) and moved from it, high-order digits cut: when the number
  // does not fit even `via`, the computation leaves `via` as it was, and
  // the target takes that earlier value. Without `via`, such an overflow
  // is not understood. Either way the target is selected for output.
  void storeComputed(const Ref& target, Decimal v, bool rounded, const Ref* source = nullptr,
                     const std::optional<Temporary>& via = std::nullopt) {
    const Item& t = target.item;
    if (!isNumeric(t.type)) throw NotUnderstood{"an arithmetic result stored into characters: " + t.name};
    v = rescale(v, t.decimals, rounded);
    if (numOverflow_ && t.type == Type::Bin && via && program_) {
      const Decimal wide = rescale(v, via->item.decimals, rounded);
      if (fits(via->item, wide)) program_->temporaries[via->name] = wide;
      v = temporaryValue(via->name);
    } else if (numOverflow_ && !fits(t, v)) {
      if (t.type != Type::Bin) {
        // The store is left out; the updates after it still select the
        // target for output.
        if (target.selected) target.selected->insert(target.offset);
        return;
      }
      Item wider = t;
      wider.type = Type::Num;
      wider.bytes = digitsOf(t) + 1;
      if (!fits(wider, v)) throw NotUnderstood{"an overflow past the binary result item of " + t.name};
    }
    // Cut decimals leave no sign on a zero; cut high-order digits keep it.
    store(target, signedImage(t, v), source);
  }

  // Characters read as a number: blanks around it, a sign before or after
  // the digits, a point; at most 18 digits before the point.
  static std::optional<Decimal> charsAsNumber(const std::string& chars) {
    const size_t b = chars.find_first_not_of(' ');
    const size_t e = chars.find_last_not_of(std::string(" \0", 2));
    std::string body = b == std::string::npos ? "" : chars.substr(b, e - b + 1);
    if (body.size() > 1 && (body.back() == '+' || body.back() == '-'))
      body = body.back() + body.substr(0, body.size() - 1);
    const size_t digits = body.find('.') == std::string::npos ? body.size() : body.find('.');
    if (digits > 19) return std::nullopt;
    return parseNumber(body);
  }

  // A move of one operand into an item, by the types of the two.
  void move(Frame* frame, const Value& src, const Ref& target) {
    const Item& t = target.item;
    const Ref* from = src.from ? &*src.from : nullptr;
    const bool srcNumeric = src.numeric;
    const Item* s = src.from ? &src.from->item : nullptr;
    if (t.type == Type::Hex || (s && s->type == Type::Hex)) {
      // Bytes move as they are only into bytes of the same length.
      if (!s || s->type != t.type || s->bytes != t.bytes)
        throw NotUnderstood{"a move of hexadecimal data of another type or length: " + t.name};
      store(target, src.from->image(), from);
      return;
    }
    if (!s && !src.literal) {
      // A computed number.
      storeComputed(target, src.number, false);
      return;
    }
    if (!isNumeric(t.type)) {
      if (!srcNumeric) {
        store(target, charImage(t, src.chars), from);
      } else if (src.literal) {
        store(target, charImage(t, src.text), from);
      } else if (s->type == Type::Num) {
        store(target, charImage(t, src.from->image()), from);
      } else {
        // The number's digits without sign or point.
        if (s->decimals != 0) throw NotUnderstood{"a move of a number with decimals into characters"};
        const Decimal n = numberIn(frame, *src.from);
        std::string digits = toText(Decimal{n.units < 0 ? -n.units : n.units, 0});
        digits.insert(0, static_cast<size_t>(std::max(0, digitsOf(*s) - static_cast<int>(digits.size()))), '0');
        store(target, charImage(t, digits), from);
      }
      return;
    }
    if (s && s->type == t.type && s->bytes == t.bytes && s->decimals == t.decimals) {
      // A number moved into an item of its own shape is checked as every
      // numeric move is: bytes that are no number of its type end the run.
      if (isNumeric(t.type)) numberIn(frame, *src.from);
      store(target, src.from->image(), from);
      return;
    }
    if (!srcNumeric) {
      // Characters into a number: only a zoned target takes them, read as a
      // number written with blanks, a sign and a point; anything else in
      // them ends the run.
      if (t.type != Type::Num) throw NotUnderstood{"a move of characters into a numeric item that is not zoned: " + t.name};
      const std::string text = src.chars;
      const std::optional<Decimal> n = charsAsNumber(text);
      if (!n)
        throw ends(kErrorReturnCode, "the characters '" + text + "' moved to " + t.name + " are not a number");
      // The number read is moved as a number is: its sign stays, also on
      // a zero left where the target's digits cut it off, and no sign
      // repair follows the converted store to change it.
      store(target, signedImage(t, *n), from);
      return;
    }
    const int si = s ? integerDigitsOf(*s) : src.integers, sd = s ? s->decimals : src.decimals;
    const int ti = integerDigitsOf(t), td = t.decimals;
    const Decimal n = src.literal ? src.number : numberIn(frame, *src.from);
    if ((si == 0 && td == 0) || (sd == 0 && ti == 0)) {
      store(target, numberImage(t, Decimal{}), from);
    } else if (si <= ti) {
      // A move keeps the sign of what it moves, a zero of its digits too.
      store(target, signedImage(t, n), from);
    } else {
      storeComputed(target, n, false, from, moveTemporaryOf(t));
      return;
    }
  }

  // --- conditions --------------------------------------------------------

  static int compareChars(std::string a, std::string b) {
    const size_t n = std::max(a.size(), b.size());
    a.resize(n, ' ');
    b.resize(n, ' ');
    return a < b ? -1 : a > b ? 1 : 0;
  }

  int compareValues(const Value& a, const Value& b, const std::string& what) {
    if (a.numeric && b.numeric) return compare(a.number, b.number);
    if (!a.numeric && !b.numeric) return compareChars(a.chars, b.chars);
    if (a.numeric) return numberWithChars(a.number, b.chars, what);
    return -numberWithChars(b.number, a.chars, what);
  }

  // A number against characters: as numbers when the characters are one
  // (blanks around, a sign before or after, a point); otherwise the
  // number's last integer digits, as many as there are characters (18 at
  // most), against the characters.
  static int numberWithChars(Decimal n, const std::string& chars, const std::string&) {
    const std::optional<Decimal> c = charsAsNumber(chars);
    if (c) return compare(n, *c);
    Decimal whole = rescale(n, 0);
    if (whole.units < 0) whole.units = -whole.units;
    std::string digits = toText(whole);
    digits.insert(0, 18 - std::min<size_t>(18, digits.size()), '0');
    const size_t count = std::min<size_t>(chars.size(), 18);
    const int order = digits.substr(18 - count).compare(chars.substr(0, count));
    return order < 0 ? -1 : order > 0 ? 1 : 0;
  }

  // Only a number of zoned digits meets characters through the run-time
  // service that reads them as a number. A binary or packed item is
  // compared with characters as the compiled relation compares them: its
  // digits, as many as the item holds (its decimals too, with no point) and
  // without a sign, against the characters, the shorter side filled with
  // blanks. None when `a` is no such item or `b` no characters.
  static std::optional<int> digitsWithChars(const Value& a, const Value& b) {
    if (!a.numeric || b.numeric || !a.from || a.from->item.type == Type::Num) return std::nullopt;
    const Item& it = a.from->item;
    const Decimal scaled = rescale(a.number, it.decimals);
    std::string digits = toText(Decimal{scaled.units < 0 ? -scaled.units : scaled.units, 0});
    const size_t held = static_cast<size_t>(digitsOf(it));
    digits = digits.size() > held ? digits.substr(digits.size() - held) : std::string(held - digits.size(), '0') + digits;
    return compareChars(digits, b.chars);
  }

  // The table that holds the item `column`, and the column's place.
  std::pair<const Table*, size_t> tableColumn(const std::string& column, const std::string& table = "") {
    for (const auto& [name, t] : parts_.tables) {
      if (!table.empty() && name != table) continue;
      for (size_t i = 0; i < t.items.size(); ++i)
        if (t.items[i].name == column) return {&t, i};
    }
    throw NotUnderstood{"no table item " + column};
  }

  // A row's value of a table column, as the table program's row keeps it.
  Value rowValue(const Table& t, size_t row, size_t column) {
    const Item& it = t.items.at(column);
    if (it.type != Type::Cha && !isNumeric(it.type))
      throw NotUnderstood{"a table item of a type the model does not read: " + it.name};
    std::string text = column < t.rows[row].size() ? t.rows[row][column] : "";
    if (t.fold && it.type == Type::Cha)
      for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!isNumeric(it.type)) return ofRef(Ref{std::make_shared<std::string>(charImage(it, text)), 0, it});
    const auto n = parseNumber(text);
    if (!n) throw NotUnderstood{"a table row value that is no number: " + text};
    Value v = ofRef(Ref{std::make_shared<std::string>(numberImage(it, *n)), 0, it});
    v.number = truncateTo(it, *n);
    return v;
  }

  // The order of two values as a relation of the program compares them: a
  // binary or packed item meets characters by its digits.
  int relation(const Value& l, const Value& r, const std::string& what) {
    std::optional<int> plain = digitsWithChars(l, r);
    if (!plain) {
      plain = digitsWithChars(r, l);
      if (plain) plain = -*plain;
    }
    return plain ? *plain : compareValues(l, r, what);
  }

  // The first row of `t` whose `column` holds `v`, if any, compared as a
  // relation compares. The lookup leaves the row's number in QYWTST (0 for
  // none), where RETR takes its value from and a statement after it may
  // read it.
  std::optional<size_t> findRow(Program& p, const Value& v, const Table& t, size_t column) {
    std::optional<size_t> found;
    for (size_t r = 0; r < t.rows.size() && !found; ++r)
      if (relation(v, rowValue(t, r, column), t.name) == 0) found = r;
    storeComputed(p.level77.at("QYWTST"), Decimal{found ? static_cast<int64_t>(*found) + 1 : 0, 0}, false);
    return found;
  }

  bool isTableColumn(const std::string& column) const {
    for (const auto& [name, t] : parts_.tables)
      for (const Item& it : t.items)
        if (it.name == column) return true;
    return false;
  }

  // X IN A of an item or an array A: the first element from A's subscript
  // on (the first without one) that equals X, compared as a relation
  // compares; its number is left in QYWTST (0 for none, 1 for a single
  // item that equals X).
  bool findElement(Program& p, Frame* frame, const Value& v, const Expr& a) {
    Expr whole = a;
    whole.operands.clear();
    const Ref array = resolve(p, frame, whole);
    int64_t start = 1;
    if (!a.operands.empty()) {
      const Ref first = element(p, frame, array, a);
      start = static_cast<int64_t>((first.offset - array.offset) / static_cast<size_t>(std::max(array.item.bytes, 1))) + 1;
    }
    int64_t found = 0;
    for (int64_t k = start; k <= std::max(array.item.occurs, 1) && found == 0; ++k) {
      Ref e = array;
      e.offset += static_cast<size_t>(k - 1) * static_cast<size_t>(array.item.bytes);
      Value ev;
      ev.from = e;
      if (isNumeric(e.item.type)) {
        if (!numberOf(e.item, e.image()))
          throw NotUnderstood{"an IN test of " + e.item.name + ", which holds characters that are not a number"};
        ev.numeric = true;
        ev.number = numberIn(frame, e);
      } else {
        ev.chars = e.image();
      }
      if (relation(v, ev, a.text) == 0) found = k;
    }
    storeComputed(p.level77.at("QYWTST"), Decimal{found, 0}, false);
    return found != 0;
  }

  bool holds(Program& p, Frame* frame, const Cond& c) {
    switch (c.kind) {
      case Cond::And: return holds(p, frame, c.operands[0]) && holds(p, frame, c.operands[1]);
      case Cond::Or: return holds(p, frame, c.operands[0]) || holds(p, frame, c.operands[1]);
      case Cond::Not: return !holds(p, frame, c.operands[0]);
      case Cond::Is: {
        if (c.left.kind == Expr::Name && c.left.qualifier.empty() && c.left.text == "QYWSYS") {
          const bool is = compareChars(systemName().image(), c.op) == 0;
          return c.negated ? !is : is;
        }
        if (c.left.kind == Expr::Name && (!c.left.qualifier.empty() || !parts_.records.count(c.left.text))) {
          const bool is = itemTest(p, frame, c.left, c.op);
          return c.negated ? !is : is;
        }
        if (c.left.kind != Expr::Name || !parts_.records.count(c.left.text))
          throw NotUnderstood{"a state test of something that is no record: " + c.left.text};
        const Record& r = parts_.records.at(c.left.text);
        if (r.org == "SQLROW") {
          const bool in = sql_.states(r).count(c.op) > 0;
          return c.negated ? !in : in;
        }
        if (r.org != "SERIAL" && r.org != "INDEXED" && r.org != "RELATIVE")
          throw NotUnderstood{"a state test of a record of " + r.org};
        const bool in = files_.states(r).count(c.op) > 0;
        return c.negated ? !in : in;
      }
      case Cond::In: {
        if (c.right.operands.empty() && isTableColumn(c.right.text)) {
          const auto [table, column] = tableColumn(c.right.text);
          return findRow(p, value(p, frame, c.left), *table, column).has_value();
        }
        return findElement(p, frame, value(p, frame, c.left), c.right);
      }
      case Cond::Compare: {
        const Value l = comparand(p, frame, c.left), r = comparand(p, frame, c.right);
        const bool hexL = l.from && l.from->item.type == Type::Hex, hexR = r.from && r.from->item.type == Type::Hex;
        if (hexL || hexR) {
          // Bytes compare as they are only with bytes of the same length.
          if (!hexL || !hexR || l.from->item.bytes != r.from->item.bytes || (c.op != "=" && c.op != "!="))
            throw NotUnderstood{"a comparison of hexadecimal data with another type or length: " + c.left.text};
          return (l.chars == r.chars) == (c.op == "=");
        }
        const int order = relation(l, r, c.left.text);
        if (c.op == "=") return order == 0;
        if (c.op == "!=") return order != 0;
        if (c.op == "<") return order < 0;
        if (c.op == ">") return order > 0;
        if (c.op == "<=") return order <= 0;
        return order >= 0;
      }
    }
    return false;
  }

  // A data item's test: NUMERIC (digits throughout, for a number a valid
  // one of its type), BLANK or BLANKS (spaces throughout).
  bool itemTest(Program& p, Frame* frame, const Expr& e, const std::string& word) {
    const Ref r = resolve(p, frame, e);
    // A map field's blank state is a flag of what came back for it when the
    // map was received, whatever the field holds now; a batch run only
    // displays its maps, so no field of one is ever blank (nor null).
    if (r.selected && (word == "BLANK" || word == "BLANKS" || word == "NULL" || word == "NULLS")) return false;
    const std::string image = r.image();
    if (word == "BLANK" || word == "BLANKS") {
      if (isNumeric(r.item.type) && r.item.type != Type::Num)
        throw NotUnderstood{"a BLANK test of a number that is not zoned: " + r.item.name};
      return image.find_first_not_of(' ') == std::string::npos;
    }
    if (word == "NUMERIC") {
      if (!isNumeric(r.item.type)) return !image.empty() && image.find_first_not_of("0123456789") == std::string::npos;
      // A binary item is a number whatever its bits; it is NUMERIC when the
      // number has no more digits than the item holds.
      const auto n = numberOf(r.item, image);
      if (r.item.type == Type::Bin) return n && fits(r.item, *n);
      if (r.item.type != Type::Num && r.item.type != Type::Pack)
        throw NotUnderstood{"a NUMERIC test of " + r.item.name + ", a number of its type"};
      return n.has_value();
    }
    if (word == "NULL") {
      // An item of an SQL row holds a null where its indicator says so.
      for (const auto& [name, rec] : parts_.records) {
        if (rec.org != "SQLROW" || (!e.qualifier.empty() && e.qualifier != name)) continue;
        for (const Item& it : rec.items)
          if (it.name == e.text) return sql_.isNull(rec, it.name);
      }
      throw NotUnderstood{"a NULL test of " + e.text + ", no item of an SQL row"};
    }
    throw NotUnderstood{"an IS test the model does not read: " + e.text + " " + word};
  }

  // Where a FIND or TEST goes: a process performed, a special word's end of
  // the process or the run, or nowhere ("").
  void branch(Program& p, Frame& frame, const std::string& target, const Stmt& s) {
    if (target == "QYWRTN") throw Leave{};
    if (target == "QYWCLOS") throw Close{};
    if (target == "QYWFLO") throw Flow{};
    if (target.empty()) return;
    invoke(p, &frame, *function(target), {}, s);
  }

  // MOVEA: one element (or a value) into the elements of an array, from the
  // target's subscript (else its first) on, element by element from the
  // source's subscript when the source is an array, until either array
  // ends or the count has been moved.
  void moveArray(Program& p, Frame& frame, const Stmt& s) {
    // The program runs the move as a loop on QYWTST over the target's
    // elements, and leaves it at the last element moved (one before the
    // start when none is).
    int start = 1;
    long long moved = 0;
    moveElements(p, frame, s, start, moved);
    storeComputed(p.level77.at("QYWTST"), Decimal{start + moved - 1, 0}, false);
  }

  void moveElements(Program& p, Frame& frame, const Stmt& s, int& t, long long& moved) {
    Expr targetName = s.target;
    targetName.operands.clear();
    const Ref target = resolve(p, &frame, targetName);
    const int tOcc = target.item.occurs;
    if (!s.target.operands.empty()) t = static_cast<int>((element(p, &frame, target, s.target).offset - target.offset) / target.item.bytes) + 1;
    long long count = -1;
    if (!s.count.empty()) {
      const Value v = value(p, &frame, s.count.front());
      if (!v.numeric) throw NotUnderstood{"a MOVEA count that is no number"};
      // A count of QYWTST is copied first into a temporary of four digits,
      // which a binary move's overflow check may read later.
      if (s.count.front().kind == Expr::Name && s.count.front().text == "QYWTST" && program_)
        program_->temporaries["QYWTMP-1-S4-D0"] = rescale(v.number, 0);
      count = static_cast<long long>(rescale(v.number, 0).units);
    }
    std::optional<Ref> source;
    int sOcc = 1, from = 0;
    if (s.source.kind == Expr::Name) {
      Expr sourceName = s.source;
      sourceName.operands.clear();
      source = resolve(p, &frame, sourceName);
      sOcc = source->item.occurs;
      if (!s.source.operands.empty())
        from = static_cast<int>((element(p, &frame, *source, s.source).offset - source->offset) / source->item.bytes);
    }
    auto at = [](Ref r, int k) {
      r.offset += static_cast<size_t>(k - 1) * static_cast<size_t>(r.item.bytes);
      return r;
    };
    if (!source || sOcc == 1) {
      // One value into every element from the target's start.
      const Value v = source ? ofRef(*source) : value(p, &frame, s.source);
      for (int k = t; k <= tOcc && moved != count; ++k, ++moved) move(&frame, source ? ofRef(*source) : v, at(target, k));
      return;
    }
    if (s.source.operands.empty() && s.target.operands.empty()) {
      for (int k = 1; k <= tOcc && k <= sOcc && moved != count; ++k, ++moved)
        move(&frame, ofRef(at(*source, k)), at(target, k));
      return;
    }
    for (int k = t; k <= tOcc && from != sOcc && moved != count; ++k, ++moved) {
      ++from;
      move(&frame, ofRef(at(*source, from)), at(target, k));
    }
  }

  // A remainder assignment, TARGET = A // B (under parentheses and signs):
  // the quotient kept to the target's decimals, the rest stored into the
  // target; each minus around it negates the result.
  bool remainder(Program& p, Frame& frame, const Stmt& s, const Ref& target) {
    const Expr* e = &s.source;
    int minus = 0;
    while (e->kind == Expr::Negate) {
      ++minus;
      e = &e->operands[0];
    }
    if (e->kind != Expr::Binary || e->text != "//") return false;
    if (s.rounded) throw NotUnderstood{"a rounded remainder"};
    const Decimal a = arithmetic(p, &frame, e->operands[0]), b = arithmetic(p, &frame, e->operands[1]);
    const auto q = divide(a, b);
    if (!q) throw NotUnderstood{"a remainder of a division by zero"};
    Decimal rest = subtract(a, multiply(rescale(*q, target.item.decimals), b));
    if (numOverflow_ && !fits(target.item, rest)) throw NotUnderstood{"a remainder too large for " + target.item.name};
    // The division leaves its quotient and, for a binary target under
    // overflow checks, its remainder in result items a later overflow may
    // read.
    const int d = target.item.decimals;
    if (program_) {
      const Temporary quotient = temporary("QYWRES", 18 - d, d);
      if (fits(quotient.item, *q)) program_->temporaries[quotient.name] = rescale(*q, quotient.item.decimals);
      if (numOverflow_ && target.item.type == Type::Bin)
        program_->temporaries[temporary("QYWRES", integerDigitsOf(target.item), d).name] = rest;
    }
    storeComputed(target, rest, false);
    for (int k = 0; k < minus; ++k) storeComputed(target, negate(numberIn(&frame, target)), false);
    return true;
  }

  // --- statements --------------------------------------------------------

  void execute(Program& p, Frame& frame, const std::vector<Stmt>& block) {
    for (const Stmt& s : block) execute(p, frame, s);
  }

  void execute(Program& p, Frame& frame, const Stmt& s) {
    if (++statements_ > kStatementLimit)
      throw NotUnderstood{"more than " + std::to_string(kStatementLimit) + " statements run: a loop that does not end?"};
    if (result_.trace.size() < kStatementLimit) result_.trace.push_back(std::to_string(s.line) + ": " + s.text);
    running_.push_back({units_.empty() ? nullptr : units_.back(), &s, false});
    struct Ran {
      std::vector<Site>& running;
      ~Ran() { running.pop_back(); }
    } ran{running_};
    if (specialFunction(p, frame, s)) return;
    switch (s.kind) {
      case Stmt::Assign: {
        if (s.simple && containerMove(p, frame, s.source, s.target)) return;
        const Ref target = resolve(p, &frame, s.target);
        if (s.source.kind == Expr::Invoke) {
          const Function* f = function(s.source.text);
          invoke(p, &frame, *f, s.source.operands, s);
          if (!f->returns) throw NotUnderstood{"the value of " + f->name + ", which returns none"};
          const Ref& r = p.returns.at(f->name);
          move(&frame, ofRef(r), target);
          return;
        }
        if (s.simple) {
          move(&frame, operand(p, &frame, s.source), target);
          return;
        }
        if (remainder(p, frame, s, target)) return;
        try {
          if (ownArithmetic_) {
            const int scale = std::min(target.item.decimals + (s.rounded ? 1 : 0), 18);
            storeComputed(target, ownArithmetic(p, &frame, s.source, scale, false), s.rounded, nullptr,
                          resultItemOf(target.item));
          } else {
            storeComputed(target, arithmetic(p, &frame, s.source), s.rounded, nullptr, resultItemOf(target.item));
          }
        } catch (const DivideByZero&) {
          if (!numOverflow_) throw NotUnderstood{"a division by zero without overflow checks"};
        }
        return;
      }
      case Stmt::Move:
        if (containerMove(p, frame, s.source, s.target)) return;
        move(&frame, operand(p, &frame, s.source), resolve(p, &frame, s.target));
        return;
      case Stmt::If:
        if (holds(p, &frame, s.cond)) execute(p, frame, s.body);
        else execute(p, frame, s.otherwise);
        return;
      case Stmt::While:
        while (holds(p, &frame, s.cond)) {
          execute(p, frame, s.body);
          if (++statements_ > kStatementLimit) throw NotUnderstood{"a loop that does not end"};
        }
        return;
      case Stmt::Invoke: {
        if (s.name == "QYWCLOS") throw Close{};
        if (s.name == "QYWFLO") throw Flow{};
        // The database's work since the last commit is kept, or undone.
        if (s.name == "QYWCOMIT" && s.args.empty()) return sql_.commit();
        if (s.name == "QYWROLLB" && s.args.empty()) return sql_.rollback();
        invoke(p, &frame, *function(s.name), s.args, s);
        return;
      }
      case Stmt::Return: {
        if (!s.args.empty()) {
          if (!frame.fn || !frame.fn->returns) throw NotUnderstood{"QYWRTN with a value in a process without one"};
          const Ref& r = p.returns.at(frame.fn->name);
          const Expr& a = s.args[0];
          if (a.kind == Expr::Name || a.kind == Expr::String || a.kind == Expr::Number || a.kind == Expr::Negate)
            move(&frame, operand(p, &frame, a), r);
          else
            storeComputed(r, arithmetic(p, &frame, a), false);
        }
        throw Leave{};
      }
      case Stmt::Call: call(p, frame, s); return;
      case Stmt::Retr: {
        const auto [table, search] = tableColumn(s.onTrue.empty() ? firstColumn(s.name) : s.onTrue, s.name);
        const size_t back = s.column.empty() ? 1 : tableColumn(s.column, s.name).second;
        const auto row = findRow(p, value(p, &frame, s.source), *table, search);
        if (row) move(&frame, rowValue(*table, *row, back), resolve(p, &frame, s.target));
        return;
      }
      case Stmt::Find: {
        const auto tb = parts_.tables.find(s.name);
        if (tb == parts_.tables.end()) throw NotUnderstood{"no table " + s.name};
        std::vector<std::string> words;
        for (const Expr& a : s.args) words.push_back(a.text);
        size_t column = 0;
        if (!words.empty()) {
          for (size_t i = 0; i < tb->second.items.size(); ++i)
            if (tb->second.items[i].name == words[0]) {
              column = i;
              words.erase(words.begin());
              break;
            }
        }
        const bool found = findRow(p, value(p, &frame, s.source), tb->second, column).has_value();
        const std::string no = s.empty ? s.onFalse : words.size() > 1 ? words[1] : "";
        branch(p, frame, found ? (words.size() > 0 ? words[0] : "") : no, s);
        return;
      }
      case Stmt::SetEmpty: {
        const auto r = parts_.records.find(s.name);
        if (r == parts_.records.end()) throw NotUnderstood{"SET of something that is no record: " + s.name};
        auto storage = recordStorage(p, &frame, s.name);
        *storage = *emptyRecord(r->second);
        storeWhole(storage, here());
        const auto u = unset_.find(storage.get());
        if (u != unset_.end()) u->second->clear();
        return;
      }
      case Stmt::MoveA: moveArray(p, frame, s); return;
      case Stmt::Test: branch(p, frame, holds(p, &frame, s.cond) ? s.onTrue : s.onFalse, s); return;
      case Stmt::SetScan: {
        const auto r = parts_.records.find(s.name);
        if (r == parts_.records.end()) throw NotUnderstood{"SET of something that is no record: " + s.name};
        if (s.empty) {
          auto storage = recordStorage(p, &frame, s.name);
          *storage = *emptyRecord(r->second);
          storeWhole(storage, here());
        }
        // Only an indexed record's file takes the scan switch.
        if (r->second.org == "INDEXED") files_.setScan(r->second);
        return;
      }
      case Stmt::Transfer: throw NotUnderstood{"a transfer to another program: " + s.text};
      case Stmt::Other: throw NotUnderstood{"a statement the model does not read: " + s.text};
    }
  }

  // A string or arithmetic function, performed or assigned: the items of its
  // arguments handed over, the receiving item last, and what it stores in
  // them put back. A CALL of the function's name runs the same service on
  // the arguments as written. False for any other statement.
  bool specialFunction(Program& p, Frame& frame, const Stmt& s) {
    const bool assigned = s.kind == Stmt::Assign && s.source.kind == Expr::Invoke;
    const std::string name = assigned ? s.source.text : s.kind == Stmt::Invoke || s.kind == Stmt::Call ? s.name : "";
    if (name.empty() || !isSpecialFunction(name)) return false;
    if (s.kind != Stmt::Call && assigned != hasValue(name))
      throw NotUnderstood{name + (assigned ? ", which has no value, assigned" : ", which has a value, performed")};
    std::vector<Expr> exprs = assigned ? s.source.operands : s.args;
    if (assigned) exprs.push_back(s.target);
    std::vector<std::optional<Ref>> refs;
    std::vector<FunctionArgument> args;
    for (const Expr& e : exprs) {
      FunctionArgument a;
      if (e.kind == Expr::Name) {
        const Ref r = resolve(p, &frame, e);
        a.item = r.item;
        a.image = r.image();
        refs.push_back(r);
      } else if (e.kind == Expr::String || e.kind == Expr::Number) {
        a.literal = true;
        a.item.name = e.text;
        if (e.kind == Expr::String) {
          a.item.bytes = static_cast<int>(e.text.size());
          a.image = e.text;
        } else {
          const auto n = parseNumber(e.text);
          if (!n) throw NotUnderstood{"a number literal " + e.text};
          a.item.type = Type::Num;
          a.item.decimals = n->scale;
          a.item.bytes = std::max(static_cast<int>(toText(*n).size()) - (n->scale > 0 ? 1 : 0), 1);
          a.image = numberImage(a.item, *n);
        }
        refs.push_back(std::nullopt);
      } else {
        throw NotUnderstood{"an argument of " + name + " that is neither an item nor a literal"};
      }
      args.push_back(a);
    }
    // The first run of each call is kept: a program whose arguments went
    // wrong from the start stops there.
    if (!result_.calls.count(s.line)) {
      CallSeen& seen = result_.calls[s.line];
      seen.function = name;
      for (size_t i = 0; i < args.size(); ++i) {
        CallArgument c;
        const Expr& e = exprs[i];
        c.name = e.kind == Expr::String ? "'" + e.text + "'"
                 : (e.qualifier.empty() ? "" : e.qualifier + ".") + e.text +
                       (e.kind == Expr::Name && !e.operands.empty() ? "[" + e.operands[0].text + "]" : "");
        c.literal = args[i].literal;
        c.receiving = assigned && i + 1 == args.size();
        const auto n = isNumeric(args[i].item.type) ? numberOf(args[i].item, args[i].image) : std::nullopt;
        c.value = n ? toText(*n) : "\"" + args[i].image + "\"";
        if (refs[i]) c.store = lastStoreOf(refs[i]->storage, refs[i]->offset, static_cast<size_t>(refs[i]->item.bytes));
        seen.arguments.push_back(std::move(c));
      }
    }
    const std::string why = runSpecialFunction(name, args);
    for (size_t i = 0; i < args.size(); ++i)
      if (args[i].written && refs[i]) store(*refs[i], args[i].image);
    if (!why.empty()) throw ends(kErrorReturnCode, why);
    return true;
  }

  // An item's value as a move's source (its number read when the move needs it).
  static Value ofRef(const Ref& r) {
    Value v;
    v.from = r;
    v.numeric = isNumeric(r.item.type);
    if (!v.numeric) v.chars = r.image();
    return v;
  }

  // The items of a record or a map named `e`, with its storage; none when
  // `e` names neither.
  std::optional<std::pair<const Record*, std::shared_ptr<std::string>>> container(Program& p, Frame& frame,
                                                                                   const Expr& e) {
    if (e.kind != Expr::Name || !e.qualifier.empty()) return std::nullopt;
    const auto m = p.mapRecords.find(e.text);
    if (m != p.mapRecords.end()) return std::make_pair(&m->second, p.maps.at(e.text));
    const auto r = parts_.records.find(e.text);
    if (r == parts_.records.end()) return std::nullopt;
    if (r->second.org != "WORKSTOR" && r->second.org != "SERIAL" && r->second.org != "INDEXED" &&
        r->second.org != "RELATIVE")
      throw NotUnderstood{"a move of a record of " + r->second.org + ": " + e.text};
    return std::make_pair(&r->second, recordStorage(p, &frame, e.text));
  }

  // A record or map moved into another: each item into the item of the
  // same name, in the source's order; a pair that has no move (a number
  // with decimals into characters, characters into a number that is not
  // zoned) is left as it is.
  bool containerMove(Program& p, Frame& frame, const Expr& source, const Expr& target) {
    const auto from = container(p, frame, source);
    const auto to = container(p, frame, target);
    if (!from && !to) return false;
    if (!from || !to) throw NotUnderstood{"a move between a record and an item: " + source.text + ", " + target.text};
    for (const Item& si : from->first->items) {
      if (si.name == "*") continue;
      for (const Item& ti : to->first->items) {
        if (ti.name != si.name) continue;
        const Expr se{Expr::Name, si.name, source.text, {}}, te{Expr::Name, ti.name, target.text, {}};
        Ref sr = resolve(p, &frame, se), tr = resolve(p, &frame, te);
        if (isNumeric(si.type) && si.decimals != 0 && !isNumeric(ti.type)) break;
        if (!isNumeric(si.type) && isNumeric(ti.type) && ti.type != Type::Num) break;
        // Arrays move element by element, as far as the shorter one goes;
        // an item that occurs once is the first element of the other.
        const int elements = std::min(sr.item.occurs, tr.item.occurs);
        for (int k = 0; k < elements; ++k) {
          move(&frame, ofRef(sr), tr);
          sr.offset += static_cast<size_t>(sr.item.bytes);
          tr.offset += static_cast<size_t>(tr.item.bytes);
        }
        break;
      }
    }
    return true;
  }

  std::string firstColumn(const std::string& table) {
    const auto t = parts_.tables.find(table);
    if (t == parts_.tables.end() || t->second.items.empty()) throw NotUnderstood{"no table " + table};
    return t->second.items[0].name;
  }

  // A process or statement group run from statement `by`.
  void invoke(Program& p, Frame* caller, const Function& f, const std::vector<Expr>& args, const Stmt& by) {
    // A process performed again while it runs: the program's return points
    // are not those of a stack, so what it does is not the model's to say.
    if (!active_.insert(&f).second) throw NotUnderstood{"a recursive invocation of " + f.name};
    struct Done {
      std::set<const Function*>& set;
      const Function* f;
      ~Done() { set.erase(f); }
    } done{active_, &f};
    units_.push_back(&f);
    struct Left {
      std::vector<const Function*>& units;
      ~Left() { units.pop_back(); }
    } left{units_};
    if (f.group) {
      Frame& frame = *caller;
      const Function* was = frame.fn;
      try {
        execute(p, frame, parsed(f, false));
      } catch (const Leave&) {
      }
      frame.fn = was;
      return;
    }
    Frame frame;
    frame.fn = &f;
    if (args.size() != f.parameters.size())
      throw NotUnderstood{f.name + " invoked with " + std::to_string(args.size()) + " arguments for " +
                          std::to_string(f.parameters.size()) + " parameters"};
    for (size_t i = 0; i < f.parameters.size(); ++i) bind(p, caller, frame, f.parameters[i], args[i]);
    for (const Parameter& st : f.storage) {
      auto unset = std::make_shared<std::set<size_t>>();
      if (st.kind == "RECORD") {
        const auto r = parts_.records.find(st.name);
        if (r == parts_.records.end()) throw NotUnderstood{"local storage record " + st.name + " not defined"};
        frame.records[st.name] = emptyRecord(r->second);
        for (const Item& it : r->second.items)
          for (int k = 0; k < it.occurs; ++k) unset->insert(it.offset + static_cast<size_t>(k * it.bytes));
        unset_[frame.records[st.name].get()] = unset;
      } else {
        const Item it = globalItem(st.name, st.item, st.item.shared);
        unset->insert(0);
        frame.items[st.name] = Ref{std::make_shared<std::string>(emptyImage(it)), 0, it, unset};
      }
    }
    struct Forget {
      std::map<const std::string*, std::shared_ptr<std::set<size_t>>>& unset;
      Frame& frame;
      ~Forget() {
        for (const auto& [name, storage] : frame.records) unset.erase(storage.get());
      }
    } forget{unset_, frame};
    invocations_.push_back(&by);
    try {
      execute(p, frame, parsed(f, false));
      option(p, frame, f);
      execute(p, frame, parsed(f, true));
    } catch (const Leave&) {
    }
    invocations_.pop_back();
  }

  void bind(Program& p, Frame* caller, Frame& frame, const Parameter& parm, const Expr& arg) {
    if (parm.kind == "RECORD") {
      const auto rec = parts_.records.find(parm.name);
      if (arg.kind != Expr::Name && rec != parts_.records.end()) {
        // A literal for a record: moved into the record as into a group,
        // a number by its digits.
        const Value v = literal(arg);
        std::string text = v.text;
        if (v.numeric) {
          if (v.decimals != 0) throw NotUnderstood{"a number with decimals passed for record " + parm.name};
          if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.erase(0, 1);
        }
        text.resize(rec->second.length, ' ');
        frame.records[parm.name] = std::make_shared<std::string>(text.substr(0, rec->second.length));
        storeWhole(frame.records[parm.name], here());
        return;
      }
      if (arg.kind != Expr::Name || !parts_.records.count(arg.text))
        throw NotUnderstood{"a record parameter " + parm.name + " given no record"};
      frame.records[parm.name] = recordStorage(p, caller, arg.text);
      if (parm.name != arg.text) throw NotUnderstood{"record " + arg.text + " passed as " + parm.name};
      return;
    }
    if (parm.kind != "ITEM") throw NotUnderstood{"a parameter of type " + parm.kind};
    const bool sharedParm = parm.keywords.count("USAGE") && parm.keywords.at("USAGE") == "SHARED";
    const Item def = globalItem(parm.name, parm.item, sharedParm);
    if (arg.kind == Expr::Name) {
      // By reference: the parameter is the caller's item. A NONSHARED
      // parameter takes the form of the item passed to it (its length, type
      // and decimals); only a number for a number or characters for
      // characters are compared. A shared parameter keeps the global item's
      // form, and an item of another form is left uncompared.
      Ref r = resolve(p, caller, arg);
      const bool sameForm = r.item.type == def.type && r.item.bytes == def.bytes && r.item.decimals == def.decimals;
      const bool ownShape = !sameForm && !sharedParm &&
                            (isNumeric(r.item.type) ? isNumeric(def.type) : r.item.type == def.type);
      if (!sameForm && !ownShape)
        throw NotUnderstood{"item " + arg.text + " passed for parameter " + parm.name + " of another form"};
      if (sameForm) r.item = def;
      frame.items[parm.name] = r;
      return;
    }
    // A literal: a copy of its own, in the parameter's form.
    Ref r{std::make_shared<std::string>(emptyImage(def)), 0, def};
    move(caller, value(p, caller, arg), r);
    frame.items[parm.name] = r;
  }

  void call(Program& p, Frame& frame, const Stmt& s) {
    const Application* callee = parts_.application(s.name);
    if (!callee || callee->type != "CALLBATCH")
      throw NotUnderstood{"CALL of " + s.name + ", no called batch application of these parts"};
    if (s.args.size() != callee->callParameters.size())
      throw NotUnderstood{"CALL " + s.name + " with " + std::to_string(s.args.size()) + " arguments"};
    if (callee->mainFunctions.size() != 1) throw NotUnderstood{"a called application with several main processes"};
    Program sub = makeProgram(*callee);
    for (size_t i = 0; i < s.args.size(); ++i) {
      const Parameter& cp = callee->callParameters[i];
      const Expr& a = s.args[i];
      if (cp.kind == "RECORD") {
        if (a.kind != Expr::Name || !parts_.records.count(a.text))
          throw NotUnderstood{"CALL " + s.name + ": record parameter " + cp.name + " given no record"};
        sub.base.records[cp.name] = recordStorage(p, &frame, a.text);
      } else if (cp.kind == "ITEM") {
        const auto g = parts_.items.find(cp.name);
        if (g == parts_.items.end()) throw NotUnderstood{"CALL " + s.name + ": parameter item " + cp.name + " not defined"};
        if (a.kind != Expr::Name) throw NotUnderstood{"CALL " + s.name + " with a literal argument"};
        Ref r = resolve(p, &frame, a);
        if (r.item.bytes < g->second.bytes) throw NotUnderstood{"CALL " + s.name + ": argument shorter than " + cp.name};
        r.item = g->second;
        sub.base.items[cp.name] = r;
      } else {
        throw NotUnderstood{"CALL " + s.name + ": a parameter of type " + cp.kind};
      }
    }
    const Function* main = function(callee->mainFunction);
    // The overflow checks' temporaries are working storage that no call
    // sets up again: they keep from one call of the program to the next.
    std::map<std::string, Decimal>& kept = calledTemporaries_[callee->name];
    sub.temporaries = kept;
    Program* caller = program_;
    program_ = &sub;
    try {
      invoke(sub, nullptr, *main, {}, s);
    } catch (const Flow&) {
    } catch (const Close&) {
      // A called program's QYWCLOS ends it, not its caller.
    } catch (...) {
      program_ = caller;
      kept = sub.temporaries;
      throw;
    }
    program_ = caller;
    kept = sub.temporaries;
  }

  // --- the process option ---------------------------------------------------

  void option(Program& p, Frame& frame, const Function& f) {
    const std::string& o = f.option;
    if (o == "EXECUTE" || o.empty()) return;
    if (o == "DISPLAY") {
      const auto m = parts_.maps.find(f.object);
      if (m == parts_.maps.end()) throw NotUnderstood{"DISPLAY of " + f.object + ", which is no map"};
      std::map<std::string, FieldValue> values;
      // Every variable field: the map starts cleared (blanks, zeros) and
      // keeps what was stored into it, displays included.
      const std::set<size_t>& selected = *p.mapSelected.at(f.object);
      for (const Item& it : p.mapRecords.at(f.object).items) {
        // A field not stored into prints its initial value (or nothing).
        if (!selected.count(it.offset)) continue;
        const Ref r{p.maps.at(f.object), it.offset, it};
        FieldValue v;
        v.numeric = isNumeric(it.type);
        if (v.numeric) v.number = numberIn(&frame, r);
        else v.chars = r.image();
        values[it.name] = v;
      }
      // The compiler of the runs edits a floating currency symbol with a
      // sign wrongly (682 under $$$$$$$$+ shows as $6$2): what such a
      // field prints there is no meaning of the parts, so its positions are
      // left out of the comparison and the rest of the page is compared.
      std::map<std::string, std::string> uncompared;
      for (const MapField& field : m->second.fields) {
        const auto sign = field.edits.find("SIGN");
        const auto currency = field.edits.find("CURRSYMB");
        if (!values.count(field.name) || sign == field.edits.end() || currency == field.edits.end()) continue;
        std::string s = sign->second.substr(0, 3), c = currency->second.substr(0, 1);
        for (std::string* t : {&s, &c})
          for (char& ch : *t) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if ((s == "LEA" || s == "TRA") && c == "Y")
          uncompared[field.name] = "a currency symbol with a sign (SIGN=" + s + ") in map field " + field.name +
                                   ", which the runs' compiler edits wrongly";
      }
      const size_t placedBefore = print_.placed().size();
      print_.display(m->second, values, uncompared);
      const Record& fields = p.mapRecords.at(f.object);
      for (size_t k = placedBefore; k < print_.placed().size(); ++k) {
        const FieldPlace& place = print_.placed()[k];
        for (const Item& it : fields.items)
          if (it.name == place.field)
            result_.printed.push_back({place, lastStoreOf(p.maps.at(f.object), it.offset, it.length)});
      }
      return;
    }
    if (sql_.serves(f)) {
      sqlOption(p, frame, f);
      return;
    }
    static const std::set<std::string> io = {"SCAN",    "SCANBACK", "SETINQ", "SETUPD", "INQUIRY", "UPDATE",
                                             "REPLACE", "ADD",      "DELETE", "CLOSE"};
    const auto r = parts_.records.find(f.object);
    if (!io.count(o) || r == parts_.records.end() ||
        (r->second.org != "SERIAL" && r->second.org != "INDEXED" && r->second.org != "RELATIVE"))
      throw NotUnderstood{"option " + o + " of " + f.name + " on " + f.object};
    const Record& record = r->second;
    auto storage = recordStorage(p, &frame, record.name);
    const bool writes = o == "ADD" || o == "REPLACE";
    const size_t before = writes ? files_.contents()[record.fileName].size() : 0;
    const std::string held = *storage;
    const IoOutcome out = files_.perform(f, *storage);
    result_.fileRequests.push_back({o, record.org, record.fileName, out.states, out.endsRun, out.why, out.service});
    if (!out.uncompared.empty()) throw NotUnderstood{out.uncompared};
    if (!writes && o != "DELETE" && o != "CLOSE" && (!out.error || *storage != held)) storeWhole(storage, optionSite(f));
    if (out.endsRun) throw ends(kErrorReturnCode, out.why.empty() ? "I/O error in " + f.name : out.why);
    if (writes && !out.error) {
      const std::string after = files_.contents()[record.fileName];
      size_t at = after.size() > before ? before : after.find(*storage);
      if (at == std::string::npos) at = 0;
      Written w;
      w.file = record.fileName;
      w.offset = at;
      w.length = storage->size();
      w.function = f.name;
      if (!invocations_.empty()) {
        w.statement = invocations_.back()->text;
        w.line = invocations_.back()->line;
      }
      w.items = itemsOf(record, storage);
      result_.written.push_back(w);
    }
    if (!out.error) return;
    const std::string& routine = f.errorRoutine;
    if (routine == "QYWRTN") return;
    const auto er = parts_.functions.find(routine);
    if (!routine.empty() && er != parts_.functions.end()) {
      for (const Application& a : parts_.applications)
        for (const std::string& m : a.mainFunctions)
          if (m == routine) throw NotUnderstood{"an error routine that is a main process: " + routine};
      if (!er->second.parameters.empty()) throw NotUnderstood{"an error routine with parameters: " + routine};
      Stmt by;
      by.text = "the error routine of " + f.name;
      invoke(p, &frame, er->second, {}, invocations_.empty() ? by : *invocations_.back());
      return;
    }
    throw ends(kErrorReturnCode, "I/O error in " + f.name + " (" + o + " " + f.object + ")");
  }

  // An option of an SQL row or an SQL statement: the model's tables serve
  // it, reading the host variables' values from the program's items.
  void sqlOption(Program& p, Frame& frame, const Function& f) {
    std::shared_ptr<std::string> storage;
    if (parts_.records.count(f.object)) storage = recordStorage(p, &frame, f.object);
    SqlHost host;
    host.value = [&](const std::string& name) {
      Expr e{Expr::Name, name, "", {}};
      if (const size_t dot = name.find('.'); dot != std::string::npos) {
        e.qualifier = name.substr(0, dot);
        e.text = name.substr(dot + 1);
      }
      const Ref r = resolve(p, &frame, e);
      SqlValue v;
      v.null = false;
      for (const auto& [rn, rec] : parts_.records)
        if (rec.org == "SQLROW" && (e.qualifier.empty() || e.qualifier == rn) && sql_.isNull(rec, e.text)) v.null = true;
      v.number = isNumeric(r.item.type);
      if (v.number) v.number = true, v.n = numberIn(&frame, r);
      else {
        v.text = r.image();
        while (!v.text.empty() && v.text.back() == ' ') v.text.pop_back();
      }
      return v;
    };
    // The words a row's column gives for where its value came from.
    host.stored = [&](const std::string& name) {
      Expr e{Expr::Name, name, "", {}};
      if (const size_t dot = name.find('.'); dot != std::string::npos) {
        e.qualifier = name.substr(0, dot);
        e.text = name.substr(dot + 1);
      }
      Ref r;
      try {
        r = resolve(p, &frame, e);
      } catch (const NotUnderstood&) {
        return std::string();  // a name the row reads otherwise: the writer says enough
      }
      const LastStore l = lastStoreOf(r.storage, r.offset, static_cast<size_t>(r.item.bytes));
      auto at = [](const StatementRef& s) {
        return (s.unit.empty() ? "" : s.unit + " ") + "at line " + std::to_string(s.line) + ": \"" + s.statement + "\"";
      };
      if (!l.by.known()) return "the model stored nothing into " + e.text + " since the run began";
      return "the model stored " + e.text + " last in " + at(l.by) + (l.from.known() ? ", the value from " + at(l.from) : "");
    };
    const std::string by = invocations_.empty() ? f.name
                                                : "line " + std::to_string(invocations_.back()->line) + ": " +
                                                      invocations_.back()->text;
    const std::string held = storage ? *storage : std::string();
    const IoOutcome out = sql_.perform(f, storage.get(), host, by);
    if (!out.uncompared.empty()) throw NotUnderstood{out.uncompared};
    // A row not found, or a cursor at its end, is a code above zero.
    if (!sql_.keptSqlArea()) fillSqlArea(*p.sqlArea, out.code == 0 ? 0 : out.code > 0 ? 1 : -1, sql_.rowsChanged());
    if (storage && *storage != held) storeWhole(storage, optionSite(f));
    if (!out.error) return;
    const std::string& routine = f.errorRoutine;
    if (routine == "QYWRTN") return;
    if (!routine.empty()) throw NotUnderstood{"an SQL process with an error routine of its own: " + f.name};
    throw ends(kErrorReturnCode, "SQL error in " + f.name + " (" + f.option + ")");
  }

  const Parts& parts_;
  Files files_;
  SqlTables sql_;
  PrintFile print_;
  bool numOverflow_ = false;
  Program* program_ = nullptr;  // the program running
  std::map<std::string, std::map<std::string, Decimal>> calledTemporaries_;  // by called application
  bool ownArithmetic_ = false;  // math = 2
  int target_ = 0;  // the target system generated for
  std::string clock_;  // the run's date and time, YYYYMMDDHHMMSS
  RunResult result_;
  int returnCode_ = 0;
  size_t statements_ = 0;
  std::map<std::string, std::vector<Stmt>> parsed_;
  std::vector<const Stmt*> invocations_;
  std::vector<Site> running_;               // the statements running, the innermost last
  std::vector<const Function*> units_;      // the processes and groups running, the innermost last
  Stmt mainCall_;                           // what invoked the main process
  std::map<const std::string*, StoreLog> stores_;  // by storage
  uint64_t storesMade_ = 0;
  std::set<const Function*> active_;  // the processes and groups running
  std::map<const std::string*, std::shared_ptr<std::set<size_t>>> unset_;  // local records' places not yet set                 // the statements that invoked the running processes
};

}  // namespace

RunResult run(const Parts& parts, const RunInput& input) {
  Interpreter interpreter(parts, input);
  return interpreter.run(input.application);
}

}  // namespace testkit::meaning
