// Pieces that the sequential-database and message-queue blocks share: which
// files and records take part, the eight-character values and the body of a
// record group between its header fields and its end mark.
#pragma once

#include <string>

#include "astring.h"

class Module;
class Tvl_Appl;
class Tvl_File;
class Tvl_Record;

namespace queueblocks {

// `text` cut to its first 8 characters or padded on the right with blanks.
std::string eightCharacters(const std::string& text);
// A used file of one of the two kinds that is not the print file.
bool fileTakesPart(const Tvl_File& f, bool messageQueue);
// Calls `write` for every record of `f` that is a process object or one of
// the application's additional records, and not a parameter of the program.
template <class F>
void forEachGroupRecord(const Tvl_File& f, const Tvl_Appl* appl, F&& write);
// The record's prolog, its 02 line, its items, its initial-value image when a
// set-empty statement uses it, the records that redefine it and the group's
// end mark `prefix` + record name + "-END"; the sites `site` to `site` + 2.
void recordBody(Module& m, unsigned long site, const Tvl_Record& r, const char* prefix);

}  // namespace queueblocks

#include "appl.h"
#include "records.h"

template <class F>
void queueblocks::forEachGroupRecord(const Tvl_File& f, const Tvl_Appl* appl, F&& write) {
  for (auto* rn = seqFirst<Tvl_Record*>(Tvl_Record::class_list()); rn; rn = rn->nextNode()) {
    const Tvl_Record& r = *rn->element;
    if (r.fileName != f.tvlName()) continue;
    if (!(r.isProcessObject || (appl && appl->isRecordInAddlRecords(r.tvlName()))) || r.parameterMark) continue;
    write(r);
  }
}
