// The map group driver: which outputs a group gets on each target and with
// which options, in which order, and under which program name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "appl.h"
#include "codegen.h"
#include "support.h"

namespace {

// run() sets the control options, lets the driver generate into dir_, and then judges it from
// outside: by the files found there and the messages reported. It clears both afterwards, so a
// test can call it in a loop.
class MapGroupDriver : public RunFixture {
 protected:
  // The message-format source writes its opening comments from the comment texts.
  void SetUp() override {
    RunFixture::SetUp();
    taskSet.commentFileName = "YRBCME40";
    gen.initialize();
  }
  struct Options {
    bool wyp = false, seq = false, plud = false;
  };

  // Runs the driver for group GRP on `target`; the files it left and the
  // plain conditions it reported land in files_ and reports_.
  void run(int target, Options o, bool printMaps, bool terminalMaps) {
    control_.targSys = target;
    control_.genMspWyp = o.wyp;
    control_.genMspSeq = o.seq;
    control_.genMspPlud = o.plud;
    // The group is made once and reused by later runs. A test that needs another generated name
    // puts its own group here first, as ProgramName does.
    if (!group_) {
      group_ = new Tvl_MapGroup(AString("GRP"));
      group_->setGenName("GRP");
    }
    group_->flags[2] = printMaps;
    group_->flags[3] = terminalMaps;
    Task_GenMapGroup task("GRP");
    task.mapGroup = group_;
    try {
      task.genProgram();
    } catch (const CndSevereError&) {
      // A stop is recorded as a failure rather than thrown on, so the files and messages are still
      // collected and cleared for the next run.
      ADD_FAILURE() << "the driver stopped: " << messages();
    }
    programName_ = task.programName.str();
    files_.clear();
    for (const auto& e : std::filesystem::directory_iterator(dir_)) {
      std::string leaf = e.path().filename().string();
      // The fixture's own files live in the same directory. Leaving them out here also saves them
      // from the removal below.
      if (leaf != "messages" && leaf != "YRBRSVWD.TXT") files_.push_back(leaf);
    }
    // A directory is listed in no fixed order, so the names are sorted, as the expected lists are.
    // The reports stay unsorted: they show the order of the outputs.
    std::sort(files_.begin(), files_.end());
    reports_.clear();
    for (const auto& line : readLines(messages_)) reports_.push_back(plain(line));
    for (const auto& f : files_) std::filesystem::remove(dir_ + "/" + f);
    clearMessages();
  }

  // "number insert insert" of a condition line of the built-in texts.
  static std::string plain(std::string line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    const std::string head = "0ZVQ.CG.000.e ";
    // A line without this head is returned whole, so an unexpected message shows up in the
    // comparison.
    if (line.rfind(head, 0) != 0) return line;
    line = line.substr(head.size());
    // Commas only separate the parts: "9, GRP" becomes "9 GRP".
    line.erase(std::remove(line.begin(), line.end(), ','), line.end());
    return line;
  }

  Tvl_MapGroup* group_ = nullptr;
  std::string programName_;
  std::vector<std::string> files_, reports_;
};

using Strings = std::vector<std::string>;

TEST_F(MapGroupDriver, OutputsByTargetOptionsAndMapKinds) {
  struct Case {
    const char* what;
    int target;
    Options options;
    bool print, terminal;
    // Report 10 names a print option that was not chosen: target 1 without options gives it for
    // WYP, SEQ and PLUD, target 4 at most for SEQ and PLUD, and a group with terminal maps alone
    // gets none. SEQ and PLUD together still make one program, GRPP1.
    Strings files, reports;
  } cases[] = {
      {"message-format target, all options, both kinds", 1, {true, true, true}, true, true,
       {"GRP.CBL", "GRP.CPY", "GRP.WYP", "GRPFM.FMT", "GRPP1.CBL"},
       {"9 GRP", "8 GRP", "22 GRPFM GRP", "7 GRP", "7 GRPP1"}},
      {"message-format target, no options", 1, {}, true, true, {"GRPFM.FMT"},
       {"22 GRPFM GRP", "10 WYP", "10 SEQ", "10 PLUD"}},
      {"message-format target, WYP only, terminal maps only", 1, {true, false, false}, false, true,
       {"GRP.CPY", "GRP.WYP", "GRPFM.FMT"}, {"9 GRP", "8 GRP", "22 GRPFM GRP"}},
      {"batch with SEQ", 4, {false, true, false}, true, true, {"GRPP1.CBL"}, {"7 GRPP1", "10 PLUD"}},
      {"batch with PLUD", 4, {false, false, true}, true, false, {"GRPP1.CBL"}, {"7 GRPP1", "10 SEQ"}},
      {"batch, WYP asked but not a message-format target", 4, {true, false, false}, true, false, {},
       {"10 SEQ", "10 PLUD"}},
      {"second message-format target, print only", 2, {}, true, false, {"GRP.CBL", "GRP.WYP"},
       {"9 GRP", "7 GRP"}},
      {"second message-format target, both kinds", 2, {}, true, true,
       {"GRP.CBL", "GRP.CPY", "GRP.WYP", "GRPFM.FMT"},
       {"9 GRP", "8 GRP", "22 GRPFM GRP", "7 GRP"}},
      {"other batch target", 7, {}, true, true, {"GRPP1.CBL"}, {"7 GRPP1"}},
      {"third batch target", 17, {}, true, false, {"GRPP1.CBL"}, {"7 GRPP1"}},
      {"online target", 3, {true, true, true}, true, true, {"GRP.CBL", "GRPFM.FMT"}, {"22 GRPFM GRP", "7 GRP"}},
      {"PC target", 5, {}, true, true, {"GRP.CBL", "GRPFM.OBJ"}, {"22 GRPFM GRP", "7 GRP"}},
      {"midrange target, terminal only", 11, {}, false, true, {"GRPFM.FMT"}, {"22 GRPFM GRP"}},
      {"a code outside the targets", 40, {}, true, false, {"GRP.CBL"}, {"7 GRP"}},
      {"no maps of either kind", 1, {true, true, true}, false, false, {}, {}},
  };
  for (const auto& c : cases) {
    run(c.target, c.options, c.print, c.terminal);
    EXPECT_EQ(files_, c.files) << c.what;
    EXPECT_EQ(reports_, c.reports) << c.what;
  }
}

TEST_F(MapGroupDriver, VariantOfTheLastProgramWritten) {
  struct Case {
    int target;
    Options options;
    // The variant the driver leaves in the task. Target 1 with WYP alone ends on 1; adding SEQ
    // writes another program after it, so 2 remains.
    int variant;
  } cases[] = {{2, {}, 1}, {1, {true, false, false}, 1}, {1, {true, true, false}, 2}, {4, {false, false, true}, 2},
               {7, {}, 2}, {3, {}, 3}, {11, {}, 3}, {16, {}, 3}};
  for (const auto& c : cases) {
    control_.targSys = c.target;
    control_.genMspWyp = c.options.wyp;
    control_.genMspSeq = c.options.seq;
    control_.genMspPlud = c.options.plud;
    auto* g = new Tvl_MapGroup(AString("V") + AString(c.target));
    g->flags[2] = 1;
    Task_GenMapGroup task(g->tvlName().c_str());
    task.mapGroup = g;
    task.genProgram();
    EXPECT_EQ(task.mspVariant, c.variant) << c.target;
  }
}

TEST_F(MapGroupDriver, ProgramName) {
  struct Case {
    const char* what;
    bool nls, appl, applGroup;
    // An application's group takes the place of the group being generated. With NLS the generated
    // name is used, so GALIAS or AALIAS; but an application without a group gives GRP even then.
    std::string name;
  } cases[] = {
      {"no application", false, false, false, "GRP"},
      {"no application, NLS", true, false, false, "GALIAS"},
      {"the application's group", false, true, true, "AGRP"},
      {"the application's group, NLS", true, true, true, "AALIAS"},
      {"an application without a group", false, true, false, "GRP"},
      {"an application without a group, NLS", true, true, false, "GRP"},
  };
  // Made before the first run so that run() does not create its own group, whose name and
  // generated name are both GRP and could not be told apart.
  group_ = new Tvl_MapGroup(AString("GRP"));
  group_->setGenName("GALIAS");
  auto* applGroup = new Tvl_MapGroup(AString("AGRP"));
  applGroup->setGenName("AALIAS");
  auto* appl = new Tvl_Appl("APP1");
  for (const auto& c : cases) {
    taskSet.isNLSEnabled = c.nls;
    taskSet.appl = c.appl ? appl : nullptr;
    appl->mapGroup = c.applGroup ? applGroup : nullptr;
    run(3, {}, true, false);
    EXPECT_EQ(programName_, c.name) << c.what;
    EXPECT_EQ(files_, Strings{c.name + ".CBL"}) << c.what;
  }
  // taskSet is set back, so no application or NLS switch outlasts the test.
  taskSet.appl = nullptr;
  taskSet.isNLSEnabled = 0;
}

}  // namespace
