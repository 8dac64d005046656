// Option codes, link tables, symbolic parameters, currency and
// national-language settings, and the Control and generate tasks.
#include <unistd.h>

#include "appl.h"
#include "files.h"
#include "links.h"
#include "module.h"
#include "codegen.h"
#include "support.h"

// Defined outside this file. DumpsOfEveryEntryKind starts the trace of this module to catch what
// the tables dump.
extern ModuleSlot modYRBCLMCP;

namespace {

// The tests link plain nodes on the stack, hang the first one in control_ and call
// buildControlTables, after which the static find functions answer. The nodes must outlive the
// lookups, because FileLink reads the caller's node again at each call. Several answers also
// depend on control_.targSys at the time of the call.
class ControlRun : public RunFixture {
 protected:
  // Expands a line and answers the result flag.
  bool resolve(const char* line, std::string& out) {
    // The expanded text is handed back even when the flag is false: "X%QYWMBR" gives XPAYROLL
    // together with false.
    AString o;
    bool ok = SymParm::resolve(line, o);
    out = o.str();
    return ok;
  }
};

}  // namespace

TEST(OptionCodes, TextsAndCharacters) {
  // Code 0 and codes without a text, such as data addressing 25, give UNKNOWN instead of failing.
  struct Case {
    const char* got;
    const char* want;
  } texts[] = {
      {enumToString(Enum_WorkDB(1)), "AUX"},    {enumToString(Enum_WorkDB(2)), "HQU"},
      {enumToString(Enum_WorkDB(3)), "MAIN"},   {enumToString(Enum_WorkDB(4)), "SQL"},
      {enumToString(Enum_WorkDB(0)), "UNKNOWN"}, {enumToString(Enum_CobolType(1)), "QBX"},
      {enumToString(Enum_CobolType(2)), "MF"},  {enumToString(Enum_CobolType(0)), "UNKNOWN"},
      {enumToString(Enum_InEdit(2)), "INONLY"}, {enumToString(Enum_InEdit(0)), "UNKNOWN"},
      {enumToString(Enum_DataAddressing(24)), "24"}, {enumToString(Enum_DataAddressing(31)), "31"},
      {enumToString(Enum_DataAddressing(25)), "UNKNOWN"}, {enumToString(Enum_PrintDest(2)), "TERMID"},
      {enumToString(Enum_PrintDest(0)), "UNKNOWN"}, {enumToString(Enum_Math(2)), "TVL"},
      {enumToString(Enum_Math(0)), "UNKNOWN"},
  };
  // Compares the characters; EXPECT_EQ on two const char pointers would compare addresses.
  for (auto& t : texts) EXPECT_STREQ(t.got, t.want);
  struct CharCase {
    // The characters do not follow the codes: WorkDB 1 to 4 give 3, 1, 4, 2. Code 0 is a blank for
    // WorkDB but '0' for Linkage and ParmForm.
    char got, want;
  } chars[] = {
      {enumToChar(Enum_WorkDB(1)), '3'},   {enumToChar(Enum_WorkDB(2)), '1'},  {enumToChar(Enum_WorkDB(3)), '4'},
      {enumToChar(Enum_WorkDB(4)), '2'},   {enumToChar(Enum_WorkDB(0)), ' '},  {enumToChar(Enum_Linkage(1)), '4'},
      {enumToChar(Enum_Linkage(3)), '0'},  {enumToChar(Enum_Linkage(5)), '1'}, {enumToChar(Enum_Linkage(0)), '0'},
      {enumToChar(Enum_ParmForm(3)), '1'}, {enumToChar(Enum_ParmForm(1)), '4'}, {enumToChar(Enum_ParmForm(0)), '0'},
  };
  for (auto& c : chars) EXPECT_EQ(c.got, c.want);
}

TEST_F(ControlRun, CallLinksMatchPatternsInControlDataOrder) {
  // Nodes are declared from the tail because each takes the address of its successor. The chain
  // reads A?C, PAY*, PAYROLL, so the exact name comes after the pattern that also matches it.
  YrbCallLinkNode second{"PAYROLL", "CONV2", 4, 2, 1, nullptr, "S2", "L2", 0, 0};
  YrbCallLinkNode first{"PAY*", "CONV1", 5, 3, 2, &second, "S1", "L1", 1, 2};
  YrbCallLinkNode wild{"A?C", nullptr, 1, 0, 3, &first, nullptr, nullptr, 0, 0};
  control_.callLinks = &wild;
  buildControlTables(control_);
  // Compares pointers: both names lead to the very same entry. Chain order decides, not the closer
  // match, so PAYROLL gets PAY*.
  EXPECT_EQ(CallLink::find("PAYROLL"), CallLink::find("PAYDAY"));
  EXPECT_EQ(CallLink::find("PAYROLL")->convTableName, "CONV1");  // the first of two matches
  EXPECT_EQ(CallLink::find("ABC")->callName, "A?C");
  // A question mark stands for exactly one character, so ABC matches A?C and AC does not. A miss
  // gives an entry with an empty name, never null here, so it can be read without a check.
  const CallLink* miss = CallLink::find("AC");
  EXPECT_NE(miss->callName, "A?C");
  EXPECT_EQ(miss->callName, "");
}

TEST_F(ControlRun, CallLinkDefaultsByTargetAndFunctionNodes) {
  YrbFunctionNode fn{nullptr, "MYFUNC", 1, nullptr, nullptr, 0};
  // No call links are set, so each lookup below falls through to the defaults. A name among the
  // function nodes has other defaults than an unknown one: on target 5, MYFUNC gets linkage 5 and
  // form 4, OTHER gets 1 and 3.
  control_.functionNodes = &fn;
  buildControlTables(control_);
  struct Case {
    int target;
    const char* name;
    int linkage, form;
  } cases[] = {{5, "MYFUNC", 5, 4},  {11, "MYFUNC", 5, 4}, {3, "MYFUNC", 2, 4}, {1, "MYFUNC", 2, 4},
               {3, "OTHER", 1, 3},   {5, "OTHER", 1, 3},   {8, "OTHER", 1, 3},  {11, "OTHER", 2, 4},
               {1, "OTHER", 2, 4}};
  for (auto& c : cases) {
    // The tables were built once, before this loop. The defaults still change, so they follow the
    // target at the time of the lookup.
    control_.targSys = c.target;
    const CallLink* l = CallLink::find(c.name);
    EXPECT_EQ(l->linkage(), c.linkage) << c.target << c.name;
    EXPECT_EQ(l->parmForm, c.form) << c.target << c.name;
  }
  // A conversion link has a default too; the target is still 1 from the last case.
  EXPECT_EQ(CrtxLink::find("ANY")->linkage(), 2);
}

TEST_F(ControlRun, FunctionNodesKeepTheirDescriptorsAndTheFirstOfANameIsFound) {
  // The chain runs d1, d2, d3, the reverse of the declarations. The second member leads to the
  // next descriptor.
  YrbParmDescNode d3{nullptr, 0, 9, {}}, d2{&d3, 1, 0, {}}, d1{&d2, 2, 7, {}};
  YrbFunctionNode again{nullptr, "FN1", 4, nullptr, nullptr, 0};
  YrbFunctionNode other{&again, "FN2", 0, nullptr, nullptr, 0};
  // Only the low byte of each code word is kept: 0x1203 gives 3 and 0x3405 gives 5.
  YrbFunctionNode fn{&other, "FN1", 0x1203, &d1, "SECOND", 0x3405};
  control_.functionNodes = &fn;
  buildControlTables(control_);
  const Function_Node* n = Function_Node::find("FN1");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->code, 3);  // the low bytes of the code words
  EXPECT_EQ(n->secondCode, 5);
  EXPECT_EQ(n->secondText, "SECOND");
  std::vector<std::pair<int, int>> descriptors;
  for (auto* p = seqFirst<Function_Node::Parameter_Descriptor>(n->parameters); p; p = p->nextNode())
    descriptors.emplace_back(p->element.first, p->element.second);
  // The descriptors keep the order of the chain, from d1 to d3.
  EXPECT_EQ(descriptors, (std::vector<std::pair<int, int>>{{2, 7}, {1, 0}, {0, 9}}));
  // A function without descriptors has an empty sequence.
  EXPECT_EQ(Function_Node::find("FN2")->parameters.count, 0);
  // Function names are matched with their case, unlike the parameter names of SymParm::getValue.
  EXPECT_EQ(Function_Node::find("fn1"), nullptr);
  // Both FN1 entries are stored, although find only reaches the first.
  EXPECT_EQ(controlTables().functionNodes.count, 3);

  // A descriptor chain that comes back stops the run.
  controlTables().reset();
  // Now d1, d2, d3 lead back to d1. Without the check, the walk along this chain would never end.
  d3.next = &d1;
  EXPECT_THROW(buildControlTables(control_), CndSevereError);
  EXPECT_NE(messages().find("Looping list in control data"), std::string::npos) << messages();
  // Opens the chain again, so control_ is not left pointing into a loop.
  d3.next = nullptr;
}

TEST_F(ControlRun, TransferFileLinksAndDevices) {
  YrbDxfrLinkNode dx{"APPL1", 2, "APPL2", nullptr};
  YrbFileLinkNode fl{"CONV", "FILE1", 3, 4, nullptr};
  // The second number is the device, so the chain holds devices 7, 2 and 7. Their options A, X and
  // B show how entries of equal device are ordered.
  YrbWypDeviceNode d3{3, 7, "B", nullptr}, d2{2, 2, "X", &d3}, d1{1, 7, "A", &d2};
  YrbCrtxLinkNode cr{"TBL", 3, 1, "REC*", nullptr};
  control_.dxfrLinks = &dx;
  control_.fileLinks = &fl;
  control_.wypDevices = &d1;
  control_.crtxLinks = &cr;
  buildControlTables(control_);
  // A transfer link is found by name and linkage together, and the case of the name counts. A miss
  // gives null, where CallLink gives an empty entry.
  EXPECT_NE(DxfrLink::find("APPL1", Enum_Linkage(2)), nullptr);
  EXPECT_EQ(DxfrLink::find("APPL1", Enum_Linkage(1)), nullptr);
  EXPECT_EQ(DxfrLink::find("appl1", Enum_Linkage(2)), nullptr);
  const FileLink* f = FileLink::find("FILE1");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->linkage(), 3);
  fl.linkage = 0x105;  // the caller's node is read at each call, by its low byte
  EXPECT_EQ(f->linkage(), 5);
  EXPECT_EQ(FileLink::find("FILE2"), nullptr);
  std::vector<std::string> order;
  for (auto* n = seqFirst<WypDevice*>(WypDevice::list_pAll()); n; n = n->nextNode())
    order.push_back(std::to_string(n->element->device()) + n->element->options.str());
  // Sorted by device, and equal devices keep the order of the chain: A before B.
  EXPECT_EQ(order, (std::vector<std::string>{"2X", "7A", "7B"}));
  // Record names may be patterns as well, and the entry returned holds the pattern, not the name
  // asked for.
  EXPECT_EQ(CrtxLink::find("RECORD1")->recordName, "REC*");
}

TEST_F(ControlRun, DumpsOfEveryEntryKind) {
  std::string path = dir_ + "/links.trc";
  // The trace has to run before the tables are built: the test calls no dump itself, so the
  // expected text comes from the building.
  modYRBCLMCP.get().start(AString(path), 4);
  // The numbers differ from field to field, so two fields swapped in a dump would show.
  YrbCallLinkNode cl{"PROG", "CT", 1, 2, 3, nullptr, "SRV", "LOC", 4, 5};
  YrbCrtxLinkNode cr{"CT2", 6, 7, "REC", nullptr};
  YrbDxfrLinkNode dx{"FROM", 8, "TO", nullptr};
  YrbFileLinkNode fl{"CT3", "FIL", 9, 10, nullptr};
  YrbWypDeviceNode dv{11, 12, "OPT", nullptr};
  control_.callLinks = &cl;
  control_.crtxLinks = &cr;
  control_.dxfrLinks = &dx;
  control_.fileLinks = &fl;
  control_.wypDevices = &dv;
  buildControlTables(control_);
  // Flushes the trace, as the file is read while the module still has it open.
  Module::Stream() << yflush;
  std::string trace = readFile(path);
  // Cuts off the heading, which ends at the first empty line; the 2 skips both line ends.
  trace = trace.substr(trace.find("\n\n") + 2);
  // The whole text is compared, so the order of the tables counts too: call, conversion, transfer,
  // file, then device, whatever the order of the assignments above.
  EXPECT_EQ(trace,
            "<CLDAT-I1>********CallLink::dump()********\n"
            "--> callName      (PROG)\n--> convTableName (CT)\n--> linkage       (1)\n"
            "--> location      (2)\n--> parmForm      (3)\n--> serverId      (SRV)\n"
            "--> locationName      (LOC)\n--> luwControl      (4)\n--> remAppType      (5)\n"
            "<CLDAT-I1>********CrtxLink::dump()********\n"
            "--> convTableName (CT2)\n--> recordName    (REC)\n--> linkage       (6)\n--> location      (7)\n"
            "<CLDAT-I1>********DxfrLink::dump()********\n"
            "--> fromApplName (FROM)\n--> toApplName   (TO)\n--> linkage      (8)\n"
            "<CLDAT-I1>********FileLink::dump()********\n"
            "--> fileName      (FIL)\n--> convTableName (CT3)\n--> linkage       (9)\n--> location      (10)\n"
            "<CLDAT-I1>********WypDevice::dump()********\n"
            "--> eattr (11)\n--> options  (OPT)\n--> device   (12)\n");
}

TEST_F(ControlRun, SymbolicParametersStoreAndLookUp) {
  // On this target, add turns both the name and the value into upper case.
  SymParm::add("qywmbr", "abc");
  EXPECT_EQ(SymParm::getValue("QYWMBR"), "ABC");
  SymParm::remove("qywmbr");  // stored names are upper case: nothing removed
  EXPECT_TRUE(SymParm::isDefined("QYWMBR"));
  SymParm::remove("QYWMBR");
  EXPECT_FALSE(SymParm::isDefined("QYWMBR"));

  // On target 11 the value keeps its case. The name is still stored in upper case, since the
  // remove below finds it as QYWMBR.
  control_.targSys = 11;
  SymParm::add("qywmbr", "abc");
  EXPECT_EQ(SymParm::getValue("QYWMBR"), "abc");
  SymParm::remove("QYWMBR");
  control_.targSys = 3;
  // Keeps the value's case on a target where add would not. The lookup in lower case still
  // succeeds, because getValue folds the name it is given.
  SymParm::addVerbatim("qywmbr", "abc");
  EXPECT_EQ(SymParm::getValue("qywmbr"), "abc");
  SymParm::remove("QYWMBR");

  // Definitions of one name pile up: the newest answers, and a remove takes away just that one and
  // uncovers the one before.
  SymParm::add("QYWMBR", "FIRST");
  SymParm::add("QYWMBR", "SECOND");
  EXPECT_EQ(SymParm::getValue("QYWMBR"), "SECOND");
  SymParm::remove("QYWMBR");
  EXPECT_EQ(SymParm::getValue("QYWMBR"), "FIRST");

  // Text after a comma is the default for an undefined name, and it comes back in upper case. Once
  // the name is defined, the default is ignored.
  EXPECT_EQ(SymParm::getValue("QYXAUTH,none"), "NONE");
  SymParm::add("QYXAUTH", "USER1");
  EXPECT_EQ(SymParm::getValue("qyxauth,none"), "USER1");
  // This form fetches a message text by number instead of a stored value; an empty number counts
  // as 0.
  EXPECT_EQ(SymParm::getValue("QYWMSG:12"), GetMessageText(12, static_cast<const char*>(nullptr)));
  EXPECT_EQ(SymParm::getValue("QYWMSG:"), GetMessageText(0, static_cast<const char*>(nullptr)));
  // None of the lookups so far has reported an undefined parameter, not even the one that fell
  // back to its default.
  EXPECT_EQ(messages(), "");

  // Parameters from the control data are folded as by add: cobol700 and opm are found as COBOL700
  // and OPM.
  YrbSymParmNode node{"cobol700", "opm", nullptr};
  control_.symParms = &node;
  buildControlTables(control_);
  EXPECT_EQ(SymParm::getValue("COBOL700"), "OPM");
}

// A slot stands for add and remove of its name: defined, it is the newest of
// the name (shadowing an older one until it is removed), and it stores its
// value as add or addVerbatim would.
TEST_F(ControlRun, AParameterSlotDefinesAndRemovesAsAddAndRemoveDo) {
  SymParm::add("QYWDD", "OUTER");
  {
    // The inner block matters: the slot's destructor is what removes the last definition. The name
    // is given in lower case and still shadows QYWDD.
    SymParmSlot slot("qywdd");
    slot.remove();  // not defined: nothing removed
    EXPECT_EQ(SymParm::getValue("QYWDD"), "OUTER");
    slot.define("first");
    EXPECT_EQ(SymParm::getValue("QYWDD"), "FIRST");
    SymParm::add("QYWDSN", "LATER");  // defined after the slot: the slot is linked in again before it
    slot.define("second");
    EXPECT_EQ(SymParm::getValue("qywdd"), "SECOND");
    slot.remove();
    // A single remove uncovers OUTER, not FIRST: the second define replaced the slot's value and
    // did not pile up on it.
    EXPECT_EQ(SymParm::getValue("QYWDD"), "OUTER");
    EXPECT_EQ(SymParm::getValue("QYWDSN"), "LATER");
    // Defined anew after a remove, so one slot can be used again and again.
    slot.defineVerbatim("as-is");
    EXPECT_EQ(SymParm::getValue("QYWDD"), "as-is");
    control_.targSys = 11;  // the midrange target keeps the case
    slot.define("kept");
    EXPECT_EQ(SymParm::getValue("QYWDD"), "kept");
    // Set back before the block ends; the steps below run on target 3 again.
    control_.targSys = 3;
  }  // a slot that ends defined is removed
  EXPECT_EQ(SymParm::getValue("QYWDD"), "OUTER");
  SymParm::remove("QYWDD");
  EXPECT_FALSE(SymParm::isDefined("QYWDD"));
  SymParm::remove("QYWDSN");
  EXPECT_EQ(messages(), "");
}

TEST_F(ControlRun, UndefinedParameterIsReportedHarmlessly) {
  // A value other than 0 beforehand, so that the 0 checked below proves the report resets it.
  Condition::returnCode = 12;
  EXPECT_EQ(SymParm::getValue("NOSUCH"), "");
  // With no member or template defined, message 70 carries just the name.
  EXPECT_EQ(messages(), "0ZVQ.CG.000.e 70, NOSUCH  \r\n");
  EXPECT_EQ(Condition::returnCode, 0);
  // Without this, the next comparison would also see the first message.
  clearMessages();
  SymParm::add("QYWMBR", "PAYROLL");
  SymParm::add("QYWTEMPLATE", "JOB.TPL");
  EXPECT_EQ(SymParm::getValue("nosuch"), "");
  // Once QYWMBR and QYWTEMPLATE are defined, message 13 is used, and it adds the member and the
  // template. The name is reported as it was written, not folded.
  EXPECT_EQ(messages(), "0ZVQ.CG.000.e 13, nosuch PAYROLL JOB.TPL\r\n");
}

TEST_F(ControlRun, ResolveExpandsTemplateLines) {
  SymParm::add("QYWMBR", "PAYROLL");
  SymParm::add("QYWENV", "KROTOVA");
  // The name itself holds a percent sign. In a line it is written %A%%B%, where the doubled sign
  // stands for one and does not end the name.
  SymParm::add("A%B", "PCT");
  struct Case {
    const char* line;
    const char* out;
    // False when a parameter is left open at the end of the line. X%QYWMBR is still expanded,
    // while the lone sign in END% just disappears.
    bool ok;
  } cases[] = {
      {"A%%B", "A%B", true},
      {"%QYWMBR%-%QYWENV%", "PAYROLL-KROTOVA", true},
      {"X%QYWMBR", "XPAYROLL", false},
      {"%A%%B%!", "PCT!", true},
      {"END%", "END", false},
      {"", "", true},
      {"NO PARAMETERS", "NO PARAMETERS", true},
  };
  for (auto& c : cases) {
    std::string out;
    EXPECT_EQ(resolve(c.line, out), c.ok) << c.line;
    EXPECT_EQ(out, c.out) << c.line;
  }
}

TEST_F(ControlRun, CurrencySignSettings) {
  // The tables are looked for in the current folder first.
  char here[4096];
  // The folder belongs to the whole process, so it is kept here and set again in the last step.
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  ASSERT_EQ(chdir(dir_.c_str()), 0);
  // One character for each possible code of a sign, all set to 1 at first.
  std::string table(256, '1');
  // Indexed by the sign's code in the target code page (code page 037 here).
  table[0xC6] = '2';  // "F"
  table[0xC7] = '1';  // "G"
  table[0x40] = '1';  // blank
  std::ofstream(dir_ + "/YRBCBLE.CUR") << table << "\r\n";
  // The authored table lies beside the programs.
  std::filesystem::path out = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  std::filesystem::copy_file(out / "YRBCBLA.CUR", dir_ + "/YRBCBLA.CUR");
  struct Case {
    int target;
    const char* sign;
    // The setting decides how the sign is written. With 1 it is a quoted literal and its own
    // picture symbol; with 2 the literal stays but the picture uses $; with 3 the literal is in
    // hexadecimal, X"24" for $. An empty sign counts as a blank.
    int setting;
    const char* literal;
    const char* picture;
  } cases[] = {
      {5, "$", 3, "X\"24\"", "$"}, {3, "G", 1, "\"G\"", "G"}, {3, "F", 2, "\"F\"", "$"},
      {3, "", 1, "\" \"", " "},
  };
  for (auto& c : cases) {
    control_.targSys = c.target;
    taskSet.currencySign = c.sign;
    // Emptied before each reading so that the setting is worked out for the new sign and not taken
    // from the case before.
    taskSet.currencySignSetCache = AString();
    EXPECT_EQ(taskSet.currencySignSet(), c.setting) << c.sign;
    EXPECT_EQ(taskSet.currencySignString(), c.literal) << c.sign;
    EXPECT_EQ(taskSet.currencySignPicture(), c.picture) << c.sign;
  }
  // A short line, a device in the table's place and a missing table all give
  // setting 1.
  std::ofstream(dir_ + "/YRBCBLE.CUR", std::ios::trunc) << "222";
  taskSet.currencySign = "F";
  taskSet.currencySignSetCache = AString();
  EXPECT_EQ(taskSet.currencySignSet(), 1);
  std::filesystem::remove(dir_ + "/YRBCBLE.CUR");
  // This device never ends and has no line ends, so reading a whole line from it would not stop.
  std::filesystem::create_symlink("/dev/zero", dir_ + "/YRBCBLE.CUR");
  taskSet.currencySignSetCache = AString();
  EXPECT_EQ(taskSet.currencySignSet(), 1);
  // Where char is signed this byte is negative, so it must not be used as an index as it stands.
  taskSet.currencySign = "\xFF";
  taskSet.currencySignSetCache = AString();
  EXPECT_EQ(taskSet.currencySignSet(), 1);
  std::filesystem::remove(dir_ + "/YRBCBLE.CUR");
  // getenv gives null for an unset variable, and a std::string cannot be built from null.
  std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  // With the table gone from the current folder, the search path is narrowed to the same folder,
  // so no copy elsewhere can be found.
  setenv("PATH", dir_.c_str(), 1);
  taskSet.currencySign = "F";
  taskSet.currencySignSetCache = AString();
  EXPECT_EQ(taskSet.currencySignSet(), 1);
  // Setting 1 applies, so F is its own picture symbol again, not $ as with the table above.
  EXPECT_EQ(taskSet.currencySignPicture(), "F");
  setenv("PATH", path.c_str(), 1);
  ASSERT_EQ(chdir(here), 0);
}

TEST_F(ControlRun, NationalLanguageProgramNamesAndOpm) {
  taskSet.isNLSEnabled = 1;
  struct Case {
    // After UQK or UJF, a fourth letter Y becomes C. Another letter stays, and so does UQK, which
    // has no fourth letter.
    const char* name;
    const char* want;
  } cases[] = {{"UQKYABCD", "UQKCABCD"}, {"UJFYWXYZ", "UJFCWXYZ"}, {"UQKXABCD", "UQKXABCD"}, {"UQK", "UQK"}};
  for (auto& c : cases) {
    AString n(c.name);
    // Changes the string it is given, so each case works on a fresh copy.
    taskSet.changeNLSEnabled(n);
    EXPECT_EQ(n, c.want);
  }
  taskSet.isNLSEnabled = 0;
  AString n("UQKYABCD");
  taskSet.changeNLSEnabled(n);
  EXPECT_EQ(n, "UQKYABCD");

  EXPECT_FALSE(taskSet.hasCobol700OPM());  // undefined, and cached for the run
  SymParm::add("COBOL700", "OPM");
  EXPECT_FALSE(taskSet.hasCobol700OPM());
  // Clears the mark that the answer is known, so the next call looks at COBOL700 again.
  taskSet.opmComputed = 0;
  EXPECT_TRUE(taskSet.hasCobol700OPM());
  SymParm::remove("COBOL700");
  // The parameter is gone, but the answer found before is still used.
  EXPECT_TRUE(taskSet.hasCobol700OPM());
}

TEST_F(ControlRun, OperatorStringsFollowTheCodePage) {
  unsigned char page[128] = {};
  // Two positions supply the signs: 73 gives the ^ of "^>", 74 the ! of "!=". The longer strings
  // take 74 first, hence "!^".
  page[73] = '^';
  page[74] = '!';
  control_.nlsSettings = page;
  // The constructor fills the static strings, so a later Task_Control replaces them for everyone.
  Task_Control task(&control_);
  EXPECT_EQ(Task_Control::stringWithNotSignInIt1, "\n\r\t;+*/|=!^<>, ");
  EXPECT_EQ(Task_Control::stringWithNotSignInIt2, "=!^<>");
  EXPECT_EQ(Task_Control::stringWithNotSignInIt3, "\n\r\t;()+-*/=!^<> ");
  EXPECT_EQ(Task_Control::notEquals, "!=");
  EXPECT_EQ(Task_Control::caretGreaterThan, "^>");
  // Has to be cleared before page goes out of scope, and shows that without settings the operator
  // text is empty.
  control_.nlsSettings = nullptr;
  Task_Control none(&control_);
  EXPECT_EQ(Task_Control::notEquals, "");
}

namespace {
// The last field, 89, appears as 08 at the end of the run time: 89 / 10 = 8, padded to two digits.
RunClock fixedClock() { return {2026, 3, 4, 5, 6, 7, 89}; }
}  // namespace

TEST_F(ControlRun, ControlTaskTakesTheRunsOptions) {
  std::string log = dir_ + "/msg.log";
  // The opened message files are logged here, which lets the test count them.
  setenv("YRBMSG40_LOG", log.c_str(), 1);
  setRunClock(fixedClock);
  struct Case {
    // The language letter selects the comment file; without a language the name has no letter. The
    // message file is the same for all three cases.
    const char* language;
    // A one-character sign is kept, while DMARK and DM are both reduced to M.
    const char* sign;
    const char* msgFile;
    const char* commentFile;
    const char* currency;
  } cases[] = {{"E", "$", "YRBMSE40", "YRBCME40", "$"},
               {"F", "DMARK", "YRBMSE40", "YRBCMF40", "M"},
               {nullptr, "DM", "YRBMSE40", "YRBCM40", "M"}};
  for (auto& c : cases) {
    // Each case starts without a log, so the count covers one setControl call.
    std::filesystem::remove(log);
    control_.language = c.language;
    control_.currencySign = c.sign;
    control_.traceBit1 = 1;
    control_.traceBit4 = 1;
    taskSet.setControl(&control_);
    EXPECT_EQ(taskSet.msgFileName, c.msgFile);
    EXPECT_EQ(taskSet.commentFileName, c.commentFile);
    EXPECT_EQ(taskSet.currencySign, c.currency);
    // The two trace bits add up: 1 + 4 = 5.
    EXPECT_EQ(taskSet.qywTrace, 5u);
    EXPECT_EQ(taskSet.runDate, "20260304");
    EXPECT_EQ(taskSet.runTime, "05060708");
    std::string opens = readFile(log);
    size_t count = 0;
    // Continues one character after each hit; starting again at the hit itself would never end.
    for (size_t at = opens.find("open"); at != std::string::npos; at = opens.find("open", at + 1)) ++count;
    EXPECT_EQ(count, 1u) << opens;
  }
  // The clock and the environment are shared by the whole process, so both are put back for later
  // tests.
  setRunClock(nullptr);
  unsetenv("YRBMSG40_LOG");
}

namespace {
// Records what the template manager receives and the parameters it sees.
struct RecordingMgr : TemplateMgr {
  std::vector<std::string> got;
  ABoolean add(Tvl_Table* t) override {
    // Read at the moment of the call, because the task removes both parameters before execute
    // returns.
    got.push_back(t->tvlName().str() + " " + SymParm::getValue("QYWMBR").str() + " " +
                  SymParm::getValue("QYWSQL").str());
    return 1;
  }
  ABoolean add(Tvl_Appl* a) override {
    // Asks isDefined first, since getValue on an undefined name reports a message and the test
    // counts the messages at the end. A dash stands for undefined.
    got.push_back(a->tvlName().str() + " " + SymParm::getValue("QYWMBR").str() + " " +
                  (SymParm::isDefined("QYWSQL") ? SymParm::getValue("QYWSQL").str() : "-"));
    return 1;
  }
};
}  // namespace

TEST_F(ControlRun, GenerateTasksCallTheirWritersByTarget) {
  // The present manager is closed before its pointer is replaced; mgr stays at hand for reading
  // what arrived.
  TemplateMgr::closeAndDelete();
  auto* mgr = new RecordingMgr;
  TemplateMgr::tm = mgr;
  (new Tvl_Table("MSGS", tableType_MESSAGE))->setGenName("MSGS");
  (new Tvl_Table("ROWS", 1))->setGenName("ROWS");
  // The message file's templates.
  taskSet.templateDir = dir_.c_str();
  for (const char* t : {"YRB24TCM.TPL", "YRB24TAM.TPL", "YRB24TEM.TPL"}) std::ofstream(dir_ + "/" + t) << "x\n";
  // The table program's comments come from the comment-text library.
  taskSet.commentFileName = "YRBCME40";
  gen.initialize();
  struct Case {
    int target;
    const char* table;
    // Whether a message file or a table program is expected. On target 11 only MSGS gives a file,
    // on targets 3 and 1 ROWS gives a program, and on target 5 neither appears. The template
    // manager is called in every case.
    int messageFile, program;
  } cases[] = {{11, "MSGS", 1, 0}, {11, "ROWS", 0, 0}, {5, "MSGS", 0, 0}, {5, "ROWS", 0, 0}, {3, "ROWS", 0, 1}, {1, "ROWS", 0, 1}};
  for (auto& c : cases) {
    control_.targSys = c.target;
    mgr->got.clear();
    // The task gets just a name and finds the table in the model, where the two tables above were
    // created.
    Task_GenTable task(c.table);
    task.execute();
    // A message table on the midrange target becomes a message file.
    const std::string messageFile = dir_ + "/" + c.table + ".MSG";
    EXPECT_EQ(std::filesystem::exists(messageFile), c.messageFile == 1) << c.target << c.table;
    // Removed so that the next case does not find an old file and pass or fail because of it.
    std::filesystem::remove(messageFile);
    const std::string program = dir_ + "/" + c.table + ".CBL";
    EXPECT_EQ(std::filesystem::exists(program), c.program == 1) << c.target << c.table;
    // The table program reports itself (message 6, the table's name).
    EXPECT_EQ(messages().find(std::string(" 6, ") + c.table) != std::string::npos, c.program == 1) << messages();
    clearMessages();
    std::filesystem::remove(program);
    // One call per task, with QYWMBR set to the table's name and QYWSQL to N while it runs.
    EXPECT_EQ(mgr->got, (std::vector<std::string>{std::string(c.table) + " " + c.table + " N"}));
    EXPECT_FALSE(SymParm::isDefined("QYWMBR"));
    EXPECT_FALSE(SymParm::isDefined("QYWSQL"));
  }

  // A message table on the other targets gets a table program, which needs
  // the table's second item.
  control_.targSys = 3;
  EXPECT_THROW(Task_GenTable("MSGS").execute(), CndSevereError);
  EXPECT_NE(messages().find("There was no second item for the message table!"), std::string::npos) << messages();
  clearMessages();
  SymParm::remove("QYWMBR");  // a severe condition ends the run before the task tidies up

  auto* appl = new Tvl_Appl("PAYROLL");
  appl->setGenName("PAYROLL");
  // The program writer's comments come from the comment-text library.
  taskSet.commentFileName = "YRBCME40";
  gen.initialize();
  struct ApplCase {
    // Cursors or a call of QYWC11 give Y even with COBOL type 2. An SQL process alone gives Y with
    // type 1 but leaves QYWSQL undefined with type 2.
    ABoolean cursors, qywc11, sqlProcess;
    int cobolType;
    const char* sql;
  } appls[] = {{1, 0, 0, 2, "Y"}, {0, 1, 0, 2, "Y"}, {0, 0, 1, 1, "Y"}, {0, 0, 1, 2, "-"}, {0, 0, 0, 1, "-"}};
  for (auto& a : appls) {
    appl->hasSQLCursors = a.cursors;
    appl->callsQYWC11 = a.qywc11;
    appl->hasSQLProcess = a.sqlProcess;
    control_.cobolType = a.cobolType;
    mgr->got.clear();
    Task_GenAppl task("PAYROLL");
    task.execute();
    EXPECT_EQ(mgr->got, (std::vector<std::string>{std::string("PAYROLL PAYROLL ") + a.sql}));
    EXPECT_FALSE(SymParm::isDefined("QYWMBR"));
    EXPECT_FALSE(SymParm::isDefined("QYWSQL"));
  }
  // Only the end of each program is reported.
  std::stringstream reported(messages());
  // Counts the reported lines: five applications with one line each make 5.
  int ends = 0;
  for (std::string line; std::getline(reported, line); ++ends)
    EXPECT_NE(line.find("PAYROLL"), std::string::npos) << line;
  EXPECT_EQ(ends, 5);
}
