/*
 * Runs a generation under a fixed clock, gathers what it wrote into memory and compares that with
 * stored golden files. generate wraps runGeneration with scratch folders and fills a
 * GenerationRun, which checkGoldens then takes file by file. Binary outputs are turned into hex
 * text first, and goldenName and hexText must agree on which files those are, through
 * isBinaryOutput. An empty report means that everything matched.
 */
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
    // mkdtemp writes the chosen name into the pattern, so this has to be a writable array. On
    // failure path stays empty, and the destructor then removes nothing.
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
  // A text with too few lines gives (none), unlike an empty line, which gives a pair of quotes.
  // After a final newline there is still one empty line.
  if (at == std::string::npos || at > text.size()) return "(none)";
  return "\"" + text.substr(at, text.find('\n', at) - at) + "\"";
}

// The first line where two texts differ, numbered from 1.
std::string firstDifference(const std::string& got, const std::string& want) {
  size_t i = 0, line = 1;
  while (i < got.size() && i < want.size() && got[i] == want[i]) line += got[i++] == '\n';
  // The line number is 1 plus the newlines in the common start. For "a\nb" against "a\nc" it is 2;
  // if one text is the start of the other, the report falls on the line where the shorter one
  // stops.
  return "line " + std::to_string(line) + ": " + lineAt(got, line) + ", golden " + lineAt(want, line);
}

}  // namespace

int runGeneration(MemberSet& members, ControlData& control, uint8_t task, const std::string& name,
                  const std::string& outputDir, int messagesFd, const std::vector<std::string>& tables) {
  // The programs carry the run's clock stamp: a fixed clock keeps them byte-exact.
  setRunClock([] { return RunClock{2000, 3, 3, 9, 5, 7, 45}; });
  const int rc = runGenerationTasks(members, control, task, name, outputDir, messagesFd, tables);
  // The clock setting outlasts the call, so it is taken back before returning and later runs do
  // not inherit it.
  setRunClock(nullptr);
  return rc;
}

GenerationRun generate(MemberSet& members, ControlData& control, uint8_t task, const std::string& name) {
  GenerationRun out;
  // The messages get a folder of their own, or their file would be collected as an output. Both
  // folders go when the function returns, so everything is read into `out` before that.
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

int goldenTarget(const std::filesystem::path& relative) {
  auto part = relative.begin();
  // The second path component is the target. The checks run in order, so an empty path is never
  // advanced, and atoi gives 0 for a component that does not start with a number.
  return part != relative.end() && ++part != relative.end() ? std::atoi(part->string().c_str()) : 0;
}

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
    // Without the cast a byte above 7F could be negative and index outside the digits.
    const auto b = static_cast<unsigned char>(bytes[i]);
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
    // The last line is closed even when short: 20 bytes of a .FMT file give a line of 16 and a
    // line of 4.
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
  // The loop follows the files of the run, so a golden that the run has no file for is not
  // reported.
  for (const auto& [file, bytes] : run.files) {
    const std::string name = goldenName(file);
    const std::string text = isBinaryOutput(file) ? hexText(file, bytes) : bytes;
    const fs::path golden = dir / name;
    if (update && std::string(update) == "1") {
      // File names may contain subfolders, which have to exist before the stream can create the
      // file.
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
