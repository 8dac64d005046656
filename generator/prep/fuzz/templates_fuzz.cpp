// Arbitrary template bytes through the host expansion (with its directives
// over a small job file list, the input also standing as the link template and
// as a file-list template), through the PC target's expansion and through the
// midrange target's message-file expansion (no directives, rows cut at 78
// columns). Nothing may crash, recurse without end, or leave a parameter of
// the expansion behind.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "condition.h"
#include "entry.h"
#include "links.h"
#include "taskset.h"
#include "templatemgr.h"

namespace {
YrbControlData control;
std::string folder;
Host_TemplateMgr* host = nullptr;
QL5TOVA_TemplateMgr* pc = nullptr;
KS700_TemplateMgr* midrange = nullptr;

void write(const std::string& name, const uint8_t* data, size_t size) {
  std::ofstream(folder + "/" + name, std::ios::binary).write(reinterpret_cast<const char*>(data), size);
}

void setUp() {
  static bool done = false;
  if (done) return;
  done = true;
  char pattern[] = "/tmp/templatefuzzXXXXXX";
  folder = mkdtemp(pattern);
  // The authored file-list templates, one of each rule.
  for (const auto& e : std::filesystem::directory_iterator(TEMPLATE_SOURCE_DIR))
    std::filesystem::copy_file(e.path(), folder + "/" + e.path().filename().string(),
                               std::filesystem::copy_options::overwrite_existing);
  rebuildRunStatics();
  std::memset(&control, 0, sizeof control);
  control.targSys = 16;
  control.twaOffset = 2147483000;
  taskSet.control = &control;
  taskSet.templateDir = folder.c_str();
  taskSet.genOut = folder.c_str();
  Condition::setup(0);  // no message output
  SymParm::add("QYWENV", "JWJIX");
  TemplateMgr::createTemplateMgr();
  host = dynamic_cast<Host_TemplateMgr*>(TemplateMgr::tm);
  host->linkTemplate = "T.TPL";
  host->linkTemplateDir = folder.c_str();
  host->bindTemplateDir = folder.c_str();
  pc = new QL5TOVA_TemplateMgr;
  midrange = new KS700_TemplateMgr;
  taskSet.mbrName = "RUN";
  auto flags = [](DDFile* f, bool in, bool out) {
    f->hasInput = in;
    f->hasOutput = out;
    f->recordLength = 2147483647;
    f->hasVariableRecs = 1;
  };
  (new DDFile("QYWDEST", "", "", 0, 0, 0, 0, 0))->isQYWDEST = 1;
  new DDFile("DB1", "", "", 0, 0, 1, 0, 0);
  new DDFile("SUB1", "", "", 0, 0, 0, 1, 0);
  new DDFile("QYWAPP", "", "", 0, 0, 0, 1, 0);
  flags(new DDFile("KEYED", "DS.K", "", 3, 0, 0, 0, 0), true, true);
  flags(new DDFile("PLUD", "DS.P", "", 11, 0, 0, 0, 0), false, true);
  flags(new DDFile("SEQ", "DS.S", "7", 10, 14, 0, 0, 0), true, true);
  new DDFile("ODD", "", "", 5, 0, 0, 0, 0);
}

void check() {
  for (const char* p : {"QYWMBR", "QYWPTYPE", "QYWMBRPATH", "QYWGENOUT", "QYWDBCSENV", "QYWDBCS", "QYWTWASIZE",
                        "QYWTEMPLATE", "QYWDD", "QYWDSN", "QYWDLBL", "QYWSYSNUM", "QYWRECFM", "QYWLRECL",
                        "QYWBLK", "QYWDBD", "QYWXAPP", "QYWTBLNAME"})
    if (SymParm::isDefined(p)) std::abort();
}

std::vector<std::string> lines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The message file of table TB with the input as its one row template: every
// row line comes out once (a directive is text here), and a line that needs
// no expansion is never longer than a message row may be.
void messageFile() {
  const std::string row = "YRB24TAM.TPL";
  try {
    midrange->openWith("TB");
    midrange->writeMsgTemplate(row);
    midrange->closeMsgFile();
  } catch (const CndSevereError&) {
    if (midrange->msgStream.isOpen()) midrange->msgStream.close();
    return;
  }
  std::vector<std::string> in;
  {
    InputFile file;
    file.open((folder + "/" + row).c_str(), kModeInput, 0);
    for (std::string line; file.readLine(line);) in.push_back(line);
  }
  const std::vector<std::string> head = lines(folder + "/YRB24TCM.TPL"), tail = lines(folder + "/YRB24TEM.TPL");
  const std::vector<std::string> out = lines(folder + "/TB.MSG");
  if (out.size() != head.size() + in.size() + tail.size()) std::abort();
  for (size_t i = 0; i < in.size(); ++i) {
    const std::string& line = out[head.size() + i];
    if (in[i].find('%') == std::string::npos && line.size() > 78) std::abort();
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setUp();
  write("T.TPL", data, size);
  write("YRB2MEZD.TPL", data, size);  // the QYWDEST rule of the DD writer
  write("YRB2CVED.TPL", data, size);  // and of the ALLOC writer
  write("YRB24TAM.TPL", data, size);  // a message row
  // Each manager keeps the templates it read: these were rewritten.
  for (TemplateMgr* m : std::initializer_list<TemplateMgr*>{host, pc, midrange}) m->forgetTemplates();
  for (int target : {16, 6}) {
    control.targSys = target;
    try {
      host->jcxStream.open((folder + "/OUT.JCX").c_str(), kModeOutput, 0);
      host->processTemplate("APP1", "QYWJCX", "T.TPL", host->jcxStream);
      host->jcxStream.close();
    } catch (const CndSevereError&) {
      host->jcxStream.close();
    }
    check();
  }
  try {
    OutputFile out;
    out.open((folder + "/OUT.RXP").c_str(), kModeOutput, 0);
    pc->processTemplate("APP1", "QYWSRC", "T.TPL", out);
  } catch (const CndSevereError&) {
  }
  check();
  control.targSys = 11;
  messageFile();
  check();
  return 0;
}
