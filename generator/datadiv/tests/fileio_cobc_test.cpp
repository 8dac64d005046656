// The file I/O sections inside a whole program: the program the assembly
// driver writes for a model with files of every native kind and processes of
// every option on them, with their process I/O sections, checked by cobc.
// Every PERFORM and GO TO target must resolve.
#include "cobc.h"
#include "fileiofixture.h"

using namespace datadivtest;

namespace {

class FileIoProgram : public FileIo {
 protected:
  // Files of the native kinds with records and processes of every option.
  void model() {
    struct FileSpec {
      const char* name;
      uint8_t kind, org;
      std::vector<uint8_t> options;
    } files[] = {
        {"IDXF", 3, 0, {1, 2, 4, 7, 8, 9, 10, 14}},
        {"SERF", 10, 2, {1, 2, 9}},
        {"RELF", 12, 1, {1, 2, 4, 7, 8, 9, 14}},
        {"TMPF", 13, 2, {1, 2, 9}},
        {"KEYF", 17, 0, {1, 2, 4, 7, 8, 9, 10, 14}},
    };
    int n = 0;
    for (const FileSpec& s : files) {
      Tvl_File* f = ioFile(s.name, s.kind, s.org);
      f->usage[3] = 1;
      f->usage[4] = 1;
      const std::string stem = std::string(s.name).substr(0, 3);
      Tvl_Record* r = ioRecord(stem + "REC", f, s.org,
                               {field(stem + "-K", 3, s.org == 1 ? kNum : kCha, s.org == 1 ? 5 : 6),
                                field(stem + "-D", 3, kCha, 20)});
      r->usedInSetScan = s.org == 0;
      r->isInProgram = 1;
      f->maxRecordSize = r->recordMaxSize;
      for (uint8_t o : s.options) {
        Tvl_Process* p = process("P" + std::to_string(++n), o, r);
        if (n % 3 == 0) p->errorRoutineName = "QYWFLO";
        if (n % 3 == 1) p->errorRoutineName = "QYWRTN";
      }
    }
  }
  // The program of APP1 with the process sections after its last section.
  std::string program(int system) {
    target(system);
    control_.decimalPoint = '.';
    control_.thousandMark = ',';
    control_.math = 1;
    control_.targetNLS = 3;
    taskSet.commentLvl = 0;
    gen.initialize();
    model();
    auto* a = new Tvl_Appl(AString("APP1"));
    a->setGenName(AString("APP1"));
    a->appType = 1;
    a->hasFlowErrorRoutine = 1;  // as the analysis sets it for QYWFLO
    appl_ = a;
    taskSet.appl = a;
    taskSet.doCommonAnalysis();
    Task_GenAppl task("APP1");
    task.appl = a;
    std::string text;
    {
      GenSink sink;
      task.genProgram();

      text = sink.text();
    }
    return text;
  }
};

TEST_F(FileIoProgram, SectionsCompileOnTheBatchTargets) {
  if (!haveCobc()) GTEST_SKIP() << "cobc is not installed";
  for (int system : {4, 7, 17}) {
    SCOPED_TRACE(system);
    newRun();
    const std::string text = program(system);
    for (const char* written : {"QYWSCNB-", "QYWIOPR-", "QYWCLOSE-KEYF-HARD SECTION."})
      EXPECT_NE(text.find(written), std::string::npos) << written;
    testkit::CobcResult r = testkit::cobcCheck(text, system, dir_, "IO" + std::to_string(system));
    std::string lacking;
    for (const std::string& name : testkit::undefinedNames(r.output))
      for (const std::string& line : testkit::standInDeclaration(r.source, name)) lacking += line + "\n";
    EXPECT_TRUE(r.passed) << r.output << lacking;
  }
}

}  // namespace
