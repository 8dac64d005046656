// Whole generation runs through the entry YRBCLMCP (Control, Define of the
// members, one generate task) and the byte-exact comparison of what they wrote
// with the goldens under goldens/<fixture>/<target>/. The goldens are written
// afresh only when GOLDEN_UPDATE=1 is set, and then reviewed by eye.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "controldata.h"
#include "members.h"

namespace testkit {

struct GenerationRun {
  int rc = -1;
  std::string messages;                      // the condition lines of the run
  std::map<std::string, std::string> files;  // what the run wrote, by file name
};

// Runs Control, Define of `members` (of the applications only `name` when it
// generates an application), the generate task of `name` and then a
// Generate-table task for each of `tables` into `outputDir` (which must
// exist); the condition lines go to `messagesFd`. Answers YRBCLMCP's return
// code. The defaults below are filled in first; the run's clock reads 3 March
// 2000, 09:05:07.045.
int runGeneration(MemberSet& members, ControlData& control, uint8_t task, const std::string& name,
                  const std::string& outputDir, int messagesFd, const std::vector<std::string>& tables = {});

// Runs Control, Define of `members` and the generate task (YRB_TASK_GENAPPL,
// YRB_TASK_GENMAPGROUP or YRB_TASK_GENTABLE) of `name` into a scratch folder,
// which is gone afterwards. Fields the control data leaves empty get the
// run's defaults: the output folder, member name "RUN", language "E", the
// number signs "." and ",", and the reserved-word file and template folder
// beside the programs.
GenerationRun generate(MemberSet& members, ControlData& control, uint8_t task, const std::string& name);

// The folder of the goldens.
std::string goldenRoot();
// The target a golden was written for: the number after the fixture's folder
// in its path relative to the golden root (F1/4/APP1.CBL, F6/7/printfile/GRPP1.CBL);
// 0 when the path has no such number.
int goldenTarget(const std::filesystem::path& relative);
// Compares every file of the run with its golden in `folder` (relative to the
// golden root); with GOLDEN_UPDATE=1 writes them instead. A message-format
// member's golden is its bytes as hex text, one record a line, in NAME.WYP.hex. Answers "" or what
// differs (the first differing line of each file).
std::string checkGoldens(const std::string& folder, const GenerationRun& run);
// The name of a file's golden: binary outputs are kept as hex text in NAME.hex.
std::string goldenName(const std::string& file);
// The same against the goldens under `root` in place of the kit's own (a
// folder's tests keep their goldens beside them).
std::string checkGoldens(const std::string& root, const std::string& folder, const GenerationRun& run);

}  // namespace testkit
