// The managers of the first mainframe system's targets: the run files of the
// KRO base and the steps of the batch, time-sharing and transaction-monitor
// targets.
#include "appl.h"
#include "condition.h"
#include "links.h"
#include "module.h"
#include "records.h"
#include "taskset.h"
#include "templatemgr.h"

namespace {

Module& unit() { return modYRBSPHST; }

const YrbPrepSettings* prepSettings() { return taskSet.control ? taskSet.control->prepSettings : nullptr; }
bool noPrepLink() { return taskSet.control && taskSet.control->noPrepLink != 0; }
AString quoted(const AString& text) { return AString("\"") + text + "\""; }

using Scoped = ScopedSymParm;

}  // namespace

int32_t KRO_TemplateMgr::partFlag(int32_t flag, int32_t noLinkFlag) { return noPrepLink() ? noLinkFlag : flag; }

ABoolean KRO_TemplateMgr::open() {
  trace(unit(), 1, "ABoolean KRO_TemplateMgr::open()");
  const AString mbr = runMember();
  targetSystem = taskSet.targSys();
  if (targetSystem == sys_KROTOVA || targetSystem == sys_ZORVS || !taskSet.hasTaskType(3)) _doExecFlag = 0;
  setPrepSettings(prepSettings());
  try {
    const bool ordinaryPrep = _doPrepFlag && !isLORN;
    if (ordinaryPrep) openRunFile(prpStream, mbr, "QYWPRP", ".PRP", "-> PREP CMD FILE: ");
    if (_doPrepFlag || isLORN) {
      if (isLORN) openRunFile(jcpStream, mbr, "QYWRXP", ".RXP", "-> PREP RXP FILE: ");
      else openRunFile(jcpStream, mbr, "QYWJCP", ".JCP", "-> PREP JCL FILE: ");
    }
    if (_doExecFlag) {
      if (targetSystem == sys_BAW) openRunFile(jcxStream, mbr, "QYWCLX", ".CLX", "-> EXEC JCL FILE: ");
      else openRunFile(jcxStream, mbr, "QYWJCX", ".JCX", "-> EXEC JCL FILE: ");
    }
    if (ordinaryPrep) {
      processTemplate(mbr, "QYWPRP", "YRB2OPPM.TPL", prpStream);
      const AString jobCard = taskSet.jobCardFileName.empty() ? AString("YRB2MJOB.TPL") : taskSet.jobCardFileName;
      processTemplate(mbr, "JOB", jobCard, jcpStream);
    }
    setSymParm("QYWPREPLINK", noPrepLink() ? "N" : "Y");
    setSymParm("QYWWYPTEST", taskSet.useWypTest() ? "Y" : "N");
    setSymParm("QYWWORKDB", enumToString(static_cast<Enum_WorkDB>(taskSet.workDB())));
    if (isLORN) processTemplate(mbr, "QYWRXP", "YRB2MPXP.TPL", jcpStream);
  } catch (...) {
    removePrepSettings();
    throw;
  }
  removePrepSettings();
  return 1;
}

ABoolean KRO_TemplateMgr::close() {
  trace(unit(), 1, "ABoolean KRO_TemplateMgr::close()");
  const AString mbr = runMember();
  if (_doPrepFlag && !isLORN && !prpStream.good()) assertFailed(unit(), __LINE__, "!_doPrepFlag || isLORN || prpStream.good()");
  if (_doExecFlag && !jcxStream.good()) assertFailed(unit(), __LINE__, "!_doExecFlag || jcxStream.good()");
  const bool baw = targetSystem == sys_BAW;
  if (_doExecFlag) {
    const char* type = baw ? "QYWCLX" : "QYWJCX";
    if (isLORN) processTemplate(mbr, type, "YRB2MPXC.TPL", jcpStream);
    else if (_doPrepFlag) processTemplate(mbr, type, "YRB2OPCA.TPL", prpStream);
  }
  if (_doPrepFlag && !isLORN) {
    processTemplate(mbr, "QYWJCP", "YRB2OPCA.TPL", prpStream);
  } else if (isLORN) {
    processTemplate(mbr, "QYWRXP", "YRB2MPXF.TPL", jcpStream);
    processTemplate(mbr, "QYWRXP", "YRB2MPXS.TPL", jcpStream);
  }
  for (const char* p : {"QYWPREPLINK", "QYWWYPTEST", "QYWWORKDB"}) SymParm::remove(p);
  if (_doPrepFlag || isLORN) {
    jcpStream.close();
    if (!isLORN) prpStream.close();
  }
  if (_doExecFlag) jcxStream.close();
  if (isLORN) {
    GeneratedParts::add(mbr + ".RXP", 1, partFlag(5, 13));
    if (_doExecFlag) GeneratedParts::add(mbr + (baw ? ".CLX" : ".JCX"), 1, partFlag(5, 9));
    if (taskSet.useDebugTrace()) GeneratedParts::add(mbr + ".TRC", 1, 1);
  }
  return 1;
}

ABoolean KRO_TemplateMgr::processLinkFile(const AString& member, const AString& linkTemplateName) {
  trace(unit(), 6,
        AString("ABoolean KRO_TemplateMgr::processLinkFile(const AString& ") + quoted(member) + ", const AString& " +
            quoted(linkTemplateName) + ")");
  OutputFile lnk;
  openRunFile(lnk, member, "QYWLNK", ".LNK", "-> LNK FILE: ");
  processTemplate(member, "QYWLED", linkTemplate.empty() ? linkTemplateName : linkTemplate, lnk);
  GeneratedParts::add(member + ".LNK", 1, partFlag(5, 9));
  lnk.close();
  return 1;
}

ABoolean KRO_TemplateMgr::processBindFile(const AString& member, const AString& bindTemplateName) {
  trace(unit(), 6,
        AString("ABoolean KRO_TemplateMgr::processBindFile(const AString& ") + quoted(member) + ", const AString& " +
            quoted(bindTemplateName) + ")");
  OutputFile bnd;
  openRunFile(bnd, member, "QYWBND", ".BND", "-> BIND CONTROL FILE: ");
  processTemplate(member, "QYWBND", bindTemplateName, bnd);
  if (isLORN) {
    GeneratedParts::add(member + ".BND", 1, partFlag(5, 9));
    GeneratedParts::add(member + ".PLXQ", 2, partFlag(2, 10));
  } else if (_doPrepFlag) {
    processTemplate(member, "QYWBND", "YRB2OPCA.TPL", prpStream);
  }
  bnd.close();
  return 1;
}

// ---- steps shared by the batch-like managers ----------------------------------------

void KRO_TemplateMgr::programSteps(const AString& member, const char* linkTemplateName) {
  if (isLORN) {
    processTemplate(member, "QYWSRC", "YRB2MPXC.TPL", jcpStream);
    if (linkTemplateName) processLinkFile(member, linkTemplateName);
    GeneratedParts::add(member + ".CBL", 1, 5);
    GeneratedParts::add(member + ".OBJ", 2, partFlag(2, 10));
  } else if (_doPrepFlag) {
    processTemplate(member, "QYWSRC", "YRB2OPCA.TPL", prpStream);
  }
}

void KRO_TemplateMgr::formatModuleSteps(const AString& entry) {
  const AString fm = entry + "FM";
  if (isLORN) {
    processTemplate(fm, "QYWFMT", "YRB2MPXC.TPL", jcpStream);
    processLinkFile(fm, "YRB2MLKA.TPL");
    GeneratedParts::add(entry + "FM.FMT", 2, partFlag(5, 9));
  } else if (_doPrepFlag) {
    processTemplate(fm, "QYWFMT", "YRB2OPCA.TPL", prpStream);
    processTemplate(fm, "QYWFMT", "YRB2MMTF.TPL", jcpStream);
  }
}

void KRO_TemplateMgr::applicationPrepSteps(const AString& member, const Tvl_Appl* appl, const char* defaultBind,
                                           const char* sqlLink, const char* plainLink, const char* sqlJob,
                                           const char* plainJob) {
  AString bindTemplate;
  findUserTemplate(member + ".LED", linkTemplateDir, linkTemplate, pathType_UserLinkEdit);
  findUserTemplate(member + ".BDC", bindTemplateDir, bindTemplate, pathType_UserBind);
  Scoped tproc("QYWTPROC", procedureName());
  if (appl->usesSQL()) {
    if (bindTemplate.empty()) bindTemplate = defaultBind;
    processBindFile(member, bindTemplate);
    if (isLORN) processLinkFile(member, sqlLink);
    else processTemplate(member, "QYWSRC", sqlJob, jcpStream);
  } else {
    if (isLORN) processLinkFile(member, plainLink);
    else processTemplate(member, "QYWSRC", plainJob, jcpStream);
  }
  if (!linkTemplate.empty() && !isLORN) processTemplate(member, "", "YRB2MPRE.TPL", jcpStream);
}

ABoolean KRO_TemplateMgr::addTable(const Design& d, Tvl_Table* table,
                                   const std::function<void(const AString&)>& after) {
  resetUserFiles();
  return addFrame(
      AString(d.name) + "::add(const Tvl_Table *aTable)",
      [&] {
        const AString member = table->genName();
        Scoped entry("QYWENTRY", member);
        if (_doPrepFlag || isLORN) {
          Scoped type("QYWCOBOLTYPE", "TABLE");
          programSteps(member, "YRB2MLKB.TPL");
        }
        if (_doPrepFlag && !isLORN) processTemplate(member, "QYWSRC", "YRB2MMCA.TPL", jcpStream);
        if (after) after(member);
      },
      false);
}

ABoolean KRO_TemplateMgr::addBatchMapGroup(const Design& d, Tvl_MapGroup* mapGroup) {
  resetUserFiles();
  return addFrame(
      AString(d.name) + "::add(const Tvl_MapGroup *aMapg)",
      [&] {
        const AString entryName = taskSet.isNLSEnabled ? mapGroup->tvlName() : mapGroup->genName();
        Scoped entry("QYWENTRY", entryName);
        if (d.formatModule && mapGroup->wantsFormatModule) formatModuleSteps(entryName);
        const bool program =
            mapGroup->wantsMappingProgram && (!d.programOptions || taskSet.genMspPlud() || taskSet.genMspSeq());
        if (program) {
          const AString member = mapGroup->genName() + (d.programOptions ? "P1" : "");
          Scoped type("QYWCOBOLTYPE", "MAPGROUP");
          programSteps(member, "YRB2MLKB.TPL");
          if (_doPrepFlag && !isLORN) processTemplate(member, "QYWSRC", "YRB2MMCA.TPL", jcpStream);
        }
      },
      false);
}

ABoolean KRO_TemplateMgr::addBatchAppl(const Design& d, Tvl_Appl* appl) {
  resetUserFiles();
  return addFrame(AString(d.name) + "::add(const Tvl_Appl *aAppl)", [&] {
    const AString member = appl->genName();
    Scoped entry("QYWENTRY", appl->isAnyMain() ? AString("UQKRMAIN") : member);
    {
      Scoped type("QYWCOBOLTYPE", appl->isAnyMain() ? "MAINAPPL" : "CALLEDAPPL");
      programSteps(member, nullptr);
    }
    const bool psb = appl->requiresPSB;
    if (_doPrepFlag || isLORN) {
      const char* defaultBind = (!d.baw && psb) ? "YRB2MBDA.TPL" : isLORN ? "YRB2MBDG.TPL" : "YRB2MBDD.TPL";
      const char* sqlLink = (!d.baw && psb) ? "YRB2MLKC.TPL" : "YRB2MLKD.TPL";
      const char* sqlJob = d.baw ? "YRB2MPTB.TPL" : psb ? "YRB2MPBB.TPL" : "YRB2MPBC.TPL";
      const char* plainJob = d.baw ? "YRB2MPTA.TPL" : "YRB2MPBA.TPL";
      applicationPrepSteps(member, appl, defaultBind, sqlLink, "YRB2MLKC.TPL", sqlJob, plainJob);
    }
    if (_doExecFlag) {
      if (!d.baw && !runsAsBatchJob(appl->appType))
        assertFailed(unit(), __LINE__,
                     "(aAppl->appType() == appType_MainBatch) || (aAppl->appType() == appType_CalledBatch)");
      const bool sql = appl->usesSQL();
      const char* exec = nullptr;
      if (appl->appType == appType_CalledBatch) exec = d.baw ? "YRB2META.TPL" : "YRB2MEBA.TPL";
      else if (psb && sql) {
        if (d.baw) severeError(unit(), "HQU and SQL not allowed together for BAW target");
        exec = "YRB2MEBB.TPL";
      } else if (psb) exec = d.baw ? "YRB2METB.TPL" : "YRB2MEBC.TPL";
      else if (sql) exec = d.baw ? "YRB2METC.TPL" : "YRB2MEBD.TPL";
      else exec = d.baw ? "YRB2METD.TPL" : "YRB2MEBE.TPL";
      DDFile::collect(appl);
      processTemplate(member, "QYWSRC", exec, jcxStream);
    }
  });
}

// ---- KROBATCH and BAW ----------------------------------------------------------------

namespace {
const KRO_TemplateMgr::Design kKroBatch{"KROBATCH_TemplateMgr", false, false, true};
const KRO_TemplateMgr::Design kBaw{"BAW_TemplateMgr", true, true, false};
}  // namespace

ABoolean KROBATCH_TemplateMgr::add(Tvl_Appl* appl) { return addBatchAppl(kKroBatch, appl); }
ABoolean KROBATCH_TemplateMgr::add(Tvl_MapGroup* mapGroup) { return addBatchMapGroup(kKroBatch, mapGroup); }
ABoolean KROBATCH_TemplateMgr::add(Tvl_Table* table) { return addTable(kKroBatch, table); }
ABoolean BAW_TemplateMgr::add(Tvl_Appl* appl) { return addBatchAppl(kBaw, appl); }
ABoolean BAW_TemplateMgr::add(Tvl_MapGroup* mapGroup) { return addBatchMapGroup(kBaw, mapGroup); }
ABoolean BAW_TemplateMgr::add(Tvl_Table* table) { return addTable(kBaw, table); }

// ---- KROTOVA -------------------------------------------------------------------------

namespace {
const KRO_TemplateMgr::Design kTova{"KROTOVA_TemplateMgr", true, true, false};

// The entry templates of the transaction monitor's tables; null: no entries.
const char* entryTemplate(const char* two, const char* three) {
  switch (taskSet.tovaEntries()) {
    case 2: return two;
    case 3: return three;
    default: return nullptr;
  }
}
}  // namespace

void KROTOVA_TemplateMgr::tableEntry(const char* templateName, const AString& name, const char* extension,
                                     const char* partType) {
  OutputFile entry;
  {
    Scoped type("QYWPTYPE", partType);
    openMemberFile(name, extension, entry);
    processTemplate(name, partType, templateName, entry);
    if (isLORN) {
      processTemplate(name, partType, "YRB2MPXC.TPL", jcpStream);
      GeneratedParts::add(name + extension, 1, partFlag(5, 9));
    } else if (_doPrepFlag) {
      processTemplate(name, partType, "YRB2OPCA.TPL", prpStream);
    }
  }
  entry.close();
}

ABoolean KROTOVA_TemplateMgr::add(Tvl_Table* table) {
  return addTable(kTova, table, [&](const AString& member) {
    if (const char* t = entryTemplate("YRB2MCPC.TPL", "YRB2MCPA.TPL")) tableEntry(t, member, ".PPT", "QYWPPT");
  });
}

ABoolean KROTOVA_TemplateMgr::add(Tvl_MapGroup* mapGroup) {
  resetUserFiles();
  return addFrame(
      "KROTOVA_TemplateMgr::add(const Tvl_MapGroup *aMapg)",
      [&] {
        const AString entryName = taskSet.isNLSEnabled ? mapGroup->tvlName() : mapGroup->genName();
        Scoped entry("QYWENTRY", entryName);
        if (mapGroup->wantsFormatModule) {
          formatModuleSteps(entryName);
          if (const char* t = entryTemplate("YRB2MCPD.TPL", "YRB2MCPB.TPL"))
            tableEntry(t, entryName + "FM", ".PPT", "QYWPPT");
        }
        if (mapGroup->wantsMappingProgram) {
          const AString member = mapGroup->genName();
          Scoped type("QYWCOBOLTYPE", "MAPGROUP");
          programSteps(member, "YRB2MLKB.TPL");
          if (_doPrepFlag && !isLORN) processTemplate(member, "QYWSRC", "YRB2MMCA.TPL", jcpStream);
          if (const char* t = entryTemplate("YRB2MCPC.TPL", "YRB2MCPA.TPL")) tableEntry(t, member, ".PPT", "QYWPPT");
        }
      },
      false);
}

ABoolean KROTOVA_TemplateMgr::add(Tvl_Appl* appl) {
  resetUserFiles();
  return addFrame("KROTOVA_TemplateMgr::add(CONST Tvl_Appl *aAppl)", [&] {
    const AString member = appl->genName();
    // The transaction of the application stays defined for the rest of the run.
    SymParm::replace("QYWTRAN",
                     taskSet.applTransID.empty() ? member.plainSubString(1, 4, ' ') : taskSet.applTransID);
    Scoped sp("QYWSP", taskSet.control && taskSet.control->useSPOption ? ",SP" : "");
    Scoped entry("QYWENTRY", member);
    {
      Scoped type("QYWCOBOLTYPE", appl->isAnyMain() ? "MAINAPPL" : "CALLEDAPPL");
      if (isLORN) {
        {
          Scoped cprep("QYWCPREP", "Y");
          processTemplate(member, "QYWSRC", "YRB2MPXC.TPL", jcpStream);
        }
        GeneratedParts::add(member + ".CBL", 1, 5);
        GeneratedParts::add(member + ".OBJ", 2, partFlag(2, 10));
      } else if (_doPrepFlag) {
        processTemplate(member, "QYWSRC", "YRB2OPCA.TPL", prpStream);
      }
    }
    if (_doPrepFlag || isLORN)
      applicationPrepSteps(member, appl, "YRB2MBDA.TPL", "YRB2MLKF.TPL", "YRB2MLKE.TPL", "YRB2MPCA.TPL",
                           "YRB2MPCB.TPL");
    const char* ppt = entryTemplate("YRB2MCPC.TPL", "YRB2MCPA.TPL");
    if (!ppt) return;
    tableEntry(ppt, member, ".PPT", "QYWPPT");
    const char* pctTemplate = entryTemplate("YRB2MCCR.TPL", "YRB2MCCM.TPL");
    OutputFile pct;
    if (appl->isAnyMain()) {
      Scoped type("QYWPTYPE", "QYWPCT");
      openMemberFile(member, ".PCT", pct);
      processTemplate(member, "QYWPCT", pctTemplate, pct);
    }
    if (!taskSet.secondTransID.empty()) {
      // The file lands where the part type places it, on both paths.
      Scoped type("QYWPTYPE", "QYWPCT");
      if (!pct.isOpen()) openMemberFile(member, ".PCT", pct);
      Scoped tran("QYWTRAN", taskSet.secondTransID);
      processTemplate(member, "QYWPCT", pctTemplate, pct);
    }
    if (pct.isOpen()) {
      if (isLORN) {
        processTemplate(member, "QYWPCT", "YRB2MPXC.TPL", jcpStream);
        GeneratedParts::add(member + ".PCT", 1, partFlag(5, 9));
      } else if (_doPrepFlag) {
        processTemplate(member, "QYWPCT", "YRB2OPCA.TPL", prpStream);
      }
      pct.close();
    }
  });
}

// ---- ZORVS and ZORBMP ---------------------------------------------------------------

ABoolean ZOR_TemplateMgr::add(Tvl_Table* table) {
  const Design d{bmp_ ? "ZORBMP_TemplateMgr" : "ZORVS_TemplateMgr", false, false, false};
  resetUserFiles();
  return addFrame(
      AString(d.name) + (bmp_ ? "::add(Tvl_Table const *aTable)" : "::add(const Tvl_Table *aTable)"),
      [&] {
        const AString member = table->genName();
        Scoped entry("QYWENTRY", member);
        if (_doPrepFlag || isLORN) {
          Scoped type("QYWCOBOLTYPE", "TABLE");
          programSteps(member, "YRB2MLKB.TPL");
        }
        if (_doPrepFlag && !isLORN) processTemplate(member, "QYWSRC", "YRB2MMCA.TPL", jcpStream);
      },
      false);
}

void ZOR_TemplateMgr::mappingProgramSteps(const AString& member, const char* jobTemplate) {
  programSteps(member, "YRB2MLKB.TPL");
  if (_doPrepFlag && !isLORN) processTemplate(member, "QYWSRC", jobTemplate, jcpStream);
}

ABoolean ZOR_TemplateMgr::add(Tvl_MapGroup* mapGroup) {
  if (!mapGroup) assertFailed(unit(), __LINE__, "aMapg != NULL");
  resetUserFiles();
  addFrame(
      AString(bmp_ ? "ZORBMP_TemplateMgr" : "ZORVS_TemplateMgr") + "::add(const Tvl_MapGroup *aMapg)",
      [&] {
        const AString source = mapGroup->tvlName();
        const AString generated = mapGroup->genName();
        const AString name = taskSet.isNLSEnabled ? source : generated;
        Scoped entry("QYWENTRY", name);
        if (mapGroup->wantsFormatModule) {
          const AString fm = name + "FM";
          if (isLORN) {
            processTemplate(fm, "QYWFMT", "YRB2MPXC.TPL", jcpStream);
            processTemplate(name, "QYWCPY", "YRB2MPXC.TPL", jcpStream);
            processLinkFile(fm, "YRB2MLKA.TPL");
            GeneratedParts::add(name + "FM.FMT", 2, partFlag(5, 9));
            GeneratedParts::add(name + ".CPY", 1, 5);
          } else if (_doPrepFlag) {
            processTemplate(fm, "QYWFMT", "YRB2OPCA.TPL", prpStream);
            processTemplate(name, "QYWCPY", "YRB2OPCA.TPL", prpStream);
            processTemplate(fm, "QYWFMT", "YRB2MMTF.TPL", jcpStream);
          }
        }
        if (mapGroup->wantsMappingProgram) {
          Scoped type("QYWCOBOLTYPE", "MAPGROUP");
          if (!bmp_ || taskSet.genMspWyp()) mappingProgramSteps(generated, "YRB2MMCB.TPL");
          if (bmp_ && (taskSet.genMspPlud() || taskSet.genMspSeq()))
            mappingProgramSteps(generated + "P1", "YRB2MMCA.TPL");
        }
        const bool wyp = mapGroup->wantsFormatModule ||
                         (mapGroup->wantsMappingProgram && (!bmp_ || taskSet.genMspWyp()));
        if (wyp) {
          if (isLORN) {
            processTemplate(name, "QYWWYP", "YRB2MPXC.TPL", jcpStream);
            GeneratedParts::add(name + ".WYP", 2, partFlag(5, 9));
          } else if (_doPrepFlag) {
            processTemplate(name, "QYWWYP", "YRB2OPCA.TPL", prpStream);
            processTemplate(name, "QYWWYP", taskSet.useWypTest() ? "YRB2MMST.TPL" : "YRB2MMSU.TPL", jcpStream);
          }
        }
      },
      false);
  return 1;
}

ABoolean ZOR_TemplateMgr::add(Tvl_Appl* appl) {
  resetUserFiles();
  const ABoolean closed = addFrame(
      AString(bmp_ ? "ZORBMP_TemplateMgr" : "ZORVS_TemplateMgr") + "::add(const Tvl_Appl *aAppl)", [&] {
        const AString name = appl->genName();
        // The transaction stays defined for the rest of the run.
        SymParm::replace("QYWTRAN", bmp_ && appl->scansIOPCB ? name : AString());
        Scoped entry("QYWENTRY", bmp_ && appl->isAnyMain() ? AString("UQKRMAIN") : name);
        {
          Scoped type("QYWCOBOLTYPE", appl->isAnyMain() ? "MAINAPPL" : "CALLEDAPPL");
          programSteps(name, nullptr);
        }
        if (_doPrepFlag || isLORN) {
          AString bindTemplate;
          findUserTemplate(name + ".LED", linkTemplateDir, linkTemplate, pathType_UserLinkEdit);
          findUserTemplate(name + ".BDC", bindTemplateDir, bindTemplate, pathType_UserBind);
          Scoped tproc("QYWTPROC", procedureName());
          const bool sql = appl->usesSQL();
          const bool onlineMainOnSql = taskSet.workDB() == workDB_SQL && (appl->appType == 0 || appl->appType == 4);
          const char* defaultBind = nullptr;
          const char* job = nullptr;
          if (bmp_) {
            defaultBind = sql ? "YRB2MBDA.TPL" : nullptr;
            job = sql ? "YRB2MPIB.TPL" : "YRB2MPIA.TPL";
          } else if (sql) {
            defaultBind = !onlineMainOnSql ? "YRB2MBDA.TPL" : isLORN ? "YRB2MBDE.TPL" : "YRB2MBDB.TPL";
            job = "YRB2MPIE.TPL";
          } else if (onlineMainOnSql) {
            defaultBind = isLORN ? "YRB2MBDF.TPL" : "YRB2MBDC.TPL";
            job = "YRB2MPID.TPL";
          } else {
            job = "YRB2MPIC.TPL";
          }
          if (defaultBind) processBindFile(name, bindTemplate.empty() ? AString(defaultBind) : bindTemplate);
          if (!isLORN) processTemplate(name, "QYWSRC", job, jcpStream);
          if (!linkTemplate.empty() && !isLORN) processTemplate(name, "", "YRB2MPRE.TPL", jcpStream);
          if (isLORN) processLinkFile(name, bmp_ ? "YRB2MLKC.TPL" : "YRB2MLKB.TPL");
        }
        if (_doExecFlag) {
          if (!runsAsBatchJob(appl->appType))
            assertFailed(unit(), __LINE__,
                         "(aAppl->appType() == appType_MainBatch) || (aAppl->appType() == appType_CalledBatch)");
          DDFile::collect(appl);
          if (bmp_) {
            const char* exec = appl->appType == appType_CalledBatch ? "YRB2MEBA.TPL"
                               : appl->usesSQL()                     ? "YRB2MEIA.TPL"
                                                                     : "YRB2MEIB.TPL";
            processTemplate(name, "QYWSRC", exec, jcxStream);
          }
        }
      });
  return isLORN ? closed : ABoolean(1);
}
