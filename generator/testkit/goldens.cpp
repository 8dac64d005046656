#include "goldens.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fixtures.h"
#include "taskset.h"

namespace testkit {

namespace fs = std::filesystem;

namespace {

// A scratch folder removed with the object.
struct Scratch {
  Scratch() {
    char pattern[] = "/tmp/testkitrunXXXXXX";
    const char* made = mkdtemp(pattern);
    path = made ? made : "";
  }
  ~Scratch() {
    std::error_code ignored;
    if (!path.empty()) fs::remove_all(path, ignored);
  }
  std::string path;
};

std::string lineAt(const std::string& text, size_t number) {
  size_t at = 0;
  for (size_t n = 1; n < number && at != std::string::npos; ++n) {
    at = text.find('\n', at);
    if (at != std::string::npos) ++at;
  }
  if (at == std::string::npos || at > text.size()) return "(none)";
  return "\"" + text.substr(at, text.find('\n', at) - at) + "\"";
}

// The first line where two texts differ, numbered from 1.
std::string firstDifference(const std::string& got, const std::string& want) {
  size_t i = 0, line = 1;
  while (i < got.size() && i < want.size() && got[i] == want[i]) line += got[i++] == '\n';
  return "line " + std::to_string(line) + ": " + lineAt(got, line) + ", golden " + lineAt(want, line);
}

}  // namespace

int runGeneration(MemberSet& members, ControlData& control, uint8_t task, const std::string& name,
                  const std::string& outputDir, int messagesFd, const std::vector<std::string>& tables) {
  YrbControlData& c = control.data();
  const char* savedOut = c.genOut;
  c.genOut = outputDir.c_str();
  if (!c.mbrName) c.mbrName = control.keep("RUN");
  if (!c.language) c.language = control.keep("E");
  if (!c.decimalPoint) c.decimalPoint = '.';
  if (!c.thousandMark) c.thousandMark = ',';
  if (!c.reservedWordFile) c.reservedWordFile = control.keep(std::string(TESTKIT_OUTPUT_DIR) + "/YRBRSVWD.TXT");
  if (!c.templateDir) c.templateDir = control.keep(std::string(TESTKIT_OUTPUT_DIR) + "/templates");
  std::string taskName = name;
  std::vector<std::string> tableNames(tables);
  std::vector<YrbTaskNode> tableTasks;
  tableTasks.reserve(tableNames.size());
  for (std::string& t : tableNames) tableTasks.push_back(YrbTaskNode{nullptr, YRB_TASK_GENTABLE, {}, t.data()});
  for (size_t i = 1; i < tableTasks.size(); ++i) tableTasks[i - 1].next = &tableTasks[i];
  YrbTaskNode gen{tableTasks.empty() ? nullptr : &tableTasks[0], task, {}, taskName.data()};
  YrbTaskNode define{&gen, YRB_TASK_DEFINE, {}, members.first(task == YRB_TASK_GENAPPL ? name : "")};
  YrbTaskNode controlTask{&define, YRB_TASK_CONTROL, {}, &c};
  YrbParameterBlock block{&controlTask, messagesFd, -1, 0};
  // The programs carry the run's clock stamp: a fixed clock keeps them byte-exact.
  setRunClock([] { return RunClock{2000, 3, 3, 9, 5, 7, 45}; });
  // As installed, the programs' folder is on the search path, and with it the
  // files the generator looks up there (the message file of the message formats).
  const char* path = std::getenv("PATH");
  const std::string savedPath = path ? path : "";
  setenv("PATH", (std::string(TESTKIT_OUTPUT_DIR) + (path ? ":" + savedPath : std::string())).c_str(), 1);
  const int rc = YRBCLMCP(&block);
  if (path) setenv("PATH", savedPath.c_str(), 1);
  else unsetenv("PATH");
  setRunClock(nullptr);
  c.genOut = savedOut;
  return rc;
}

GenerationRun generate(MemberSet& members, ControlData& control, uint8_t task, const std::string& name) {
  GenerationRun out;
  Scratch outputDir, workDir;
  const std::string messages = workDir.path + "/messages";
  const int fd = ::open(messages.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
  out.rc = runGeneration(members, control, task, name, outputDir.path, fd);
  if (fd >= 0) ::close(fd);
  out.messages = readText(messages);
  for (const auto& e : fs::recursive_directory_iterator(outputDir.path))
    if (e.is_regular_file())
      out.files[fs::relative(e.path(), outputDir.path).string()] = readText(e.path().string());
  return out;
}

std::string goldenRoot() { return TESTKIT_GOLDEN_DIR; }

namespace {
// Binary outputs are kept as hex text so that a golden can be read and diffed:
// sources in the target code page (records without line ends) one 80-byte
// record a line, format modules and object code 16 blank-separated bytes a line.
bool isBinaryOutput(const std::string& name) {
  return name.ends_with(".WYP") || name.ends_with(".FMT") || name.ends_with(".OBJ");
}
std::string hexText(const std::string& name, const std::string& bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  const bool records = name.ends_with(".WYP");
  const size_t perLine = records ? 80 : 16;
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
    if (i % perLine == perLine - 1 || i + 1 == bytes.size())
      out += '\n';
    else if (!records)
      out += ' ';
  }
  return out;
}
}  // namespace

std::string goldenName(const std::string& file) { return isBinaryOutput(file) ? file + ".hex" : file; }

std::string checkGoldens(const std::string& folder, const GenerationRun& run) {
  return checkGoldens(goldenRoot(), folder, run);
}

std::string checkGoldens(const std::string& root, const std::string& folder, const GenerationRun& run) {
  const fs::path dir = fs::path(root) / folder;
  const char* update = std::getenv("GOLDEN_UPDATE");
  std::string report;
  if (run.files.empty()) report += "\n  the run wrote nothing";
  for (const auto& [file, bytes] : run.files) {
    const std::string name = goldenName(file);
    const std::string text = isBinaryOutput(file) ? hexText(file, bytes) : bytes;
    const fs::path golden = dir / name;
    if (update && std::string(update) == "1") {
      fs::create_directories(golden.parent_path());
      std::ofstream(golden, std::ios::binary) << text;
      continue;
    }
    if (!fs::exists(golden)) {
      report += "\n  " + name + ": no golden " + golden.string() + " (GOLDEN_UPDATE=1 writes it)";
      continue;
    }
    const std::string want = readText(golden.string());
    if (text != want) report += "\n  " + name + " differs at " + firstDifference(text, want);
  }
  return report.empty() ? "" : folder + ":" + report;
}

}  // namespace testkit
