// The fixture of the file I/O writer tests: files with their process records
// and keys, processes on them and an application, made in place as the
// analysis would leave them, with the writers run into the string sink.
#pragma once

#include <string>
#include <vector>

#include "datadivfixture.h"
#include "fileio.h"
#include "funcfixup.h"
#include "parts.h"
#include "sections.h"

namespace datadivtest {

using testkit::hasLine;

constexpr uint8_t kPack = 7;

class FileIo : public FileSection {
 protected:
  void SetUp() override {
    FileSection::SetUp();
    target(4);
  }
  // A fresh run on the batch target.
  void newRun() {
    FileSection::newRun();
    appl_ = nullptr;  // the run deleted the application
    target(4);
  }
  // The target and its words, as the common analysis sets them.
  void target(int system, int cobolType = 2) {
    control_.targSys = system;
    control_.cobolType = cobolType;
    setTargetWords();
  }
  // A used file of `kind` whose organisation follows its records.
  Tvl_File* ioFile(const std::string& name, uint8_t kind, uint8_t org) {
    auto* f = new Tvl_File(AString(name));
    f->setGenName(AString(name));
    f->fileKind = kind;
    f->organisation = org;
    f->usage[8] = 1;
    return f;
  }
  // A process record of `file`: the first field is its key item (indexed)
  // or its relative key item (relative); a serial record has none.
  Tvl_Record* ioRecord(const std::string& name, Tvl_File* file, uint8_t type,
                       std::vector<FieldSpec> fields = {}) {
    if (fields.empty()) fields = {field(name + "-K", 3, kCha, 6), field(name + "-DATA", 3, kCha, 20)};
    Tvl_Record* r = record(name, fields);
    for (auto* n = seqFirst<Tvl_RecordItem*>(*r->items); n; n = n->nextNode())
      n->element->setQualName(n->element->genName() + " OF " + AString(name));
    r->recordType = type;
    r->fileName = file->tvlName();
    r->file = file;
    r->isProcessObject = 1;
    seqAppend<Tvl_Record*>(file->records, r);
    Tvl_RecordItem* first = seqFirst<Tvl_RecordItem*>(*r->items)->element;
    if (type == 0) {
      r->keyItem = first;
      auto* key = new FileKey;  // the file owns its keys
      key->keyItem = first;
      key->record = r;
      seqAppend<FileKey*>(file->keys, key);
      r->key = key;
    } else if (type == 1) {
      r->relativeKeySymbol = first;
    }
    return r;
  }
  Tvl_Process* process(const std::string& name, uint8_t option, Tvl_Record* object = nullptr) {
    auto* p = new Tvl_Process(AString(name));
    p->setGenName(AString(name));
    p->procOption = option;
    p->objectRecord = object;
    p->objectSymbol = object;
    if (object) p->procObjectName = object->tvlName();
    return p;
  }
  Tvl_Appl& appl() {
    if (!appl_) {
      appl_ = new Tvl_Appl(AString("APP1"));
      appl_->setGenName(AString("APP1"));
    }
    return *appl_;
  }
  // The routine body and the section of one process.
  Lines body(const Tvl_Record& r, const Tvl_Process& p) {
    return lines([&] {
      Tvl_Process& q = const_cast<Tvl_Process&>(p);
      genRecordOption(const_cast<Tvl_Record&>(r), q, appl());
    });
  }
  Lines section(Tvl_Process& p) {
    return lines([&] { genProcessIoSection(p, appl()); });
  }
  // The program texts (columns 8 to 72, trailing blanks dropped) of `lines`.
  static Lines texts(const Lines& lines) {
    Lines out;
    for (const auto& l : lines) out.push_back(testkit::programText(l));
    return out;
  }
  // Whether `want` stands in `got` in this order, each a whole line.
  static bool inOrder(const Lines& got, const Lines& want) {
    size_t at = 0;
    for (const auto& w : want) {
      while (at < got.size() && got[at] != w) ++at;
      if (at == got.size()) return false;
      ++at;
    }
    return true;
  }
  static bool hasText(const Lines& got, const std::string& piece) { return has(got, piece); }
  Tvl_Appl* appl_ = nullptr;
};

// `text` after `indent` blanks, as programText renders a line written at that indent.
inline std::string at(size_t indent, const std::string& text) { return std::string(indent - 7, ' ') + text; }

}  // namespace datadivtest
