#include "draw_sqlruns.h"

#include "draw_common.h"

namespace testkit::randomapps {

namespace {

constexpr uint64_t kSqlRunsSalt = 0x73716C72756E73ull;
// The failures' own draws, apart, so that the rest of a seed's rows and
// statements stay as they were.
constexpr uint64_t kSqlFailuresSalt = 0x73716C6661696Cull;

const std::string kOn(11, ' ');

struct Column {
  std::string item, column, type;
  int bytes = 0, decimals = 0;
  bool key = false, readOnly = false;
};

std::string recordText(const std::string& name, const std::vector<std::pair<std::string, std::string>>& tables,
                       const std::string& join, const std::vector<Column>& columns) {
  std::string out = ":RECORD NAME=" + name + " ORG=SQLROW\n";
  for (const auto& [table, label] : tables)
    out += ":SQLTABLE TABLEID='" + table + "'" + (label.empty() ? "" : " LABEL='" + label + "'") + "\n";
  if (!join.empty()) out += ":JOINCON.\n" + join + "\n:EJOINCON.\n";
  for (const Column& c : columns) {
    out += ":RECDITEM NAME=" + c.item + " USAGE=NONSHARED TYPE=" + c.type + " BYTES=" + std::to_string(c.bytes);
    if (c.decimals) out += " DECIMALS=" + std::to_string(c.decimals);
    // Every column takes nulls: a character one by its data code, a
    // numeric one, which takes no data code, by its form.
    out += "\n" + kOn + "COLNAME='" + c.column + "'" + (c.type == "CHA" ? " DATACODE=453" : "") +
           (c.key ? " KEY=Y" : "") + (c.readOnly ? " READONLY=Y" : "") + "\n";
  }
  return out + ":ERECORD.\n";
}

struct Process {
  std::string name, option, object, more;
  std::vector<std::pair<std::string, std::string>> sql;  // clause, text
};

std::string processText(const Process& p) {
  std::string out = ":FUNC NAME=" + p.name + " OPTION=" + p.option + " OBJECT=" + p.object + " ERRRTN=QYWRTN\n";
  if (!p.more.empty()) out += kOn + p.more + "\n";
  for (const auto& [clause, text] : p.sql) out += ":SQL CLAUSE=" + clause + ".\n" + text + "\n:ESQL.\n";
  return out + ":EFUNC.\n";
}

std::string join(const std::vector<std::string>& v, const std::string& mark = "") {
  std::string out;
  for (const std::string& s : v) out += (out.empty() ? "" : ", ") + mark + s;
  return out;
}

}  // namespace

SqlRunsDrawn drawSqlRuns(uint64_t seed, const std::function<std::string(const std::string&)>& name) {
  SplitMix rng(seed ^ kSqlRunsSalt);
  SqlRunsDrawn d;
  const std::string a = name("QSAROW"), b = name("QSBROW"), j = name("QSJROW"), o = name("QSOOUT");
  d.outputFile = name("QSOFO");
  const std::string aId = name("QSA-ID"), aName = name("QSA-NAME"), aNote = name("QSA-NOTE"), aAmt = name("QSA-AMT");
  const std::string bId = name("QSB-ID"), bRef = name("QSB-REF"), bCity = name("QSB-CITY");
  const std::string jId = name("QSJ-ID"), jName = name("QSJ-NAME"), jCity = name("QSJ-CITY");
  const int nameBytes = rng.range(4, 10), noteBytes = rng.range(2, 8), cityBytes = rng.range(3, 8);
  const int amtBytes = rng.range(3, 6), amtDecimals = rng.range(0, 2);
  const std::vector<Column> aColumns = {{aId, "QSA_ID", "BIN", 4, 0, true, false},
                                        {aName, "QSA_NAME", "CHA", nameBytes, 0, false, false},
                                        {aNote, "QSA_NOTE", "CHA", noteBytes, 0, false, false},
                                        {aAmt, "QSA_AMT", "PACK", amtBytes, amtDecimals, false, false}};
  const std::vector<Column> bColumns = {{bId, "QSB_ID", "BIN", 4, 0, true, false},
                                        {bRef, "QSB_REF", "BIN", 4, 0, false, false},
                                        {bCity, "QSB_CITY", "CHA", cityBytes, 0, false, false}};
  const std::vector<Column> jColumns = {{jId, "QA.QSA_ID", "BIN", 4, 0, false, true},
                                        {jName, "QA.QSA_NAME", "CHA", nameBytes, 0, false, true},
                                        {jCity, "QB.QSB_CITY", "CHA", cityBytes, 0, false, true}};
  d.parts += recordText(a, {{"QSATAB", ""}}, "", aColumns);
  d.parts += recordText(b, {{"QSBTAB", ""}}, "", bColumns);
  d.parts += recordText(j, {{"QSATAB", "QA"}, {"QSBTAB", "QB"}}, "QA.QSA_ID = QB.QSB_REF", jColumns);
  // The record the observations are written in.
  const std::string oTag = name("QSO-TAG"), oSt = name("QSO-ST"), oNul = name("QSO-NUL"), oId = name("QSO-ID"),
                    oName = name("QSO-NAME"), oNote = name("QSO-NOTE"), oAmt = name("QSO-AMT"), oCity = name("QSO-CITY");
  d.parts += ":RECORD NAME=" + o + " ORG=SERIAL FILENAME=" + d.outputFile + "\n";
  auto item = [&](const std::string& n, const std::string& type, int bytes, int decimals) {
    d.parts += recordItemLines(n, type, bytes, decimals);
  };
  item(oTag, "CHA", 3, 0);
  item(oSt, "CHA", 1, 0);
  item(oNul, "CHA", 1, 0);
  item(oId, "BIN", 4, 0);
  item(oName, "CHA", nameBytes, 0);
  item(oNote, "CHA", noteBytes, 0);
  item(oAmt, "PACK", amtBytes, amtDecimals);
  item(oCity, "CHA", cityBytes, 0);
  // How the last statement's SQLCODE read: 'Z' zero, 'P' 100, 'M' below zero.
  const std::string oCod = name("QSO-COD");
  item(oCod, "CHA", 1, 0);
  d.parts += ":ERECORD.\n";

  auto p = [&](const std::string& stem, const std::string& option, const std::string& object) {
    Process q;
    q.name = name(stem);
    q.option = option;
    q.object = object;
    return q;
  };
  const std::vector<std::string> allColumns = {"QSA_ID", "QSA_NAME", "QSA_NOTE", "QSA_AMT"};
  const std::vector<std::string> allItems = {aId, aName, aNote, aAmt};
  // A singleton inquiry of a key: its lists given or left to the row.
  Process inq = p("QS-INQ", "INQUIRY", a);
  inq.more = "SINGROW=Y";
  if (rng.yes()) inq.sql = {{"SELECT", join(allColumns)}, {"INTO", join(allItems, "@")}};
  inq.sql.push_back({"WHERE", "WHERE QSA_ID = :" + aId});
  // A set inquiry from a key up or down, in key order either way; now and
  // then of two columns only.
  static const char* const kRelations[] = {">=", ">", "<=", "<"};
  Process seti = p("QS-SETI", "SETINQ", a);
  if (rng.chance(35)) {
    const size_t other = static_cast<size_t>(rng.range(1, 3));
    seti.sql = {{"SELECT", "QSA_ID, " + allColumns[other]}, {"INTO", "@" + aId + ", @" + allItems[other]}};
  }
  seti.sql.push_back({"WHERE", std::string("WHERE QSA_ID ") + rng.pick(kRelations) + " :" + aId});
  seti.sql.push_back({"ORDERBY", std::string("ORDER BY QSA_ID") + (rng.yes() ? " DESC" : "")});
  Process scan = p("QS-SCAN", "SCAN", a);
  // Two update cursors that change other columns: the name through one,
  // the amount through the other, the note now and then through either.
  std::vector<std::string> nameList = {"QSA_NAME"}, amtList = {"QSA_AMT"};
  if (rng.chance(40)) (rng.yes() ? nameList : amtList).push_back("QSA_NOTE");
  const bool updateChangesName = rng.yes();
  Process upd = p("QS-UPD", "UPDATE", a);
  upd.sql = {{"WHERE", "WHERE QSA_ID = :" + aId}, {"FORUPDATEOF", join(updateChangesName ? nameList : amtList)}};
  Process setu = p("QS-SETU", "SETUPD", a);
  setu.sql = {{"WHERE", std::string("WHERE QSA_ID ") + (rng.yes() ? ">=" : ">") + " :" + aId},
              {"FORUPDATEOF", join(updateChangesName ? amtList : nameList)}};
  // One REPLACE and one DELETE for both cursors: each changes what the
  // cursor open was declared to change.
  Process rep = p("QS-REP", "REPLACE", a);
  Process del = p("QS-DEL", "DELETE", a);
  Process add = p("QS-ADD", "ADD", a);
  if (rng.yes())
    add.sql = {{"INSERTCOLNAME", "(" + join(allColumns) + ")"}, {"VALUES", "(" + join(allItems, ":") + ")"}};
  Process exec = p("QS-EXEC", "SQLEXEC", a);
  exec.sql = {{"SQLEXEC", rng.chance(60) ? "UPDATE QSATAB SET QSA_AMT = QSA_AMT + 2 WHERE QSA_ID = :" + aId
                                         : "DELETE FROM QSATAB WHERE QSA_ID = :" + aId}};
  Process badd = p("QS-BADD", "ADD", b);
  // The joined row: every pairing its condition names, from a key up, and
  // one key's pairings as a singleton (more than one is an error).
  Process jset = p("QS-JSET", "SETINQ", j);
  if (rng.yes()) jset.sql.push_back({"WHERE", "WHERE QA.QSA_ID >= :" + aId});
  jset.sql.push_back({"ORDERBY", "ORDER BY QA.QSA_ID, QB.QSB_ID"});
  Process jscan = p("QS-JSCN", "SCAN", j);
  Process jinq = p("QS-JINQ", "INQUIRY", j);
  jinq.more = "SINGROW=Y";
  jinq.sql = {{"WHERE", "WHERE QA.QSA_ID = :" + aId}};
  Process out = p("QS-OADD", "ADD", o);
  out.sql.clear();
  for (const Process* q : {&inq, &seti, &scan, &upd, &setu, &rep, &del, &add, &exec, &badd, &jset, &jscan, &jinq}) {
    d.parts += processText(*q);
    d.processes.push_back(q->name);
  }
  // A singleton inquiry of every row from a key up: more than one row is
  // an error of its own.
  Process inqm = p("QS-INQM", "INQUIRY", a);
  inqm.more = "SINGROW=Y";
  inqm.sql = {{"WHERE", "WHERE QSA_ID >= :" + aId}};
  d.parts += processText(inqm);
  d.processes.push_back(inqm.name);
  // A CLOSE of the row's cursors.
  Process close = p("QS-CLOS", "CLOSE", a);
  d.parts += processText(close);
  d.processes.push_back(close.name);
  d.parts += ":FUNC NAME=" + out.name + " OPTION=ADD OBJECT=" + o + "\n:EFUNC.\n";
  d.processes.push_back(out.name);

  // The statements.
  std::vector<std::string>& s = d.first;
  auto state = [&](const std::string& tag, const std::string& record) {
    s.push_back("SET " + o + " EMPTY;");
    s.push_back(oTag + " = '" + tag + "';");
    s.push_back(oSt + " = 'Y';");
    for (const auto& [word, letter] : std::vector<std::pair<std::string, std::string>>{
             {"HRD", "H"}, {"DUP", "D"}, {"NRF", "N"}, {"EOF", "F"}}) {
      s.push_back("IF " + record + " IS " + word + ";");
      s.push_back("  " + oSt + " = '" + letter + "';");
      s.push_back("END;");
    }
  };
  auto observeA = [&](const std::string& tag) {
    state(tag, a);
    s.push_back("IF " + a + " NOT ERR;");
    s.push_back("  " + oId + " = " + aId + ";");
    s.push_back("  " + oName + " = " + aName + ";");
    s.push_back("  " + oNote + " = " + aNote + ";");
    s.push_back("  " + oAmt + " = " + aAmt + ";");
    s.push_back("  " + oNul + " = 'V';");
    s.push_back("  IF " + aNote + " IS NULL;");
    s.push_back("    " + oNul + " = 'N';");
    s.push_back("  END;");
    s.push_back("END;");
    s.push_back(out.name + "();");
  };
  auto observeJ = [&](const std::string& tag) {
    state(tag, j);
    s.push_back("IF " + j + " NOT ERR;");
    s.push_back("  " + oId + " = " + jId + ";");
    s.push_back("  " + oName + " = " + jName + ";");
    s.push_back("  " + oCity + " = " + jCity + ";");
    s.push_back("END;");
    s.push_back(out.name + "();");
  };
  auto key = [&]() { return std::to_string(rng.range(1, 12)); };
  const std::string added = std::to_string(rng.range(40, 60));
  auto literal = [&](int bytes, const std::string& text) { return "'" + text.substr(0, static_cast<size_t>(bytes)) + "'"; };
  const std::string change = updateChangesName ? aName + " = " + literal(nameBytes, "CHGD") + ";"
                                               : aAmt + " = " + aAmt + " + 1;";
  const std::string setChange = updateChangesName ? aAmt + " = " + aAmt + " + 1;"
                                                  : aName + " = " + literal(nameBytes, "SETC") + ";";
  s.push_back(aId + " = " + key() + ";");
  s.push_back(inq.name + "();");
  observeA("IQ1");
  s.push_back(aId + " = 99;");
  s.push_back(inq.name + "();");
  observeA("IQ2");
  s.push_back(aId + " = " + added + ";");
  s.push_back(aName + " = " + literal(nameBytes, "ADDED") + ";");
  s.push_back(aNote + " = " + literal(noteBytes, "NOTE") + ";");
  s.push_back(aAmt + " = -" + std::to_string(rng.range(0, 99)) + (amtDecimals ? ".75" : "") + ";");
  s.push_back(add.name + "();");
  state("AD1", a);
  s.push_back(out.name + "();");
  s.push_back(add.name + "();");
  state("AD2", a);
  s.push_back(out.name + "();");
  s.push_back(bId + " = " + added + ";");
  s.push_back(bRef + " = " + (rng.yes() ? added : key()) + ";");
  s.push_back(bCity + " = " + literal(cityBytes, "NEWCITY") + ";");
  s.push_back(badd.name + "();");
  state("BA1", b);
  s.push_back(out.name + "();");
  s.push_back(aId + " = " + key() + ";");
  s.push_back(seti.name + "();");
  s.push_back(scan.name + "();");
  s.push_back("WHILE " + a + " NOT ERR;");
  observeA("SI");
  s.push_back(scan.name + "();");
  s.push_back("END;");
  state("SIE", a);
  s.push_back(out.name + "();");
  s.push_back(aId + " = " + key() + ";");
  s.push_back(upd.name + "();");
  observeA("UP1");
  s.push_back("IF " + a + " NOT ERR;");
  s.push_back("  " + change);
  s.push_back("  " + rep.name + "();");
  s.push_back("END;");
  state("UP2", a);
  s.push_back(out.name + "();");
  // Each row of the set from a key up changed, one of them deleted; what
  // the loop writes does not depend on the order the cursor reads in.
  const std::string gone = key();
  s.push_back(aId + " = " + key() + ";");
  s.push_back(setu.name + "();");
  s.push_back(scan.name + "();");
  s.push_back("WHILE " + a + " NOT ERR;");
  s.push_back("  IF " + aId + " = " + gone + ";");
  s.push_back("    " + del.name + "();");
  s.push_back("  END;");
  s.push_back("  IF " + aId + " < " + gone + " OR " + aId + " > " + gone + ";");
  s.push_back("    " + setChange);
  s.push_back("    " + rep.name + "();");
  s.push_back("  END;");
  s.push_back("  " + scan.name + "();");
  s.push_back("END;");
  state("SUE", a);
  s.push_back(out.name + "();");
  s.push_back(aId + " = " + key() + ";");
  s.push_back(upd.name + "();");
  s.push_back("IF " + a + " NOT ERR;");
  s.push_back("  " + del.name + "();");
  s.push_back("END;");
  state("UD", a);
  s.push_back(out.name + "();");
  s.push_back(aId + " = " + key() + ";");
  s.push_back(exec.name + "();");
  state("EX", a);
  s.push_back(out.name + "();");
  s.push_back(aId + " = " + std::to_string(rng.range(0, 6)) + ";");
  s.push_back(jset.name + "();");
  s.push_back(jscan.name + "();");
  s.push_back("WHILE " + j + " NOT ERR;");
  observeJ("JS");
  s.push_back(jscan.name + "();");
  s.push_back("END;");
  s.push_back(aId + " = " + key() + ";");
  s.push_back(jinq.name + "();");
  observeJ("JI");

  // Each option failing in each way it can, and the program going on
  // through its error routine: what the status words, the SQLCODE and the
  // row's items hold after the failure, then after the next statement of
  // the row that succeeds, so that a status or an item kept from before
  // shows. The items are written whatever the status says.
  SplitMix more(seed ^ kSqlFailuresSalt);
  auto observeAll = [&](const std::string& tag) {
    state(tag, a);
    s.push_back(oCod + " = 'Z';");
    s.push_back("IF QYWSQCOD = 100;");
    s.push_back("  " + oCod + " = 'P';");
    s.push_back("END;");
    s.push_back("IF QYWSQCOD < 0;");
    s.push_back("  " + oCod + " = 'M';");
    s.push_back("END;");
    s.push_back(oId + " = " + aId + ";");
    s.push_back(oName + " = " + aName + ";");
    s.push_back(oNote + " = " + aNote + ";");
    s.push_back(oAmt + " = " + aAmt + ";");
    s.push_back(oNul + " = 'V';");
    s.push_back("IF " + aNote + " IS NULL;");
    s.push_back("  " + oNul + " = 'N';");
    s.push_back("END;");
    s.push_back(out.name + "();");
  };
  // No row has this key; the added row's key and the one after it are
  // the highest the table holds.
  const std::string missing = std::to_string(more.range(13, 30));
  const std::string next = std::to_string(std::stoi(added) + 1);
  // A singleton inquiry finding no row: the items keep what they held.
  s.push_back(aId + " = " + missing + ";");
  s.push_back(aName + " = " + literal(nameBytes, "KEPT") + ";");
  s.push_back(inq.name + "();");
  observeAll("FN1");
  s.push_back(aId + " = " + added + ";");
  s.push_back(inq.name + "();");
  observeAll("FN2");
  // One finding several rows, then one.
  s.push_back(aId + " = " + std::to_string(more.range(0, 3)) + ";");
  s.push_back(inqm.name + "();");
  observeAll("FM1");
  s.push_back(aId + " = " + added + ";");
  s.push_back(inqm.name + "();");
  observeAll("FM2");
  // An ADD of a key taken, then of a new one.
  s.push_back(add.name + "();");
  observeAll("FD1");
  s.push_back(aId + " = " + next + ";");
  s.push_back(aAmt + " = " + std::to_string(more.range(0, 9)) + ";");
  s.push_back(add.name + "();");
  observeAll("FD2");
  // An UPDATE finding no row, then one and its REPLACE.
  s.push_back(aId + " = " + missing + ";");
  s.push_back(upd.name + "();");
  observeAll("FU1");
  s.push_back(aId + " = " + next + ";");
  s.push_back(upd.name + "();");
  observeAll("FU2");
  s.push_back("IF " + a + " NOT ERR;");
  s.push_back("  " + change);
  s.push_back("  " + rep.name + "();");
  s.push_back("END;");
  observeAll("FU3");
  // A statement of the program's own that changes no row; then an update
  // cursor of one row (the highest key): a REPLACE before its first fetch
  // and a DELETE and a REPLACE after the row was deleted have no current
  // row.
  // Between them the fetch, and a REPLACE and a DELETE that each follow a
  // refused ADD, which leaves the cursor where it was.
  s.push_back(aId + " = " + missing + ";");
  s.push_back(exec.name + "();");
  observeAll("FX1");
  const bool above = setu.sql.front().second.find(">=") == std::string::npos;
  s.push_back(aId + " = " + (above ? added : next) + ";");
  s.push_back(setu.name + "();");
  observeAll("FR0");
  s.push_back(rep.name + "();");
  observeAll("FR1");
  s.push_back(scan.name + "();");
  observeAll("FR2");
  s.push_back(add.name + "();");
  observeAll("FR3");
  s.push_back(setChange);
  s.push_back(rep.name + "();");
  observeAll("FR4");
  s.push_back(add.name + "();");
  s.push_back(del.name + "();");
  observeAll("FR5");
  s.push_back(del.name + "();");
  observeAll("FR6");
  s.push_back(rep.name + "();");
  observeAll("FR7");
  s.push_back(scan.name + "();");
  observeAll("FR8");
  // A CLOSE with no cursor open runs no statement: its status is reset as
  // before every option, the SQLCODE is the statement's before. One with a
  // cursor open takes the close's own.
  s.push_back(close.name + "();");
  observeAll("FC1");
  s.push_back(aId + " = " + added + ";");
  s.push_back(exec.name + "();");
  observeAll("FX2");
  s.push_back(seti.name + "();");
  s.push_back(aId + " = " + missing + ";");
  s.push_back(exec.name + "();");
  observeAll("FX3");
  s.push_back(close.name + "();");
  observeAll("FC2");
  return d;
}

}  // namespace testkit::randomapps
