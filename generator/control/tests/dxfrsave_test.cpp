// The DXFR save-area sections.
#include <gtest/gtest.h>

#include "sections.h"
#include "sink.h"
#include "unitwriter.h"

using testkit::atColumn;
using testkit::GenSink;
using testkit::hasLine;
using testkit::sectionLines;

namespace {

class DxfrSave : public UnitWriter {};

TEST_F(DxfrSave, FourSectionsInOrder) {
  // The service program's name is a setting, and the CALL lines checked below must carry this
  // value.
  taskSet.uqkSVC = "UQKXSVCS";
  GenSink sink;
  gen.openGen("MEMBER", part_Cobol11);
  task_.yrbapdxf();
  gen.closeGen();
  const std::vector<std::string> l = sink.lines();
  std::vector<std::string> headers;
  for (const auto& line : l)
    if (line.ends_with(" SECTION.")) headers.push_back(line);
  // Comparing the full list of headers catches an extra section as well as a missing or misplaced
  // one.
  EXPECT_EQ(headers, (std::vector<std::string>{atColumn(8, "QYWHANDLE-DXFR SECTION."),
                                               atColumn(8, "QYWMOVE-DXFR-REC SECTION."),
                                               atColumn(8, "QYWALLOC-DXFR-SAVE-AREA SECTION."),
                                               atColumn(8, "QYWFREE-DXFR-SAVE-AREA SECTION.")}));
  // The save area is reused while it is at least as long as the record.
  const auto move = sectionLines(l, "QYWMOVE-DXFR-REC");
  // Element 0 is the section header, so the condition starts at element 1.
  ASSERT_GE(move.size(), 3u);
  EXPECT_EQ(move[1], atColumn(12, "IF QYWCTL-DXFR-SAVE-PTR = NULL OR"));
  EXPECT_EQ(move[2], atColumn(15, "QYWCTL-DXFR-SAVE-BYTES < QYWRTS-DXFR-XFER-REC-LEN"));
  for (const char* section : {"QYWALLOC-DXFR-SAVE-AREA", "QYWFREE-DXFR-SAVE-AREA"}) {
    const auto lines = sectionLines(l, section);
    EXPECT_TRUE(hasLine(lines, atColumn(12, "CALL \"UQKXSVCS\" USING QYWRTS-CONTROL-BLOCK"))) << section;
    // The second argument lines up under the first: column 12 plus the 22 characters of the CALL
    // text up to its first argument gives 34.
    EXPECT_TRUE(hasLine(lines, atColumn(34, "QYWRTS-MEM-REQUEST-BLOCK"))) << section;
    EXPECT_EQ(lines.back(), atColumn(12, "EXIT.")) << section;
  }
  // The blank line after the last EXIT is in the full output but not in what sectionLines returns.
  EXPECT_EQ(l.back(), "");
}

}  // namespace
