#include "draw_filefail.h"

#include "draw_common.h"

namespace testkit::randomapps {

namespace {

// What each step of a block shows, written to the block's own serial file:
// a tag, the key item (an indexed key, a relative record number), the data
// the record holds, and one character per status word (its letter when IS
// holds, "-" when not) and for NOT ERR. `observer` makes the process that
// writes a line for one file; `request` performs a process, then the
// observer.
struct ObservedSteps {
  FilesDrawn& d;
  FilePartsWriter& writer;
  const std::function<std::string(const std::string&)>& name;
  std::vector<std::string>& s;
  std::string tag, outKey, outNo, outData, notErr, write, observers;
  std::vector<std::string> is;
  int step = 0;
  static constexpr const char* kWords[] = {"EOF", "NRF", "DUP", "UNQ", "HRD", "ERR"};

  ObservedSteps(FilesDrawn& drawn, FilePartsWriter& w, const std::function<std::string(const std::string&)>& n,
                int keyBytes, const std::string& prefix)
      : d(drawn), writer(w), name(n), s(drawn.statements) {
    const std::string out = name(prefix + "OUT"), outFile = name(prefix + "FO");
    d.parts += ":RECORD NAME=" + out + " ORG=SERIAL FILENAME=" + outFile + "\n";
    tag = writer.item(out, "TAG", "CHA", 2);
    outKey = writer.item(out, "KEY", "CHA", keyBytes);
    outNo = writer.item(out, "NO", "NUM", 4);
    outData = writer.item(out, "D", "CHA", 6);
    for (const char* word : kWords) is.push_back(writer.item(out, word, "CHA", 1));
    notErr = writer.item(out, "NERR", "CHA", 1);
    d.parts += ":ERECORD.\n";
    d.files.push_back({outFile, 10});
    write = writer.process(prefix + "-OADD", "ADD", out);
  }

  // One process per file writes what a step left: the status tests of its
  // record see the status the file's last request set.
  std::string observer(const std::string& stem, const std::string& record, const std::string& key,
                       const std::string& number, const std::string& data) {
    const std::string n = name(stem);
    observers += ":FUNC NAME=" + n + " OPTION=EXECUTE\n:BEFORE.\n";
    observers += outKey + " = " + (key.empty() ? std::string("' '") : key) + ";\n";
    observers += outNo + " = " + (number.empty() ? std::string("0") : number) + ";\n";
    observers += outData + " = " + data + ";\n";
    for (size_t w = 0; w < is.size(); ++w)
      observers += is[w] + " = '-';\nIF " + record + " IS " + kWords[w] + ";\n  " + is[w] + " = '" +
                   std::string(kWords[w]).substr(0, 1) + "';\nEND;\n";
    observers += notErr + " = '-';\nIF " + record + " NOT ERR;\n  " + notErr + " = 'N';\nEND;\n";
    observers += write + "();\n:EBEFORE.\n:EFUNC.\n";
    d.processes.push_back(n);
    return n;
  }

  void request(const std::string& proc, const std::string& observe) {
    ++step;
    s.push_back(tag + " = '" + std::string(1, static_cast<char>('A' + step / 10)) + std::to_string(step % 10) + "';");
    s.push_back(proc + "();");
    s.push_back(observe + "();");
  }
};

}  // namespace

FilesDrawn drawFileFailures(uint64_t seed, const std::function<std::string(const std::string&)>& name, bool relative) {
  SplitMix rng(seed ^ 0x6661696C73ull);
  FilesDrawn d;
  std::string& parts = d.parts;
  std::vector<std::string>& s = d.statements;
  FilePartsWriter writer{d, name};

  const int keyBytes = rng.range(4, 8);
  ObservedSteps steps(d, writer, name, keyBytes, "OFL");
  auto observer = [&](const std::string& stem, const std::string& record, const std::string& key,
                      const std::string& number, const std::string& data) {
    return steps.observer(stem, record, key, number, data);
  };
  auto request = [&](const std::string& proc, const std::string& observe) { steps.request(proc, observe); };

  // An indexed file (kind 3). Its input may hold any key, so each failure
  // is made by the block itself: a key added twice is taken the second
  // time, a key the block deleted is not found, and a scan from the key of
  // Z's (above every key an input draws) meets the end, then reads past it.
  {
    const std::string stem = upperLetters(rng, keyBytes - 1);
    const std::string rec = name("OFLKREC"), file = name("OFLKF");
    const std::string key = name(rec + "-KEY");
    parts += ":RECORD NAME=" + rec + " ORG=INDEXED FILENAME=" + file + " KEY=" + key + "\n";
    parts += ":RECDITEM NAME=" + key + " LEVEL=03 USAGE=NONSHARED\n           TYPE=CHA BYTES=" +
             std::to_string(keyBytes) + "\n";
    const std::string data = writer.item(rec, "D", "CHA", 6);
    parts += ":ERECORD.\n";
    d.files.push_back({file, 3});
    const std::string add = writer.process("OFLK-ADD", "ADD", rec), inq = writer.process("OFLK-INQ", "INQUIRY", rec);
    const std::string upd = writer.process("OFLK-UPD", "UPDATE", rec), rep = writer.process("OFLK-REP", "REPLACE", rec);
    const std::string del = writer.process("OFLK-DEL", "DELETE", rec), scan = writer.process("OFLK-SCN", "SCAN", rec);
    const std::string close = writer.process("OFLK-CLS", "CLOSE", rec);
    const std::string back = writer.process("OFLK-SBK", "SCANBACK", rec);
    const std::string obs = observer("OFLK-OBS", rec, key, "", data);
    const std::string first = "'" + stem + (rng.yes() ? "B" : "C") + "'", second = "'" + stem + "M'";
    const std::string highest = "'" + std::string(static_cast<size_t>(keyBytes), 'Z') + "'";
    auto set = [&](const std::string& k, const std::string& v) {
      s.push_back(key + " = " + k + ";");
      if (!v.empty()) s.push_back(data + " = '" + v + "';");
    };
    set(first, upperLetters(rng, 6));
    request(add, obs);
    set(first, "AGAIN4");
    request(add, obs);  // taken
    set(second, upperLetters(rng, 6));
    request(add, obs);  // done after the refused one
    set(first, "");
    request(inq, obs);
    request(upd, obs);
    set(first, upperLetters(rng, 6));
    request(rep, obs);  // over the record read for update
    set(second, "");
    request(upd, obs);
    request(del, obs);  // the record read for update goes
    set(second, "");
    request(inq, obs);  // not found: the key asked for, the data of the last record read
    request(upd, obs);  // not found for update either
    set(first, "");
    request(inq, obs);  // found after the failures, showing the data replaced
    set(second, upperLetters(rng, 6));
    request(add, obs);  // the deleted key added again
    set(highest, upperLetters(rng, 6));
    request(add, obs);
    request(inq, obs);
    request(scan, obs);  // the end of the file
    request(scan, obs);  // past it
    request(close, obs);
    request(scan, obs);  // from the first record after the close
    request(back, obs);  // back before the first record: the end
  }

  // A relative file (kind 3): the numbers lie past those of the records an
  // input holds, and the last above every other, so that its scan meets the
  // end. After the close a scan reads the first record and returns its
  // number in the key item, which the block set to 0 before.
  if (relative) {
    const std::string rec = name("OFLRREC"), file = name("OFLRF");
    const std::string no = name(rec + "-NO");
    parts += ":RECORD NAME=" + rec + " ORG=RELATIVE FILENAME=" + file + " KEY=" + no + "\n";
    parts += ":RECDITEM NAME=" + no + " LEVEL=03 USAGE=NONSHARED\n           TYPE=BIN BYTES=4\n";
    const std::string data = writer.item(rec, "D", "CHA", 6);
    parts += ":ERECORD.\n";
    d.files.push_back({file, 3});
    const std::string add = writer.process("OFLR-ADD", "ADD", rec), inq = writer.process("OFLR-INQ", "INQUIRY", rec);
    const std::string upd = writer.process("OFLR-UPD", "UPDATE", rec), rep = writer.process("OFLR-REP", "REPLACE", rec);
    const std::string del = writer.process("OFLR-DEL", "DELETE", rec), scan = writer.process("OFLR-SCN", "SCAN", rec);
    const std::string close = writer.process("OFLR-CLS", "CLOSE", rec);
    const std::string obs = observer("OFLR-OBS", rec, "", no, data);
    const int first = rng.range(11, 14), second = rng.range(15, 19), highest = rng.range(20, 29);
    auto set = [&](int n, const std::string& v) {
      s.push_back(no + " = " + std::to_string(n) + ";");
      if (!v.empty()) s.push_back(data + " = '" + v + "';");
    };
    set(first, upperLetters(rng, 6));
    request(add, obs);
    set(first, "AGAIN5");
    request(add, obs);  // taken
    set(second, upperLetters(rng, 6));
    request(add, obs);
    set(first, "");
    request(inq, obs);
    request(upd, obs);
    set(first, upperLetters(rng, 6));
    request(rep, obs);
    set(second, "");
    request(upd, obs);
    request(del, obs);
    set(second, "");
    request(inq, obs);  // not found
    request(upd, obs);
    set(first, "");
    request(inq, obs);
    set(highest, upperLetters(rng, 6));
    request(add, obs);
    request(inq, obs);
    request(scan, obs);  // the end of the file
    request(scan, obs);  // past it
    request(close, obs);
    set(0, "");
    request(scan, obs);  // the first record, its number in the key item
    request(scan, obs);
  }

  // A serial file written, read past its end, closed and read again from
  // its first record.
  {
    const std::string rec = name("OFLSREC"), file = name("OFLSF");
    parts += ":RECORD NAME=" + rec + " ORG=SERIAL FILENAME=" + file + "\n";
    const std::string text = writer.item(rec, "T", "CHA", 6);
    parts += ":ERECORD.\n";
    d.files.push_back({file, 10});
    const std::string add = writer.process("OFLS-ADD", "ADD", rec), scan = writer.process("OFLS-SCN", "SCAN", rec);
    const std::string close = writer.process("OFLS-CLS", "CLOSE", rec);
    const std::string obs = observer("OFLS-OBS", rec, "", "", text);
    for (int i = 0; i < 2; ++i) {
      s.push_back(text + " = '" + upperLetters(rng, 6) + "';");
      request(add, obs);
    }
    for (int i = 0; i < 4; ++i) request(scan, obs);
    request(close, obs);
    request(scan, obs);
  }
  parts += steps.observers;
  return d;
}

FilesDrawn drawServiceFiles(uint64_t seed, const std::function<std::string(const std::string&)>& name, bool relative) {
  SplitMix rng(seed ^ 0x7376636673ull);
  FilesDrawn d;
  std::string& parts = d.parts;
  std::vector<std::string>& s = d.statements;
  FilePartsWriter writer{d, name};
  const int keyBytes = rng.range(4, 8);
  ObservedSteps steps(d, writer, name, keyBytes, "SVC");
  // The requests both keyed files take in the same order: an ADD, a second
  // ADD of its key (taken), an ADD of another key, the first read, updated
  // and replaced, the other updated and deleted, then read again (not found)
  // and updated (not found either). `set` puts a key, and data when given,
  // into the record area.
  struct Keyed {
    std::string add, inq, upd, rep, del, obs;
  };
  const auto changes = [&](const Keyed& k, const std::function<void(const std::string&, const std::string&)>& set,
                           const std::string& first, const std::string& second, const std::string& again) {
    set(first, upperLetters(rng, 6));
    steps.request(k.add, k.obs);
    set(first, again);
    steps.request(k.add, k.obs);  // taken
    set(second, upperLetters(rng, 6));
    steps.request(k.add, k.obs);
    set(first, "");
    steps.request(k.inq, k.obs);
    steps.request(k.upd, k.obs);
    set(first, upperLetters(rng, 6));
    steps.request(k.rep, k.obs);
    set(second, "");
    steps.request(k.upd, k.obs);
    steps.request(k.del, k.obs);
    set(second, "");
    steps.request(k.inq, k.obs);  // not found
    steps.request(k.upd, k.obs);  // not found for update either
  };

  // An indexed file of kind 17: a key taken, a key deleted and then not
  // found, a SET SCAN at the key of Z's (above every key an input draws)
  // that meets the end and reads past it, a SCANBACK from there, and after
  // the close a scan from the first record and back before it.
  {
    const std::string stem = upperLetters(rng, keyBytes - 1);
    const std::string rec = name("SVCKREC"), file = name("SVCKF");
    const std::string key = name(rec + "-KEY");
    parts += ":RECORD NAME=" + rec + " ORG=INDEXED FILENAME=" + file + " KEY=" + key + "\n";
    parts += ":RECDITEM NAME=" + key + " LEVEL=03 USAGE=NONSHARED\n           TYPE=CHA BYTES=" +
             std::to_string(keyBytes) + "\n";
    const std::string data = writer.item(rec, "D", "CHA", 6);
    parts += ":ERECORD.\n";
    d.files.push_back({file, 17});
    const std::string add = writer.process("SVCK-ADD", "ADD", rec), inq = writer.process("SVCK-INQ", "INQUIRY", rec);
    const std::string upd = writer.process("SVCK-UPD", "UPDATE", rec), rep = writer.process("SVCK-REP", "REPLACE", rec);
    const std::string del = writer.process("SVCK-DEL", "DELETE", rec), scan = writer.process("SVCK-SCN", "SCAN", rec);
    const std::string back = writer.process("SVCK-SBK", "SCANBACK", rec);
    const std::string close = writer.process("SVCK-CLS", "CLOSE", rec);
    const std::string obs = steps.observer("SVCK-OBS", rec, key, "", data);
    const std::string first = "'" + stem + (rng.yes() ? "B" : "C") + "'", second = "'" + stem + "M'";
    const std::string highest = "'" + std::string(static_cast<size_t>(keyBytes), 'Z') + "'";
    auto set = [&](const std::string& k, const std::string& v) {
      s.push_back(key + " = " + k + ";");
      if (!v.empty()) s.push_back(data + " = '" + v + "';");
    };
    changes({add, inq, upd, rep, del, obs}, set, first, second, "AGAIN7");
    set(highest, upperLetters(rng, 6));
    steps.request(add, obs);
    set(highest, "");
    s.push_back("SET " + rec + " SCAN;");
    steps.request(scan, obs);  // the record of Z's
    steps.request(scan, obs);  // the end of the file
    steps.request(scan, obs);  // past it
    steps.request(back, obs);  // the last record again
    steps.request(close, obs);
    steps.request(scan, obs);  // the first record
    steps.request(back, obs);  // back before it: the end
  }

  // A relative file of kind 17, its numbers past those an input holds.
  if (relative) {
    const std::string rec = name("SVCRREC"), file = name("SVCRF");
    const std::string no = name(rec + "-NO");
    parts += ":RECORD NAME=" + rec + " ORG=RELATIVE FILENAME=" + file + " KEY=" + no + "\n";
    parts += ":RECDITEM NAME=" + no + " LEVEL=03 USAGE=NONSHARED\n           TYPE=BIN BYTES=4\n";
    const std::string data = writer.item(rec, "D", "CHA", 6);
    parts += ":ERECORD.\n";
    d.files.push_back({file, 17});
    const std::string add = writer.process("SVCR-ADD", "ADD", rec), inq = writer.process("SVCR-INQ", "INQUIRY", rec);
    const std::string upd = writer.process("SVCR-UPD", "UPDATE", rec), rep = writer.process("SVCR-REP", "REPLACE", rec);
    const std::string del = writer.process("SVCR-DEL", "DELETE", rec), scan = writer.process("SVCR-SCN", "SCAN", rec);
    const std::string close = writer.process("SVCR-CLS", "CLOSE", rec);
    const std::string obs = steps.observer("SVCR-OBS", rec, "", no, data);
    const int first = rng.range(11, 14), second = rng.range(15, 19), highest = rng.range(20, 29);
    auto set = [&](const std::string& n, const std::string& v) {
      s.push_back(no + " = " + n + ";");
      if (!v.empty()) s.push_back(data + " = '" + v + "';");
    };
    changes({add, inq, upd, rep, del, obs}, set, std::to_string(first), std::to_string(second), "AGAIN8");
    set(std::to_string(highest), upperLetters(rng, 6));
    steps.request(add, obs);
    steps.request(inq, obs);
    steps.request(scan, obs);  // the end of the file
    steps.request(scan, obs);  // past it
    steps.request(close, obs);
    set("0", "");
    steps.request(scan, obs);  // the first record, its number in the key item
  }

  // A serial file of kind 13 written, then read to its end and past it.
  {
    const std::string rec = name("SVCSREC"), file = name("SVCSF");
    parts += ":RECORD NAME=" + rec + " ORG=SERIAL FILENAME=" + file + "\n";
    const std::string text = writer.item(rec, "T", "CHA", 6);
    parts += ":ERECORD.\n";
    d.files.push_back({file, 13});
    const std::string add = writer.process("SVCS-ADD", "ADD", rec), scan = writer.process("SVCS-SCN", "SCAN", rec);
    const std::string obs = steps.observer("SVCS-OBS", rec, "", "", text);
    for (int i = 0; i < 2; ++i) {
      s.push_back(text + " = '" + upperLetters(rng, 6) + "';");
      steps.request(add, obs);
    }
    for (int i = 0; i < 4; ++i) steps.request(scan, obs);
  }
  parts += steps.observers;
  return d;
}

}  // namespace testkit::randomapps
