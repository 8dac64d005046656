#include "draw_wordsql.h"

#include "draw_common.h"

namespace testkit::randomapps {

namespace {

constexpr uint64_t kWordSqlSalt = 0x776F726473716Cull;

const std::string kOn(11, ' ');

std::string itemLine(const std::string& name, const char* type, int bytes, int occurs = 1) {
  std::string l = ":RECDITEM NAME=" + name + " LEVEL=03 USAGE=NONSHARED TYPE=" + type + "\n" + kOn +
                  "BYTES=" + std::to_string(bytes) + "\n";
  if (occurs > 1) l += kOn + "OCCURS=" + std::to_string(occurs) + "\n";
  return l;
}

std::string storageLine(const std::string& name, const char* type, int bytes) {
  return ":STORAGE NAME=" + name + "\n" + kOn + "STORTYPE=ITEM\n" + kOn + "USAGE=NONSHARED\n" + kOn + "TYPE=" + type +
         "\n" + kOn + "BYTES=" + std::to_string(bytes) + "\n";
}

std::string returning(const std::string& name, const char* type, int bytes, const std::string& body) {
  return ":FUNC NAME=" + name + " OPTION=EXECUTE\n:RETURN    TYPE=" + type + "\n" + kOn + "BYTES=" + pad(bytes, 5) +
         "      DECIMALS=00\n:BEFORE.\n" + body + ":EBEFORE.\n:EFUNC.\n";
}

}  // namespace

// What the block may show of the SQL words is what holds whatever database
// serves the run: the whole communication area only as the program's start
// leaves it; after a statement the sign of its code, the rows a statement
// that changes rows changed, and, after one that succeeded, the warnings
// (none: every item holds its column whole) and the message (blank). The
// code's value, the message of an error and the rest of the area are the
// database's own, so they reach the output only through a comparison with
// the area as it started, which a statement with a code other than zero
// always fails.
WordSqlDrawn drawWordSql(uint64_t seed, const WordSqlTable& lookup,
                         const std::function<std::string(const std::string&)>& name) {
  SplitMix rng(seed ^ kWordSqlSalt);
  WordSqlDrawn d;
  const std::string row = name("OBQROW"), id = name("OBQ-ID"), txt = name("OBQ-TXT");
  const std::string out = name("OBQOUT"), tag = name("OBQ-TAG"), cls = name("OBQ-C"), flag = name("OBQ-F");
  const std::string wn1 = name("OBQ-W"), wn6 = name("OBQ-X"), isl = name("OBQ-I"), sel = name("OBQ-K");
  const std::string num = name("OBQ-N"), nums = name("OBQ-A"), chars = name("OBQ-H"), texts = name("OBQ-R");
  const std::string area = name("OBQ-CA");
  const std::string day = name("OBQ-DAY"), dayl = name("OBQ-DAYL"), daylc = name("OBQ-DAYC"), dte = name("OBQ-DTE"),
                    dtel = name("OBQ-DTEL"), dtelc = name("OBQ-DTEC"), tim = name("OBQ-TIM"), dn = name("OBQ-DN"),
                    dc = name("OBQ-DC");
  const std::string run = name("OBQ-RUN"), add = name("OBQ-ADD"), ins = name("OBQ-IN"), inq = name("OBQ-INQ"),
                    del = name("OBQ-DEL"), rsn = name("OBQ-RSN"), rsc = name("OBQ-RSC"), rca = name("OBQ-RCA"),
                    rdn = name("OBQ-RDN"), rdc = name("OBQ-RDC"), ty = name("OBQ-TY"), tn = name("OBQ-TN");
  const std::string local = name("OBQ-L"), localText = name("OBQ-LT"), kept = name("OBQ-LCA");
  const std::string t1 = name("OBQ-T1"), t2 = name("OBQ-T2"), t3 = name("OBQ-T3");
  const std::string &table = lookup.name, &code = lookup.code, &meaning = lookup.text;
  // The runs draw each input file from its place among the files by name:
  // this one sorts after every other, so that their inputs stay as they were.
  d.file = name("SQWFO");
  d.processes = {run, add, ins, inq, del, rsn, rsc, rca, rdn, rdc, ty, tn};
  d.first = run + "();";

  // Keys the rows loaded never hold (they hold 1 to 12), and one of theirs
  // from which on every row is deleted.
  const int added = rng.range(40, 60), again = rng.range(61, 80), from = rng.range(1, 12);
  const int textBytes = rng.range(4, 10);
  const std::string text = std::string("ADDEDROWXY").substr(0, static_cast<size_t>(textBytes));

  // The row, of a table whose name sorts after the other runs' tables, so
  // that their rows are drawn as before.
  d.parts += ":RECORD NAME=" + row + " ORG=SQLROW\n:SQLTABLE TABLEID='SQWTAB'\n";
  d.parts += ":RECDITEM NAME=" + id + " USAGE=NONSHARED TYPE=BIN BYTES=4\n" + kOn + "COLNAME='SQW_ID' KEY=Y\n";
  d.parts += ":RECDITEM NAME=" + txt + " USAGE=NONSHARED TYPE=CHA BYTES=" + std::to_string(textBytes) + "\n" + kOn +
             "COLNAME='SQW_TXT' DATACODE=453\n:ERECORD.\n";
  d.parts += ":RECORD NAME=" + out + " ORG=SERIAL FILENAME=" + d.file + "\n" + itemLine(tag, "CHA", 3) +
             itemLine(cls, "CHA", 1) + itemLine(flag, "CHA", 1) + itemLine(wn1, "CHA", 1) + itemLine(wn6, "CHA", 1) +
             itemLine(isl, "NUM", 1) + itemLine(sel, "BIN", 4) + itemLine(num, "BIN", 4) + itemLine(nums, "BIN", 4, 3) +
             itemLine(chars, "CHA", 1, 3) + itemLine(texts, "CHA", 4, 2) + itemLine(area, "HEX", 136, 2) +
             itemLine(day, "NUM", 5) + itemLine(dayl, "NUM", 7) + itemLine(daylc, "CHA", 8) + itemLine(dte, "NUM", 6) +
             itemLine(dtel, "NUM", 8) + itemLine(dtelc, "CHA", 10) + itemLine(tim, "CHA", 8) +
             itemLine(dn, "NUM", 8, 2) + itemLine(dc, "CHA", 10, 2) + itemLine(t1, "CHA", 4) + itemLine(t2, "CHA", 4) +
             itemLine(t3, "CHA", 4) + ":ERECORD.\n";
  d.parts += ":FUNC NAME=" + add + " OPTION=ADD OBJECT=" + out + "\n:EFUNC.\n";
  d.parts += ":FUNC NAME=" + ins + " OPTION=ADD OBJECT=" + row + " ERRRTN=QYWRTN\n:EFUNC.\n";
  d.parts += ":FUNC NAME=" + inq + " OPTION=INQUIRY OBJECT=" + row + " ERRRTN=QYWRTN\n" + kOn +
             "SINGROW=Y\n:SQL CLAUSE=WHERE.\nWHERE SQW_ID = :" + id + "\n:ESQL.\n:EFUNC.\n";
  d.parts += ":FUNC NAME=" + del + " OPTION=SQLEXEC OBJECT=" + row + " ERRRTN=QYWRTN\n" +
             ":SQL CLAUSE=SQLEXEC.\nDELETE FROM SQWTAB WHERE SQW_ID >= :" + id + "\n:ESQL.\n:EFUNC.\n";
  // Each word handed back by QYWRTN, chosen by the selector item.
  auto chosen = [&](const std::vector<std::string>& words) {
    std::string body;
    for (size_t k = 0; k + 1 < words.size(); ++k)
      body += "IF " + sel + " = " + std::to_string(k + 1) + ";\n  QYWRTN(" + words[k] + ");\nEND;\n";
    return body + "QYWRTN(" + words.back() + ");\n";
  };
  d.parts += returning(rsn, "BIN", 4, chosen({"QYWSQCOD", "QYWSQRD3", "QYWSQISL"}));
  d.parts += returning(rsc, "CHA", 70, chosen({"QYWSQRRM", "QYWSQWN1", "QYWSQWN6"}));
  d.parts += returning(rca, "HEX", 136, chosen({"QYWSQLCA"}));
  d.parts += returning(rdn, "NUM", 8, chosen({"QYWDAY", "QYWDAYL", "QYWDTE", "QYWDTEL"}));
  d.parts += returning(rdc, "CHA", 10, chosen({"QYWDAYLC", "QYWDTELC", "QYWTIM"}));
  // The outcome of a TEST, a digit each after those before.
  for (const auto& [process, digit] : {std::pair{ty, "1"}, std::pair{tn, "2"}})
    d.parts += ":FUNC NAME=" + process + " OPTION=EXECUTE\n:BEFORE.\n" + num + " = " + num + " * 10 + " + digit +
               ";\n:EBEFORE.\n:EFUNC.\n";

  std::vector<std::string> s;
  auto record = [&](const std::string& t) {
    s.push_back("SET " + out + " EMPTY;");
    s.push_back(tag + " = '" + t + "';");
  };
  auto write = [&]() { s.push_back(add + "();"); };
  auto flagIf = [&](const std::string& item, const std::string& condition, char yes, char no) {
    s.push_back(item + " = '" + std::string(1, no) + "';");
    s.push_back("IF " + condition + ";");
    s.push_back("  " + item + " = '" + std::string(1, yes) + "';");
    s.push_back("END;");
  };
  // The state an SQL statement left: the code's sign, the area against its
  // start, and what else holds for the statement (`settled`: it succeeded;
  // `rows`: it changes rows).
  auto state = [&](const std::string& t, bool settled, bool rows) {
    record(t);
    s.push_back(cls + " = 'Z';");
    s.push_back("IF QYWSQCOD < 0;");
    s.push_back("  " + cls + " = 'N';");
    s.push_back("END;");
    s.push_back("IF QYWSQCOD > 0;");
    s.push_back("  " + cls + " = 'P';");
    s.push_back("END;");
    flagIf(flag, "QYWSQLCA = " + kept, 'E', 'D');
    if (settled) {
      s.push_back("MOVE QYWSQWN1 TO " + wn1 + ";");
      s.push_back("MOVE QYWSQWN6 TO " + wn6 + ";");
      s.push_back("MOVEA QYWSQRRM TO " + texts + " FOR 2;");
    }
    if (rows) s.push_back("MOVE QYWSQRD3 TO " + num + ";");
    write();
  };
  auto tests = [&]() {
    s.push_back(num + " = 0;");
    for (const char* w : {"QYWSQRRM", "QYWSQWN1", "QYWSQWN6"})
      s.push_back(std::string("TEST ") + w + " BLANK " + ty + " " + tn + ";");
  };

  // As the program's start leaves the area.
  s.push_back("MOVE QYWSQLCA TO " + kept + ";");
  state("B1", true, true);
  record("B2");
  s.push_back("MOVEA QYWSQLCA TO " + area + " FOR 1;");
  s.push_back("MOVEA QYWSQWN1 TO " + chars + " FOR 2;");
  s.push_back(kept + " = " + rca + "();");
  s.push_back("MOVE " + kept + " TO " + area + "[2];");
  write();
  record("B3");
  s.push_back("MOVEA QYWSQWN6 TO " + chars + ";");
  flagIf(wn1, "QYWSQWN1 IS BLANK", 'B', 'F');
  flagIf(wn6, "QYWSQRRM IS BLANK", 'B', 'F');
  tests();
  write();

  // Looked up in the application's table, whose codes are capital letters:
  // a number meets them by its digits, the flags at the start are low
  // values, so none is found.
  if (!table.empty()) {
    record("F1");
    s.push_back(num + " = 0;");
    s.push_back("FIND QYWSQCOD " + table + "." + code + " " + ty + " " + tn + ";");
    s.push_back("FIND QYWSQRD3 " + table + " " + ty + ", " + tn + ";");
    for (const char* w : {"QYWSQRRM", "QYWSQWN1", "QYWSQWN6"})
      s.push_back(std::string("FIND ") + w + " " + table + " " + ty + " " + tn + ";");
    s.push_back("RETR QYWSQCOD " + table + "." + code + " " + t1 + " " + meaning + ";");
    s.push_back("RETR QYWSQRD3 " + table + " " + t2 + ";");
    s.push_back("RETR QYWSQWN1 " + table + " " + t3 + ";");
    write();
    record("F2");
    s.push_back(t1 + " = 'NONE';");
    s.push_back(t2 + " = 'NONE';");
    s.push_back(t3 + " = 'NONE';");
    s.push_back("RETR QYWSQWN6 " + table + " " + t1 + ";");
    s.push_back("RETR QYWSQRRM " + table + "." + code + " " + t2 + ";");
    s.push_back("RETR QYWSQISL " + table + " " + t3 + ";");
    s.push_back(num + " = 0;");
    s.push_back("FIND QYWSQISL " + table + " " + ty + " " + tn + ";");
    write();
  }

  // The flag word: stored into, computed with, a count.
  record("I1");
  s.push_back("MOVE QYWSQISL TO " + isl + ";");
  s.push_back("QYWSQISL = 1;");
  s.push_back(num + " = QYWSQISL + 6;");
  s.push_back("MOVEA QYWSQISL TO " + nums + " FOR 2;");
  write();
  record("I2");
  s.push_back(num + " = 9;");
  s.push_back("MOVEA " + num + " TO " + nums + " FOR QYWSQISL;");
  flagIf(flag, "QYWSQISL = 1", 'Y', 'N');
  s.push_back(sel + " = 3;");
  s.push_back(sel + " = " + rsn + "();");
  if (!table.empty()) {
    s.push_back("RETR QYWSQISL " + table + " " + t1 + ";");
    s.push_back(num + " = 0;");
    s.push_back("FIND QYWSQISL " + table + "." + code + " " + ty + " " + tn + ";");
  }
  s.push_back("QYWSQISL = 0;");
  s.push_back(isl + " = QYWSQISL;");
  write();

  // The date and time words of the run's clock.
  record("D1");
  for (const auto& [word, item] : std::vector<std::pair<std::string, std::string>>{
           {"QYWDAY", day}, {"QYWDAYL", dayl}, {"QYWDAYLC", daylc}, {"QYWDTE", dte}, {"QYWDTEL", dtel},
           {"QYWDTELC", dtelc}, {"QYWTIM", tim}})
    s.push_back("MOVE " + word + " TO " + item + ";");
  write();
  record("D2");
  int k = 0;
  for (const std::string& item : {day, dayl, dte, dtel}) {
    s.push_back(sel + " = " + std::to_string(++k) + ";");
    s.push_back(item + " = " + rdn + "();");
  }
  k = 0;
  for (const std::string& item : {daylc, dtelc, tim}) {
    s.push_back(sel + " = " + std::to_string(++k) + ";");
    s.push_back(item + " = " + rdc + "();");
  }
  write();
  record("D3");
  s.push_back("MOVEA QYWDAY TO " + dn + ";");
  s.push_back("MOVEA QYWDAYLC TO " + dc + ";");
  write();
  record("D4");
  s.push_back("MOVEA QYWDAYL TO " + dn + " FOR 1;");
  s.push_back("MOVEA QYWDTELC TO " + dc + " FOR 2;");
  write();
  record("D5");
  s.push_back("MOVEA QYWDTE TO " + dn + ";");
  s.push_back("MOVEA QYWTIM TO " + dc + " FOR 1;");
  s.push_back("MOVEA QYWDTEL TO " + dn + " FOR 1;");
  write();

  // A row added: one row changed, no warning, no message.
  s.push_back(id + " = " + std::to_string(added) + ";");
  s.push_back(txt + " = '" + text + "';");
  s.push_back(ins + "();");
  state("A1", true, true);
  record("A2");
  s.push_back(local + " = QYWSQCOD * 2 - 1;");
  flagIf(cls, local + " < 0", 'N', 'P');
  s.push_back("MOVEA QYWSQCOD TO " + nums + " FOR 3;");
  s.push_back("MOVE QYWSQCOD TO " + isl + ";");
  s.push_back("MOVEA QYWSQRD3 TO " + nums + " FOR 2;");
  s.push_back(num + " = QYWSQRD3 + 100;");
  s.push_back("MOVEA " + num + " TO " + nums + " FOR QYWSQRD3;");
  s.push_back("MOVEA " + num + " TO " + nums + " FOR QYWSQCOD;");
  flagIf(flag, "QYWSQRD3 = 1", 'Y', 'N');
  s.push_back(sel + " = 2;");
  s.push_back(num + " = " + rsn + "();");
  s.push_back(sel + " = 1;");
  s.push_back(sel + " = " + rsn + "();");
  write();
  record("A3");
  s.push_back("MOVE QYWSQRRM TO " + localText + ";");
  s.push_back("MOVEA " + localText + " TO " + texts + " FOR 1;");
  flagIf(wn1, "QYWSQWN1 IS BLANK", 'B', 'F');
  flagIf(wn6, "QYWSQWN6 IS BLANK", 'B', 'F');
  flagIf(flag, "QYWSQRRM = QYWSQWN6 AND QYWSQWN1 = ' '", 'Y', 'N');
  s.push_back("MOVEA QYWSQWN1 TO " + chars + " FOR 1;");
  s.push_back(sel + " = 1;");
  s.push_back(localText + " = " + rsc + "();");
  s.push_back("MOVEA " + localText + " TO " + texts + ";");
  s.push_back(sel + " = 2;");
  s.push_back(localText + " = " + rsc + "();");
  s.push_back("MOVE " + localText + " TO " + wn1 + ";");
  s.push_back(sel + " = 3;");
  s.push_back(localText + " = " + rsc + "();");
  s.push_back("MOVE " + localText + " TO " + wn6 + ";");
  s.push_back(cls + " = 'N';");
  s.push_back("IF " + localText + " IS BLANK;");
  s.push_back("  " + cls + " = 'B';");
  s.push_back("END;");
  tests();
  write();
  // The same row again: a duplicate, an error.
  s.push_back(ins + "();");
  state("A4", false, false);
  // Found, and not found.
  s.push_back(inq + "();");
  state("Q1", true, false);
  s.push_back(id + " = 99;");
  s.push_back(inq + "();");
  state("Q2", false, false);
  // The rows from a key on deleted: the added one among them.
  s.push_back(id + " = " + std::to_string(from) + ";");
  s.push_back(del + "();");
  state("X1", true, true);
  // Committed, then a row added and rolled back: it is not there.
  s.push_back("QYWCOMIT();");
  s.push_back(id + " = " + std::to_string(again) + ";");
  s.push_back(ins + "();");
  state("C1", true, true);
  s.push_back("QYWROLLB();");
  s.push_back(inq + "();");
  state("C2", false, false);

  d.parts += ":FUNC NAME=" + run + " OPTION=EXECUTE\n" + storageLine(local, "BIN", 4) +
             storageLine(localText, "CHA", 70) + storageLine(kept, "HEX", 136) + ":BEFORE.\n";
  for (const std::string& line : s) d.parts += line + "\n";
  d.parts += ":EBEFORE.\n:EFUNC.\n";
  return d;
}

}  // namespace testkit::randomapps
