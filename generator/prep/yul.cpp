// The managers of the second mainframe system's targets: batch and the
// transaction monitor. Each application keeps its link-edit template for the
// link directive of the job templates; there are no bind files.
#include "appl.h"
#include "condition.h"
#include "links.h"
#include "module.h"
#include "records.h"
#include "taskset.h"
#include "templatemgr.h"

namespace {

Module& unit() { return modYRBSPHST; }
// Answers null when there is no control data, so a caller need not test taskSet.control itself.
const YrbPrepSettings* prepSettings() { return taskSet.control ? taskSet.control->prepSettings : nullptr; }
using Scoped = ScopedSymParm;

}  // namespace

// Opens the run files and writes their opening templates. An ordinary run is expected to have them
// open before its first add; in a configuration-managed run frame() calls this for each part.
ABoolean YUL_TemplateMgr::open() {
  trace(unit(), 1, "ABoolean YUL_TemplateMgr::open()");
  const AString mbr = runMember();
  targetSystem = taskSet.targSys();
  // The flag is settled before any file is opened, because the adds and close() test it to decide
  // whether jcxStream is in use. The transaction monitor target never writes execution JCL,
  // whatever the task types are.
  if (targetSystem == sys_YULTOVA || !taskSet.hasTaskType(3)) _doExecFlag = 0;
  const bool prep = _doPrepFlag || isLORN;
  // The preparation settings are defined only while the opening templates are expanded. Both the
  // normal path and the handler below remove them, so a severe condition does not leave them
  // defined.
  setPrepSettings(prepSettings());
  try {
    if (prep) {
      openRunFile(prpStream, mbr, "QYWPRP", ".PRP", "-> PREP CMD FILE: ");
      openRunFile(jcpStream, mbr, "QYWJCP", ".JCP", "-> PREP JCL FILE: ");
    }
    if (_doExecFlag) openRunFile(jcxStream, mbr, "QYWJCX", ".JCX", "-> EXEC JCL FILE: ");
    if (prep) {
      processTemplate(mbr, "QYWPRP", "YRB2OPPV.TPL", prpStream);
      // The job card named in the task settings replaces the default template; an empty name
      // selects YRB2VJOB.TPL.
      const AString jobCard = taskSet.jobCardFileName.empty() ? AString("YRB2VJOB.TPL") : taskSet.jobCardFileName;
      processTemplate(mbr, "JOB", jobCard, jcpStream);
    }
  } catch (...) {
    removePrepSettings();
    throw;
  }
  removePrepSettings();
  return 1;
}

// Writes the closing templates, closes the streams and, in a configuration-managed run, records
// the run files. The commands for the JCX and JCP files go to prpStream, so that stream must stay
// open until both are written.
ABoolean YUL_TemplateMgr::close() {
  trace(unit(), 1, "ABoolean YUL_TemplateMgr::close()");
  const AString mbr = runMember();
  const bool prep = _doPrepFlag || isLORN;
  if (prep && !prpStream.good()) assertFailed(unit(), __LINE__, "!(_doPrepFlag || isLORN) || (prpStream.good() )");
  if (_doExecFlag && !jcxStream.good()) assertFailed(unit(), __LINE__, "!_doExecFlag || jcxStream.good()");
  if (_doExecFlag && prep) processTemplate(mbr, "QYWJCX", "YRB2OPCA.TPL", prpStream);
  if (prep) {
    // The job stream gets its closing template with an empty type, before the command that refers
    // to the JCP file is added to the PRP file.
    processTemplate(mbr, "", "YRB2VPEJ.TPL", jcpStream);
    processTemplate(mbr, "QYWJCP", "YRB2OPCA.TPL", prpStream);
    prpStream.close();
    jcpStream.close();
  }
  if (_doExecFlag) jcxStream.close();
  // Recording follows the closing of the streams, so the files are complete when they enter the
  // table. The JCX record depends on the same flag that opened the file.
  if (isLORN) {
    GeneratedParts::add(mbr + ".PRP", 1, 5);
    GeneratedParts::add(mbr + ".JCP", 1, 5);
    if (_doExecFlag) GeneratedParts::add(mbr + ".JCX", 1, 5);
    if (taskSet.useDebugTrace()) GeneratedParts::add(mbr + ".TRC", 1, 1);
  }
  return 1;
}

// Common frame of the three adds: it checks the streams, clears the user link-edit template and
// runs the steps. In an ordinary run the steps append to files that stay open between adds. In a
// configuration-managed run each add opens and closes its own set. The caller computes
// streamsGood, so it shows the state before open() is called here.
ABoolean YUL_TemplateMgr::frame(const char* operation, const char* streamCheck, bool streamsGood,
                                const std::function<void()>& steps) {
  trace(unit(), 1, AString("ABoolean ") + (tova_ ? "YULTOVA" : "YULBATCH") + "_TemplateMgr::" + operation);
  if ((_doPrepFlag || isLORN) && !streamsGood) assertFailed(unit(), __LINE__, streamCheck);
  if (_doExecFlag && !jcxStream.good()) assertFailed(unit(), __LINE__, "!_doExecFlag || jcxStream.good()");
  // No part inherits an earlier application's link-edit template.
  resetUserFiles();
  if (!isLORN) {
    steps();
    return 1;
  }
  if (open()) steps();
  return close();
}

// Writes the PPT file of a member. Setting 2 expands the first template and setting 3 the second;
// with any other value no file, command or record is made, so callers need no test of their own.
void YUL_TemplateMgr::programEntry(const AString& member, const char* rdo, const char* macro) {
  const uint8_t entries = taskSet.tovaEntries();
  if (entries != 2 && entries != 3) return;
  OutputFile ppt;
  {
    Scoped type("QYWPTYPE", "QYWPPT");
    openMemberFile(member, ".PPT", ppt);
    processTemplate(member, "QYWPPT", entries == 2 ? rdo : macro, ppt);
    if (_doPrepFlag || isLORN) processTemplate(member, "QYWPPT", "YRB2OPCA.TPL", prpStream);
  }
  // The file is closed before it is recorded, so that the record stands for finished contents.
  ppt.close();
  if (isLORN) GeneratedParts::add(member + ".PPT", 1, 5);
}

ABoolean YUL_TemplateMgr::add(Tvl_Table* table) {
  return frame("add(const Tvl_Table *aTable)", "!(_doPrepFlag || isLORN) || (prpStream.good())", prpStream.good(),
               [&] {
                 const AString name = table->genName();
                 if (_doPrepFlag || isLORN) {
                   // The monitor target records the source before the program entry adds the PPT
                   // record, while the batch target records it at the end. Either way it is
                   // recorded once.
                   if (tova_ && isLORN) GeneratedParts::add(name + ".CBL", 1, 5);
                   processTemplate(name, "QYWSRC", "YRB2OPCA.TPL", prpStream);
                   processTemplate(name, "QYWSRC", "YRB2VTCL.TPL", jcpStream);
                 }
                 if (tova_) programEntry(name, "YRB2VCPC.TPL", "YRB2VCPA.TPL");
                 else if (isLORN) GeneratedParts::add(name + ".CBL", 1, 5);
               });
}

// The format module comes first and exists only for the monitor target; the mapping program
// follows for both targets. Each has its own switch, so a group may yield both, one or neither.
ABoolean YUL_TemplateMgr::add(Tvl_MapGroup* mapGroup) {
  if (!mapGroup) assertFailed(unit(), __LINE__, "aMapg != NULL");
  return frame("add(const Tvl_MapGroup *aMapg)", "!(_doPrepFlag || isLORN) || (prpStream.good() )",
               prpStream.good(), [&] {
                 const bool prep = _doPrepFlag || isLORN;
                 const AString generated = mapGroup->genName();
                 if (tova_ && mapGroup->wantsFormatModule) {
                   // With national language support the module is named after tvlName() instead of
                   // the generated name. A generated name MG without that support gives MGFM.
                   const AString fm = (taskSet.isNLSEnabled ? mapGroup->tvlName() : generated) + "FM";
                   if (prep) {
                     processTemplate(fm, "QYWFMT", "YRB2OPCA.TPL", prpStream);
                     processTemplate(fm, "QYWFMT", "YRB2VMFM.TPL", jcpStream);
                   }
                   if (isLORN) GeneratedParts::add(fm + ".FMT", 2, 5);
                   programEntry(fm, "YRB2VCPD.TPL", "YRB2VCPB.TPL");
                 }
                 // This leaves only the steps, not the add: frame() still goes on to close and
                 // record the run files.
                 if (!mapGroup->wantsMappingProgram) return;
                 // The batch target adds a suffix to the program name, so MG becomes MGP1, while
                 // the monitor target uses MG itself.
                 const AString program = tova_ ? generated : generated + "P1";
                 {
                   // The type is limited to this block, so the format module's templates above are
                   // expanded without it.
                   Scoped type("QYWCOBOLTYPE", "MAPGROUP");
                   if (prep) {
                     processTemplate(program, "QYWSRC", "YRB2VTCL.TPL", jcpStream);
                     processTemplate(program, "QYWSRC", "YRB2OPCA.TPL", prpStream);
                   }
                   if (isLORN) GeneratedParts::add(program + ".CBL", 1, 5);
                   if (tova_) programEntry(program, "YRB2VCPC.TPL", "YRB2VCPA.TPL");
                 }
               });
}

ABoolean YUL_TemplateMgr::add(Tvl_Appl* appl) {
  return frame("add(const Tvl_Appl *aAppl)", "!(_doPrepFlag || isLORN) || (jcpStream.good() && prpStream.good())",
               jcpStream.good() && prpStream.good(), [&] {
                 const bool prep = _doPrepFlag || isLORN;
                 // The first four characters of this name, padded with blanks, serve as the
                 // transaction when applTransID is empty: APP1 gives APP1 and AB gives "AB  ".
                 const AString name = appl->genName();
                 // The application's transaction stays defined for the rest of the run.
                 if (tova_)
                   SymParm::replace("QYWTRAN",
                              taskSet.applTransID.empty() ? name.plainSubString(1, 4, ' ') : taskSet.applTransID);
                 Scoped entry("QYWENTRY", name);
                 if (prep) {
                   processTemplate(name, "QYWSRC", "YRB2OPCA.TPL", prpStream);
                   if (tova_ && isLORN) GeneratedParts::add(name + ".CBL", 1, 5);
                   // The application's own template, such as APP1.LED, is looked up before the job
                   // template is expanded, because the default below applies only if linkTemplate
                   // is still empty.
                   findUserTemplate(name + ".LED", linkTemplateDir, linkTemplate, pathType_UserLinkEdit);
                   Scoped tproc("QYWTPROC", procedureName());
                   const bool sql = appl->usesSQL() || appl->hasSQLRows;
                   const bool psb = appl->requiresPSB;
                   // Link-edit templates by SQL and PSB use: both, SQL, PSB, neither.
                   static const char* const kTovaLink[] = {"YRB2VLCD.TPL", "YRB2VLCC.TPL", "YRB2VLCB.TPL",
                                                           "YRB2VLCA.TPL"};
                   static const char* const kBatchLink[] = {"YRB2VLBD.TPL", "YRB2VLBC.TPL", "YRB2VLBB.TPL",
                                                            "YRB2VLBA.TPL"};
                   // The monitor's job templates depend on SQL use alone, so rows 0 and 1 share
                   // one template and rows 2 and 3 the other. All four tables must keep the same
                   // row order.
                   static const char* const kTovaJob[] = {"YRB2VPCB.TPL", "YRB2VPCB.TPL", "YRB2VPCA.TPL",
                                                          "YRB2VPCA.TPL"};
                   static const char* const kBatchJob[] = {"YRB2VPBC.TPL", "YRB2VPBD.TPL", "YRB2VPBB.TPL",
                                                           "YRB2VPBA.TPL"};
                   // For example, an application with SQL rows and no PSB gets row 1: in batch
                   // that is link template YRB2VLBC.TPL and job template YRB2VPBD.TPL.
                   const int row = sql ? (psb ? 0 : 1) : (psb ? 2 : 3);
                   if (linkTemplate.empty()) linkTemplate = (tova_ ? kTovaLink : kBatchLink)[row];
                   processTemplate(name, "QYWSRC", (tova_ ? kTovaJob : kBatchJob)[row], jcpStream);
                 }
                 if (_doExecFlag) {
                   // Execution JCL is written only for programs that run as a batch job; another
                   // type here ends in a failed check.
                   if (!runsAsBatchJob(appl->appType))
                     assertFailed(unit(), __LINE__,
                                  "(aAppl->appType() == appType_MainBatch) || (aAppl->appType() == "
                                  "appType_CalledBatch)");
                   DDFile::collect(appl);
                   if (!tova_) {
                     const bool sql = appl->usesSQL() || appl->hasSQLRows;
                     const bool psb = appl->requiresPSB;
                     // A called batch program takes YRB2VEBA.TPL whatever it uses. For the others
                     // PSB together with SQL is tested first, since either single test would also
                     // match that case.
                     const char* exec = appl->appType == appType_CalledBatch ? "YRB2VEBA.TPL"
                                        : psb && sql                          ? "YRB2VEBC.TPL"
                                        : psb                                 ? "YRB2VEBB.TPL"
                                        : sql                                 ? "YRB2VEBD.TPL"
                                                                              : "YRB2VEBE.TPL";
                     processTemplate(name, "QYWSRC", exec, jcxStream);
                   }
                 }
                 if (tova_) {
                   const uint8_t entries = taskSet.tovaEntries();
                   if (entries == 2 || entries == 3) {
                     programEntry(name, "YRB2VCPC.TPL", "YRB2VCPA.TPL");
                     const char* pctTemplate = entries == 2 ? "YRB2VCCR.TPL" : "YRB2VCCM.TPL";
                     Scoped type("QYWPTYPE", "QYWPCT");
                     OutputFile pct;
                     // The file is opened only when there is an entry to write, so a program that
                     // is no main and has no second transaction gets no PCT file.
                     if (appl->isAnyMain()) {
                       openMemberFile(name, ".PCT", pct);
                       processTemplate(name, "QYWPCT", pctTemplate, pct);
                     }
                     if (!taskSet.secondTransID.empty()) {
                       // For a main program the file is already open and the second entry follows
                       // the first; otherwise the second transaction is the only entry.
                       if (!pct.isOpen()) openMemberFile(name, ".PCT", pct);
                       Scoped tran("QYWTRAN", taskSet.secondTransID);
                       processTemplate(name, "QYWPCT", pctTemplate, pct);
                     }
                     // One command and one record cover the file, even when it holds two entries.
                     if (pct.isOpen()) {
                       if (prep) processTemplate(name, "QYWPCT", "YRB2OPCA.TPL", prpStream);
                       pct.close();
                       if (isLORN) GeneratedParts::add(name + ".PCT", 1, 5);
                     }
                   }
                 } else if (isLORN) {
                   GeneratedParts::add(name + ".CBL", 1, 5);
                 }
               });
}
