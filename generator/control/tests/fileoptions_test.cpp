// The I/O options a serial record takes, whatever the kind of its file: a
// whole generation of a batch application for every file kind, target and
// option, refused with message 99 or generated.
#include <gtest/gtest.h>

#include <string>

#include "fixtures.h"
#include "goldens.h"

namespace {

// A batch application that adds a serial record to its file and then performs
// `option` on it, with an error routine on both.
std::string serialApplication(const std::string& option) {
  return ":QYWE 440\n"
         ":APPL NAME=SERAPP TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=SERWS\n"
         ":MAINFUN NAME=SER-MAIN.\n:EMAINFUN.\n:EAPPL.\n"
         ":RECORD NAME=SERWS ORG=WORKSTOR\n"
         ":RECDITEM NAME=SER-COUNT LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=5\n:ERECORD.\n"
         ":RECORD NAME=SERREC ORG=SERIAL FILENAME=SERF\n"
         ":RECDITEM NAME=SER-NO LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=8\n:ERECORD.\n"
         ":FUNC NAME=SER-MAIN OPTION=EXECUTE\n:BEFORE.\nSER-ADD();\nSER-OPT();\n:EBEFORE.\n:EFUNC.\n"
         ":FUNC NAME=SER-ADD OPTION=ADD OBJECT=SERREC ERRRTN=QYWRTN\n:EFUNC.\n"
         ":FUNC NAME=SER-OPT OPTION=" +
         option + " OBJECT=SERREC ERRRTN=QYWRTN\n:EFUNC.\n";
}

struct Outcome {
  int rc;
  std::string messages;
};

Outcome generateOn(int target, int kind, const std::string& option) {
  testkit::MemberSet members;
  const testkit::ImportReport report = testkit::importExchange(serialApplication(option), members);
  EXPECT_TRUE(report.clean()) << report.text();
  testkit::ControlData control;
  control.setTarget(target);
  control.addFile("SERF", kind);
  const testkit::GenerationRun run = testkit::generate(members, control, YRB_TASK_GENAPPL, "SERAPP");
  return {run.rc, run.messages};
}

// A serial file has no key on any kind: no INQUIRY, UPDATE, DELETE or
// SCANBACK of its records. A record read is written over only by the COBOL
// statements of target 4 (files of kinds 3, 10 and 12 there); the other
// routines test a read for update by the record's key. ADD and SCAN are
// taken everywhere. (Message queues, kinds 8 and 9, are refused whole off
// targets 1 and 2.)
TEST(SerialFileOptions, EveryFileKindRefusesTheOptionsASerialFileCannotTake) {
  struct Refusal {
    const char* option;
    const char* why;
  };
  constexpr Refusal kKeyless[] = {
      {"INQUIRY", "a serial file has no key to read a record by"},
      {"UPDATE", "a serial file has no key to read a record by"},
      {"DELETE", "no record is removed from a serial file"},
      {"SCANBACK", "a serial file has no key to read backwards by"},
  };
  const std::string replaceWhy = "its routine checks a read for update by the record's key, and a serial file has none";
  for (const int target : {4, 7}) {
    for (const int kind : {1, 3, 10, 11, 12, 13, 14, 15, 16, 17}) {
      const auto cell = [&](const std::string& option, const std::string& why) {
        SCOPED_TRACE("target " + std::to_string(target) + ", kind " + std::to_string(kind) + ", " + option);
        const Outcome o = generateOn(target, kind, option);
        EXPECT_EQ(o.messages.find("Internal"), std::string::npos) << o.messages;
        if (why.empty()) {
          EXPECT_EQ(o.rc, 0) << o.messages;
          EXPECT_EQ(o.messages.find("ZVQ.CG.099"), std::string::npos) << o.messages;
          return;
        }
        EXPECT_EQ(o.rc, 12) << o.messages;
        EXPECT_NE(o.messages.find("ZVQ.CG.099.e Process SER-OPT (option " + option +
                                  ") names record SERREC of file SERF, which the option cannot work on: " + why +
                                  "."),
                  std::string::npos)
            << o.messages;
      };
      for (const Refusal& r : kKeyless) cell(r.option, r.why);
      const bool inPlace = target == 4 && (kind == 3 || kind == 10 || kind == 12);
      cell("REPLACE", inPlace ? "" : replaceWhy);
      cell("ADD", "");
      cell("SCAN", "");
    }
  }
}

}  // namespace
