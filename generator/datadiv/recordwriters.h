// The record writers that every record group of a program goes through: the
// status code areas and the records that redefine a record. The item, image and
// prolog writers are members of Tvl_Record (records.h).
#pragma once

#include <string>

#include "astring.h"
#include "gentypes.h"

class Tvl_File;
class Tvl_Record;
class ModuleSlot;

extern ModuleSlot modYRBRCDEF, modYRBRCERR, modYRBRCPRO, modYRBRCGEN;

// The level-02 status code area "QYWSTA-" + name + "-RC" with its condition
// names; `sqlRow` selects the negative codes of SQL rows for -DED, -DUP, -UNQ.
void genStatusCodeGroup(const AString& name, ABoolean sqlRow);
// The status code area of a file, named by the file's COBOL name.
void genFileStatusCodeArea(const Tvl_File& file);
// Every record that redefines `record`, in record-list order, each with its
// prolog, items, a FILLER up to the redefined record's size and, when a
// set-empty statement uses it, its initial-value image.
void genRedefiningRecords(const Tvl_Record& record);

// The FILLER that fills a redefining record up to the size of the record it
// redefines stands at the level of the record's top items: a level between
// the record's 02 line and its items is refused by strict compilers.
extern const char* const kRedefFillerLevel;
// The 02 line of a redefining record's initial-value image. It names the
// original record: a redefinition may not name another redefinition. The
// storage is the same, as the redefining record starts where the original does.
std::string redefiningImageLine(const Tvl_Record& s, const Tvl_Record& original);
