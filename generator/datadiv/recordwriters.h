// The record writers that every record group of a program goes through: the
// status code areas and the records that redefine a record. The item, image and
// prolog writers are members of Tvl_Record (records.h).
#pragma once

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
