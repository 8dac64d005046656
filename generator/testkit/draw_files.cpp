#include "draw_files.h"

#include "draw_common.h"

namespace testkit::randomapps {

std::string FilePartsWriter::item(const std::string& record, const std::string& stem, const std::string& type,
                                  int bytes) {
  const std::string n = name(record + "-" + stem);
  d.parts += ":RECDITEM NAME=" + n + " LEVEL=03 USAGE=NONSHARED\n           TYPE=" + type +
             " BYTES=" + std::to_string(bytes) + "\n";
  return n;
}

std::string FilePartsWriter::process(const std::string& stem, const std::string& option, const std::string& record) {
  const std::string n = name(stem);
  d.parts += ":FUNC NAME=" + n + " OPTION=" + option + " OBJECT=" + record + "\n           ERRRTN=QYWRTN\n:EFUNC.\n";
  d.processes.push_back(n);
  return n;
}

FilesDrawn drawFileStates(uint64_t seed, const std::function<std::string(const std::string&)>& name, bool relative) {
  SplitMix rng(seed ^ 0x66696C6573ull);
  FilesDrawn d;
  std::string& parts = d.parts;
  FilePartsWriter writer{d, name};

  // What each step shows: a tag, the key and data the record holds, and one
  // character per status word (its letter when the test holds, "-" when not).
  const int keyBytes = rng.range(4, 8);
  const std::string out = name("OBFOUT"), outFile = name("OBFFO");
  parts += ":RECORD NAME=" + out + " ORG=SERIAL FILENAME=" + outFile + "\n";
  const std::string tag = writer.item(out, "TAG", "CHA", 3);
  const std::string outKey = writer.item(out, "KEY", "CHA", keyBytes);
  const std::string outData = writer.item(out, "D", "CHA", 6);
  const char* const kWords[] = {"DUP", "UNQ", "EOF", "ERR"};
  std::vector<std::string> is;
  for (const char* w : kWords) is.push_back(writer.item(out, w, "CHA", 1));
  const std::string notDup = writer.item(out, "NDUP", "CHA", 1);
  parts += ":ERECORD.\n";
  d.files.push_back({outFile, 10});
  const std::string write = writer.process("OBF-OADD", "ADD", out);

  int step = 0;
  std::vector<std::string>& s = d.statements;
  auto observe = [&](const std::string& record, const std::string& key, const std::string& data) {
    s.push_back("SET " + out + " EMPTY;");
    s.push_back("MOVE '" + std::to_string(++step) + "' TO " + tag + ";");
    if (!key.empty()) s.push_back("MOVE " + key + " TO " + outKey + ";");
    s.push_back("MOVE " + data + " TO " + outData + ";");
    for (size_t w = 0; w < is.size(); ++w) {
      s.push_back(is[w] + " = '-';");
      s.push_back("IF " + record + " IS " + kWords[w] + ";");
      s.push_back("  " + is[w] + " = '" + std::string(kWords[w]).substr(0, 1) + "';");
      s.push_back("END;");
    }
    s.push_back(notDup + " = '-';");
    s.push_back("IF " + record + " NOT DUP;");
    s.push_back("  " + notDup + " = 'N';");
    s.push_back("END;");
    s.push_back(write + "();");
  };

  // An indexed file (kind 3: the runs load no other kind of keyed file).
  // Keys a letter apart: an ADD, then a SCAN without SET SCAN,
  // reads the record past the key added (none past the highest); a key
  // added again is refused, and the next SCAN goes on past it all the same.
  const std::string stem = upperLetters(rng, keyBytes - 1);
  {
    const std::string tagStem = "OBFK";
    const std::string rec = name(tagStem + "REC"), file = name(tagStem + "F");
    const std::string key = name(rec + "-KEY");
    parts += ":RECORD NAME=" + rec + " ORG=INDEXED FILENAME=" + file + " KEY=" + key + "\n";
    parts += ":RECDITEM NAME=" + key + " LEVEL=03 USAGE=NONSHARED\n           TYPE=CHA BYTES=" +
             std::to_string(keyBytes) + "\n";
    const std::string data = writer.item(rec, "D", "CHA", 6);
    parts += ":ERECORD.\n";
    d.files.push_back({file, 3});
    const std::string add = writer.process(tagStem + "-ADD", "ADD", rec);
    const std::string scan = writer.process(tagStem + "-SCN", "SCAN", rec);
    auto put = [&](const std::string& k, const std::string& v) {
      s.push_back(key + " = '" + k + "';");
      s.push_back(data + " = '" + v + "';");
      s.push_back(add + "();");
      observe(rec, key, data);
    };
    auto next = [&]() {
      s.push_back(scan + "();");
      observe(rec, key, data);
    };
    // The middle key first, then the highest, then the lowest: each scan
    // after an add reads the record past it, or meets the end.
    std::vector<std::string> order = {"D", "F", "B"};
    if (rng.yes()) std::swap(order[0], order[1]);
    for (const std::string& k : order) {
      put(stem + k, upperLetters(rng, 6));
      next();
    }
    // The lowest and the highest again: refused, the scans go on past them.
    put(stem + "B", "AGAIN1");
    next();
    put(stem + "F", "AGAIN2");
    next();
    // SET SCAN after an ADD, from a key between two, then on to the end.
    put(stem + "E", upperLetters(rng, 6));
    s.push_back(key + " = '" + stem + (rng.yes() ? "C" : "A") + "';");
    s.push_back("SET " + rec + " SCAN;");
    for (int i = 0; i < 5; ++i) next();
  }

  // A relative file: a record number taken is a duplicate, and no unique
  // key's value.
  if (relative) {
    const std::string rec = name("OBFRREC"), file = name("OBFRF");
    const std::string no = name(rec + "-NO");
    parts += ":RECORD NAME=" + rec + " ORG=RELATIVE FILENAME=" + file + " KEY=" + no + "\n";
    parts += ":RECDITEM NAME=" + no + " LEVEL=03 USAGE=NONSHARED\n           TYPE=BIN BYTES=4\n";
    const std::string data = writer.item(rec, "D", "CHA", 6);
    parts += ":ERECORD.\n";
    d.files.push_back({file, 3});
    const std::string add = writer.process("OBFR-ADD", "ADD", rec);
    const int number = rng.range(1, 9);
    for (const std::string& v : {upperLetters(rng, 6), std::string("AGAIN3")}) {
      s.push_back(no + " = " + std::to_string(number) + ";");
      s.push_back(data + " = '" + v + "';");
      s.push_back(add + "();");
      observe(rec, "", data);
    }
  }

  // A serial file written and read to its end: the record keeps the last
  // record read after the end is met, and after a read past it.
  {
    const std::string rec = name("OBFSREC"), file = name("OBFSF");
    parts += ":RECORD NAME=" + rec + " ORG=SERIAL FILENAME=" + file + "\n";
    const std::string text = writer.item(rec, "T", "CHA", 6);
    parts += ":ERECORD.\n";
    d.files.push_back({file, 10});
    const std::string add = writer.process("OBFS-ADD", "ADD", rec);
    const std::string scan = writer.process("OBFS-SCN", "SCAN", rec);
    for (const std::string& v : {upperLetters(rng, 6), upperLetters(rng, 6)}) {
      s.push_back(text + " = '" + v + "';");
      s.push_back(add + "();");
    }
    s.push_back("SET " + rec + " EMPTY;");
    for (int i = 0; i < 4; ++i) {
      s.push_back(scan + "();");
      observe(rec, "", text);
    }
  }
  return d;
}

}  // namespace testkit::randomapps
