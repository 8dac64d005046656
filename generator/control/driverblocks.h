// The fixed data-division groups that the program assembly driver writes
// itself, each a table of lines.
#pragma once

#include <cstddef>
#include <cstdint>

class Module;

// One line of a block. `indent` blanks, then `text`; when `clause` is set the
// column stop tabPIC follows and then the clause. In both texts "%C" stands
// for the target's binary usage word and "%N" for the block's number
// argument. A line with neither text nor clause is a blank line.
struct BlockLine {
  uint8_t indent;
  const char* text;
  const char* clause;
};

struct DriverBlock {
  const BlockLine* lines;
  size_t count;
};

namespace driver_blocks {
extern const DriverBlock ql5WorkFields, spaFields, spaByteFields, msgIoArea, ks700Fields, batchFields,
    onlineFields, fmcFieldsHead, fmcStatusWebtrans, fmcStatusOther, fmcFieldsTail, callFields, controlFields,
    controlUirLengths, controlUirError, functionReturnCode, dxfrFields, opmApiBlock, xeertxApiBlock, nlsSwitch,
    kzbCommArea, remoteReturn, ctlIoArea, ctlIoRedefinition, ctlPcb, ctlMapArea, errDataStruct, gwsIoAreas,
    tracebackTables;
}  // namespace driver_blocks

// Writes every line of `block`; `number` replaces "%N".
void writeBlock(Module& m, unsigned long site, const DriverBlock& block, uint32_t number = 0);
