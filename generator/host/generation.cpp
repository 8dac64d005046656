// One generation run through the generator's entry, as the development
// environment starts it.
#include <cstdlib>

#include "esfhost.h"
#include "module_loader.h"

namespace esfhost {

std::string installFolder() { return platform::folderOf(reinterpret_cast<const void*>(&installFolder)); }

int runGenerationTasks(MemberSet& members, ControlData& control, uint8_t task, const std::string& name,
                  const std::string& outputDir, int messagesFd, const std::vector<std::string>& tables) {
  const std::string install = installFolder();
  YrbControlData& c = control.data();
  const char* savedOut = c.genOut;
  c.genOut = outputDir.c_str();
  if (!c.mbrName) c.mbrName = control.keep("RUN");
  if (!c.language) c.language = control.keep("E");
  if (!c.decimalPoint) c.decimalPoint = '.';
  if (!c.thousandMark) c.thousandMark = ',';
  if (!c.reservedWordFile) c.reservedWordFile = control.keep(install + "/YRBRSVWD.TXT");
  if (!c.templateDir) c.templateDir = control.keep(install + "/templates");
  std::string taskName = name;
  std::vector<std::string> tableNames(tables);
  std::vector<YrbTaskNode> tableTasks;
  tableTasks.reserve(tableNames.size());
  for (std::string& t : tableNames) tableTasks.push_back(YrbTaskNode{nullptr, YRB_TASK_GENTABLE, {}, t.data()});
  for (size_t i = 1; i < tableTasks.size(); ++i) tableTasks[i - 1].next = &tableTasks[i];
  YrbTaskNode gen{tableTasks.empty() ? nullptr : &tableTasks[0], task, {}, taskName.data()};
  YrbTaskNode define{&gen, YRB_TASK_DEFINE, {}, members.firstFor(task, name, tables, c.targetNLS)};
  YrbTaskNode controlTask{&define, YRB_TASK_CONTROL, {}, &c};
  YrbParameterBlock block{&controlTask, messagesFd, -1, 0};
  // As installed, the programs' folder is on the search path, and with it the
  // files the generator looks up there (the message file of the message formats).
  const char* path = std::getenv("PATH");
  const std::string savedPath = path ? path : "";
  setenv("PATH", (install + (path ? ":" + savedPath : std::string())).c_str(), 1);
  const int rc = YRBCLMCP(&block);
  // The parts the run read are expanded again by the next run that reads them.
  members.releaseExpanded();
  if (path) setenv("PATH", savedPath.c_str(), 1);
  else unsetenv("PATH");
  c.genOut = savedOut;
  return rc;
}

}  // namespace esfhost
