// The map sections of the mapping services program and the format logic of
// its fields, written for small print maps.
#include "mspfixture.h"

namespace {

using namespace mspfixture;
using testkit::atColumn;

// ---- request, clear and empty sections ------------------------------------

TEST_F(MspLogicTest, RequestSectionByVariantAndTarget) {
  // A row pairs a program variant and a target with the sections that the request section has to
  // perform. Variant 1 formats the map into its message output and prints it online, while
  // variants 2 and 3 print it in batch and so expect the same two performs.
  struct Case {
    uint8_t variant;
    int target;
    std::vector<std::string> performs;  // at column 16, in order
  };
  const Case cases[] = {
      {1, 3, {"PERFORM QYWFORMAT-OUTPUT-M1", "PERFORM QYWPRINT-ONLINE", "PERFORM QYWCLOSE-MSGQ-QYWPRINT"}},
      {2, 3, {"PERFORM QYWPRINT-BATCH-M1", "PERFORM QYWCLOSE-MAP"}},
      {3, 5, {"PERFORM QYWPRINT-BATCH-M1", "PERFORM QYWCLOSE-MAP"}},
      {2, 11, {"PERFORM QYWPRINT-BATCH-M1", "PERFORM QYWCLOSE-MAP"}},
  };
  Tvl_Map* m = printMap("M1", {field("F1", 2, 10, 8)});
  for (const Case& c : cases) {
    target(c.target);
    taskSet.uqkERR = c.target == 11 ? "WPXRSERR" : "";
    const Lines l = raw([&] { m->genMspHandleSection(c.variant); });
    SCOPED_TRACE(show(l));
    // Each search starts from the last hit, so the performs are checked for their order as well as
    // their presence.
    size_t from = at(l, 8, "QYWHANDLE-M1 SECTION.");
    ASSERT_LT(from, l.size());
    for (const std::string& p : c.performs) {
      from = at(l, 16, p, from);
      EXPECT_LT(from, l.size()) << p;
    }
    EXPECT_TRUE(hasAt(l, 16, "PERFORM QYWSET-MAP-CLEAR-M1"));
    EXPECT_TRUE(hasAt(l, 16, "PERFORM QYWSET-MAP-EMPTY-M1"));
    const size_t error = at(l, 16, "MOVE 127 TO QYWRTS-ERROR-NUM");
    ASSERT_LT(error, l.size());
    if (c.target == 11) {
      EXPECT_EQ(l[error + 1], atColumn(16, "CALL \"WPXRSERR\" USING"));
      EXPECT_EQ(l[error + 2], atColumn(38, "QYWRTS-CONTROL-BLOCK"));
      EXPECT_EQ(l[error + 3], atColumn(27, "BY CONTENT \"C0x04, M0093:2, M0127:2, M0192:3;\""));
      // Fourteen parameter lines follow the BY CONTENT text, at error + 4 to error + 17. The
      // position found counts from 0, so 37 is the column 38 that atColumn uses.
      for (int i = 0; i < 14; ++i) EXPECT_EQ(l[error + 4 + i].find_first_not_of(' '), 37u) << l[error + 4 + i];
      EXPECT_EQ(l[error + 4], atColumn(38, "QYWAPP-APPL-NAME"));
      EXPECT_EQ(l[error + 17], atColumn(38, "LENGTH OF QYWMGC-GEN-TIME"));
      EXPECT_EQ(l[error + 18], atColumn(16, "IF QYWRTS-TERMINATE AND QYWMSP-NOT-IN-TERMINATE"));
    } else {
      EXPECT_EQ(l[error + 1], atColumn(16, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"));
      EXPECT_EQ(l[error + 2], atColumn(38, "QYWRTS-ERROR-REQUEST-BLOCK"));
      EXPECT_EQ(l[error + 3], atColumn(38, "QYWHEB-MAP"));
    }
    EXPECT_TRUE(hasAt(l, 12, "END-EVALUATE."));
    EXPECT_EQ(l[l.size() - 3], atColumn(8, "QYWHANDLE-M1-X."));
    EXPECT_EQ(l[l.size() - 2], atColumn(12, "EXIT."));
    EXPECT_EQ(l.back(), "");
  }
}

TEST_F(MspLogicTest, EmptySectionOfAMapWithoutVariables) {
  // With no variable to empty, the section still holds a CONTINUE, a statement that does nothing.
  // The whole section is compared, so one extra line fails the test.
  Tvl_Map* m = printMap("M1", {});
  const Lines l = raw([&] { m->genMspSetMapEmpty(); });
  const Lines expected = {atColumn(8, "QYWSET-MAP-EMPTY-M1 SECTION."), atColumn(12, "CONTINUE."),
                          atColumn(8, "QYWSET-MAP-EMPTY-M1-X."), atColumn(12, "EXIT."), ""};
  EXPECT_EQ(l, expected) << show(l);
}

TEST_F(MspLogicTest, EmptyMovesZeroToNumbersAndSpacesToTheRest) {
  // A1 is given three times on row 6, as occurrences 1 to 3 of one array. N1 and T1 carry
  // different numeric attributes, and of all these fields only N1 is emptied with zero.
  Tvl_Map* m = printMap("M1", {field("C1", 2, 2, 5), field("N1", 3, 2, 5, kAttrNumericType),
                               field("D1", 4, 2, 6, 0, kFlagDbcs), field("X1", 5, 2, 6, 0, kFlagMixed),
                               field("A1", 6, 2, 4, 0, 0, 1), field("A1", 6, 12, 4, 0, 0, 2),
                               field("A1", 6, 22, 4, 0, 0, 3), field("T1", 7, 2, 5, kAttrNumericData)});
  const Lines l = raw([&] { m->genMspSetMapEmpty(); });
  SCOPED_TRACE(show(l));
  EXPECT_TRUE(hasAt(l, 12, "MOVE SPACES TO C1 OF M1"));
  EXPECT_TRUE(hasAt(l, 12, "MOVE ZERO TO N1 OF M1"));
  // Numeric input only: still a character field.
  EXPECT_TRUE(hasAt(l, 12, "MOVE SPACES TO T1 OF M1"));
  EXPECT_TRUE(hasAt(l, 12, "MOVE SPACES TO D1 OF M1"));
  EXPECT_TRUE(hasAt(l, 12, "MOVE SPACES TO X1 OF M1"));
  EXPECT_TRUE(hasAt(l, 12, "MOVE \"Y\" TO QYWHAST-AOUT OF N1 OF QYWIMAP-M1"));
  // TEST AFTER runs the body before it looks at the condition, so UNTIL QYWMAP-INDEX = 3 still
  // covers occurrence 3. Tested before the body, the same condition would stop after occurrence 2.
  const size_t loop = at(l, 12, "PERFORM WITH TEST AFTER");
  ASSERT_LT(loop + 7, l.size());
  EXPECT_EQ(l[loop + 1], atColumn(16, "VARYING QYWMAP-INDEX FROM 1 BY 1"));
  EXPECT_EQ(l[loop + 2], atColumn(16, "UNTIL QYWMAP-INDEX = 3"));
  EXPECT_EQ(l[loop + 3], atColumn(14, "MOVE SPACES TO A1 OF M1(QYWMAP-INDEX)"));
  EXPECT_EQ(l[loop + 4], atColumn(14, "MOVE \"Y\" TO QYWHAST-AOUT OF A1 OF"));
  EXPECT_EQ(l[loop + 5], atColumn(16, "QYWIMAP-M1(QYWMAP-INDEX)"));
  EXPECT_EQ(l[loop + 6], atColumn(12, "END-PERFORM"));

  // The clear section leaves the values to the empty section and sets the modification switches
  // itself, with a subscript for the array A1.
  const Lines c = raw([&] { m->genMspSetMapClear(); });
  SCOPED_TRACE(show(c));
  EXPECT_TRUE(hasAt(c, 12, "PERFORM QYWSET-MAP-EMPTY-M1"));
  EXPECT_TRUE(hasAt(c, 14, "TO QYWHAST-MOD-SWITCH OF C1 OF QYWIMAP-M1"));
  EXPECT_TRUE(hasAt(c, 14, "MOVE QYWCLEAR-BEEN-MOD  TO QYWHAST-MOD-SWITCH"));
  EXPECT_TRUE(hasAt(c, 16, "OF A1 OF QYWIMAP-M1(QYWMAP-INDEX)"));
}

TEST_F(MspLogicTest, ParagraphLabelsAfterEveryEleventhVariableOnThePC) {
  struct Case {
    int target, variables;
    std::vector<std::string> labels;
  };
  // Labels depend on both target and count. On target 5, 22 variables give labels at 11 and 22 and
  // 10 variables give none, while target 3 gets none for the same 22.
  const Case cases[] = {
      {5, 22, {"QYWLABEL-SET-EMPTY-11.", "QYWLABEL-SET-EMPTY-22."}},
      {5, 10, {}},
      {3, 22, {}},
  };
  for (const Case& k : cases) {
    target(k.target);
    std::vector<MapFieldSpec> fields;
    for (int i = 0; i < k.variables; ++i) fields.push_back(field("V" + std::to_string(i + 1), 2 + i, 2, 3));
    Tvl_Map* m = printMap("M" + std::to_string(k.target) + std::to_string(k.variables), fields);
    const Lines l = raw([&] { m->genMspSetMapEmpty(); });
    SCOPED_TRACE(show(l));
    // Counting the common prefix catches a label too many, which the search for the expected
    // labels would miss.
    EXPECT_EQ(countOf(l, "QYWLABEL-SET-EMPTY-"), static_cast<long>(k.labels.size()));
    for (const std::string& label : k.labels) EXPECT_TRUE(hasAt(l, 8, label)) << label;
    if (k.labels.size() == 2) {
      // The second label stands right before the section's final CONTINUE.
      const size_t last = at(l, 8, k.labels[1]);
      EXPECT_EQ(l[last + 1], atColumn(12, "CONTINUE."));
      // The exit paragraph is checked by where its suffix starts, counted from 0: seven blanks,
      // the 17 characters of QYWSET-MAP-EMPTY- and the map's name. A name of four characters puts
      // it at 28.
      EXPECT_EQ(l[last + 2].find("-X."), 8 + m->genName().str().size() + 16);
      const Lines c = raw([&] { m->genMspSetMapClear(); });
      EXPECT_TRUE(hasAt(c, 8, "QYWLABEL-SET-CLEAR-11."));
      // A COBOL paragraph label has to follow a finished sentence, so the line before it is a
      // CONTINUE with a period.
      EXPECT_EQ(c[at(c, 8, "QYWLABEL-SET-CLEAR-11.") - 1], atColumn(14, "CONTINUE."));
    }
  }
}

TEST_F(MspLogicTest, ClearSectionResetsTheAlarmOnlyOnTheMonitorTargets) {
  Tvl_Map* m = printMap("M1", {field("C1", 2, 2, 5)});
  for (int t : {1, 3, 4, 5, 6, 7, 8, 11}) {
    target(t);
    const Lines l = raw([&] { m->genMspSetMapClear(); });
    // The alarm is reset on targets 3, 5 and 8, where the condition and the SET must appear
    // together. The MOVE of spaces is expected on all eight targets.
    const bool monitor = t == 3 || t == 5 || t == 8;
    EXPECT_EQ(hasAt(l, 12, "IF QYWRTS-PRC-NAME EQUAL \"QYWINITIALIZE\""), monitor) << t;
    EXPECT_EQ(hasAt(l, 15, "SET QYWHEB-ALARM-RESET TO TRUE"), monitor) << t;
    EXPECT_TRUE(hasAt(l, 12, "MOVE SPACES TO QYWHEB-RSVD OF QYWHEB-MAP.")) << t;
  }
}

TEST_F(MspLogicTest, SectionCommentsNameTheMap) {
  control_.commentLvl = 1;
  taskSet.commentLvl = 1;
  Tvl_Map* m = printMap("M1", {field("F1", 2, 10, 8)});
  std::string text;
  {
    // The text is taken while the sink still exists, since the checks run after this block.
    testkit::GenSink sink;
    mapTask_.mspVariant = 1;
    m->genMspHandleSection(1);
    m->genMspFormatOutput();
    m->genMspPrintBatch();
    m->genMspSetMapClear();
    m->genMspSetMapEmpty();
    text = sink.text();
  }
  EXPECT_EQ(messages(), "");
  for (const char* comment :
       {"Requests for print map M1", "Format print map M1 into its message output area",
        "Format print map M1 into its print lines", "Set the fields of print map M1 to their clear state",
        "Empty the fields of print map M1", "Format field F1"})
    EXPECT_NE(text.find(comment), std::string::npos) << comment << text;
  // Each section stands whole between its header and exit paragraph.
  const Lines lines = testkit::splitLines(text);
  for (const char* section : {"QYWHANDLE-M1", "QYWFORMAT-OUTPUT-M1", "QYWPRINT-BATCH-M1", "QYWSET-MAP-CLEAR-M1",
                              "QYWSET-MAP-EMPTY-M1"}) {
    // programText leaves off the first seven columns, so an EXIT at column 12 shows up with four
    // blanks before it.
    const Lines body = testkit::sectionLines(lines, section);
    ASSERT_FALSE(body.empty()) << section;
    EXPECT_EQ(testkit::programText(body.back()), "    EXIT.") << section;
  }
}

// ---- the driver ------------------------------------------------------------

TEST_F(MspLogicTest, DriverWritesTheSectionsOfPrintMapsOnly) {
  printMap("P1", {field("C1", 2, 2, 5)});
  // T1 is no print map and stands between two that are, so the driver has to step over it and
  // still go on to P2.
  addMap("T1", {variable("T", 2)});
  printMap("P2", {field("C2", 2, 2, 5)});
  for (uint8_t variant : {1, 2}) {
    mapTask_.mspVariant = variant;
    const Lines l = raw([&] { mapTask_.genMspMapLogic(); });
    SCOPED_TRACE(show(l));
    const std::string print = variant == 1 ? "QYWFORMAT-OUTPUT-" : "QYWPRINT-BATCH-";
    // One position runs through both maps. This proves that the sections of P1 come before those
    // of P2 and that the four keep their order within a map.
    size_t from = 0;
    for (const char* name : {"P1", "P2"})
      for (const std::string& section :
           {"QYWHANDLE-" + std::string(name), print + name, "QYWSET-MAP-CLEAR-" + std::string(name),
            "QYWSET-MAP-EMPTY-" + std::string(name)}) {
        from = at(l, 8, section + " SECTION.", from);
        EXPECT_LT(from, l.size()) << section;
      }
    EXPECT_EQ(countOf(l, "QYWHANDLE-T1"), 0);
  }
}

TEST_F(MspLogicTest, BatchSectionNamesThatCollideStopTheRun) {
  struct Case {
    std::string name;
    uint8_t variant;
    int target;
    bool seq, plud, collides;
  };
  // SEQ collides in variant 2 only with genMspSeq on, and PLUD only with genMspPlud on. Variant 3
  // refuses SEQ with both options off, and X is refused in variant 2 on target 7. The variant 1
  // rows accept names that collide elsewhere, and SEQ1 shows that a name has to match as a whole.
  const Case cases[] = {
      {"SEQ", 2, 4, true, false, true},  {"SEQ", 2, 4, false, false, false}, {"SEQ", 3, 5, false, false, true},
      {"PLUD", 2, 4, false, true, true}, {"PLUD", 2, 4, true, false, false}, {"X", 2, 7, false, false, true},
      {"X", 1, 1, false, false, false},  {"SEQ", 1, 1, true, false, false},  {"SEQ1", 2, 4, true, true, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " variant " + std::to_string(c.variant));
    // A new group for each row keeps the maps of earlier rows out of the driver's run, where a
    // colliding one could stop it again. The first row has n = 0 and gets GRP2.
    group_ = new Tvl_MapGroup(AString("GRP" + std::to_string(n + 2)));
    mapTask_.mapGroup = group_;
    target(c.target);
    control_.genMspSeq = c.seq;
    control_.genMspPlud = c.plud;
    mapTask_.mspVariant = c.variant;
    Tvl_Map* m = printMap("C" + std::to_string(++n), {field("F", 2, 2, 5)});
    // The map is added under its own name, C1 to C9, and then gets the generated name of the row.
    // It is the generated name that collides and that the message quotes.
    m->setGenName(c.name);
    // Drops a collision reported by an earlier row, which the search for the message could
    // otherwise find again, as with SEQ in the second row.
    clearMessages();
    const Lines l = raw([&] { mapTask_.genMspMapLogic(); });
    EXPECT_EQ(stopped_, c.collides);
    EXPECT_EQ(messages().find("Section name collides: " + c.name) != std::string::npos, c.collides) << messages();
    // The message comes before anything of the map is written.
    if (c.collides) {
      EXPECT_TRUE(l.empty()) << show(l);
    }
  }
}

// ---- output formatting -----------------------------------------------------

TEST_F(MspLogicTest, SplitFieldsGoOntoTheFollowingLines) {
  struct Case {
    uint32_t column, length;
    std::vector<std::string> targets;  // one per part
  };
  // On an 80-column line, a field of 30 bytes at column 71 has room for 10 bytes on row 4 and puts
  // 20 on row 5. At column 51 the same field ends exactly in column 80 and stays whole. The 170
  // bytes from column 1 make 80, 80 and 10 over rows 4 to 6.
  const Case cases[] = {
      {71, 30, {"TO QYW-SPLTVAR-M1-4-71", "TO QYW-SPLTVAR-M1-5-1"}},
      {51, 30, {}},
      {1, 170, {"TO QYW-SPLTVAR-M1-4-1", "TO QYW-SPLTVAR-M1-5-1", "TO QYW-SPLTVAR-M1-6-1"}},
  };
  Tvl_Map* m = printMap("M1", {field("F1", 4, 2, 10)});
  Tvl_MapVarOcc* o = occ(m, "F1");
  for (const Case& c : cases) {
    o->column = c.column;
    o->bytes = c.length;
    const Lines l = raw([&] { o->genMspPrintBatch(AString("M1"), 80, 0); });
    SCOPED_TRACE(show(l));
    const bool split = !c.targets.empty();
    // A split field names the split area once per part and in two further lines, which gives 4 for
    // two parts and 5 for three.
    EXPECT_EQ(countOf(l, "OF QYWLAYOUT-M1-SPLTVARS"), split ? static_cast<long>(2 + c.targets.size()) : 0);
    EXPECT_EQ(hasAt(l, 14, "TO QYWDATA OF F1 OF QYWLAYOUT-M1"), !split);
    for (size_t k = 0; k < c.targets.size(); ++k) {
      const size_t part = at(l, 12, "MOVE PART-" + std::to_string(k + 1) + " OF F1");
      ASSERT_LT(part + 2, l.size());
      EXPECT_EQ(l[part + 1], atColumn(16, "OF QYWLAYOUT-M1-SPLTVARS"));
      EXPECT_EQ(l[part + 2], atColumn(14, c.targets[k]));
    }
    EXPECT_EQ(countOf(l, "MOVE PART-"), static_cast<long>(c.targets.size()));
  }
}

TEST_F(MspLogicTest, SplitEndsOnMapsWithoutColumnsAndFieldsBeyondTheWidth) {
  Tvl_Map* m = printMap("M1", {field("F1", 4, 2, 10)});
  Tvl_MapVarOcc* o = occ(m, "F1");
  o->bytes = 5;
  // Neither width leaves a field at column 9 room on its line: 0 is a map without columns, and 3
  // ends before the field starts. The splitting has to end all the same, with at most one part for
  // each of the 5 bytes.
  for (uint32_t width : {0u, 3u}) {
    o->column = 9;
    const Lines l = raw([&] { o->genMspPrintBatch(AString("M1"), width, 0); });
    EXPECT_LE(countOf(l, "MOVE PART-"), 5) << width;
    EXPECT_GE(countOf(l, "MOVE PART-"), 1) << width;
  }
  // A field without bytes has no part to move, even at width 0.
  o->bytes = 0;
  const Lines l = raw([&] { o->genMspPrintBatch(AString("M1"), 0, 0); });
  EXPECT_EQ(countOf(l, "MOVE PART-"), 0);
}

TEST_F(MspLogicTest, TargetDataNameOfAnOccurrence) {
  struct Case {
    uint8_t type;
    std::string dateFormat;
    int target;
    int32_t cobol;
    std::string expected;
  };
  // A numeric field, type 5, goes to the edited view QYWDATA-R unless it has a date format. Type 2
  // gets the double-byte view on target 5 with cobolType 1, and plain QYWDATA when either of the
  // two changes.
  const Case cases[] = {
      {5, "", 4, 1, "QYWDATA-R"},   {5, "MM/DD/YY", 4, 1, "QYWDATA"}, {2, "", 5, 1, "QYWDATA-DBCS"},
      {2, "", 5, 2, "QYWDATA"},     {2, "", 4, 1, "QYWDATA"},         {1, "", 5, 1, "QYWDATA"},
  };
  Tvl_Map* m = printMap("M1", {field("F1", 4, 2, 10)});
  Tvl_MapVarOcc* o = occ(m, "F1");
  for (const Case& c : cases) {
    target(c.target);
    control_.cobolType = c.cobol;
    o->dataType = c.type;
    o->variable->dateFormat = AString(c.dateFormat);
    o->variable->useZeroEdit = 1;
    const Lines l = raw([&] { o->genMspPrintBatch(AString("M1"), 80, 0); });
    // The OF right after the name keeps QYWDATA from matching QYWDATA-R or QYWDATA-DBCS, so each
    // view is counted by itself.
    const std::string to = "TO " + c.expected + " OF F1 OF QYWLAYOUT-M1";
    EXPECT_GT(countOf(l, to), 0) << c.expected << show(l);
    if (c.expected == "QYWDATA") {
      EXPECT_EQ(countOf(l, "QYWDATA-"), 0) << show(l);
    }
  }
}

TEST_F(MspLogicTest, MixedFieldsOfOneRowAreStrungTogether) {
  // X1 and X2 share row 4, and X3 stands alone on row 6. The work items carry the row number, so
  // the first two go through one STRING statement and X3 gets its own.
  Tvl_Map* m = printMap("M1", {field("X1", 4, 2, 6, 0, kFlagMixed), field("X2", 4, 20, 6, 0, kFlagMixed),
                               field("X3", 6, 2, 6, 0, kFlagMixed)});
  const Lines l = raw([&] { m->genMspPrintBatch(); });
  SCOPED_TRACE(show(l));
  EXPECT_EQ(countOf(l, "MOVE SPACES TO QYW-M1-4-REST"), 1);
  // Each part is copied up to its first HIGH-VALUES character, so what lies behind that mark is
  // left out of the row. The five parts take lines s to s + 4.
  const size_t s = at(l, 12, "STRING QYW-M1-4-PART-1 DELIMITED BY HIGH-VALUES");
  ASSERT_LT(s + 5, l.size());
  for (int k = 2; k <= 5; ++k)
    EXPECT_EQ(l[s + k - 1], atColumn(14, "QYW-M1-4-PART-" + std::to_string(k) + " DELIMITED BY HIGH-VALUES"));
  EXPECT_EQ(l[s + 5], atColumn(16, "INTO QYW-M1-4-REST"));
  EXPECT_EQ(l[s + 6], atColumn(12, "MOVE SPACES TO QYW-M1-6-REST"));
  EXPECT_EQ(countOf(l, "INTO QYW-M1-"), 2);
  EXPECT_EQ(countOf(l, "COMPUTE QYW-M1-4-LL ="), 3);  // the row's length once, then after each field
  EXPECT_TRUE(hasAt(l, 14, "QYW-M1-4-INCR - 4"));
}

TEST_F(MspLogicTest, LinePointerOfTheLayout) {
  Tvl_Map* m = printMap("M1", {field("F1", 4, 2, 10)});
  struct Case {
    int target;
    const char* opm;
    bool set;
  };
  // Target 11 sets the pointer itself, unless COBOL700 is OPM. That row and target 4 call the
  // routine named in the task set instead. The row without the parameter has to come before the
  // OPM row, because the loop adds the parameter and does not take it back.
  for (const Case& c : {Case{11, nullptr, true}, Case{11, "OPM", false}, Case{4, nullptr, false}}) {
    target(c.target);
    // The first two rows share target 11, so the mark is cleared to have the choice made again for
    // each row.
    taskSet.opmComputed = 0;
    if (c.opm) SymParm::add("COBOL700", c.opm);
    taskSet.uqkADR = c.opm ? "QWPXSADR" : "UQKASADR";
    const Lines l = raw([&] { m->genMspPrintBatch(); });
    SCOPED_TRACE(show(l));
    EXPECT_EQ(hasAt(l, 12, "SET QYWLINE-PTR TO ADDRESS OF QYWLAYOUT-M1"), c.set);
    const size_t call = at(l, 12, "CALL \"" + taskSet.uqkADR.str() + "\" USING QYWLAYOUT-M1");
    EXPECT_EQ(call < l.size(), !c.set);
    if (!c.set) {
      EXPECT_EQ(l[call + 1], atColumn(34, "QYWLINE-PTR"));
    }
  }
}

TEST_F(MspLogicTest, MessageTextWithoutAMessageField) {
  Tvl_Map* m = printMap("M1", {field("F1", 4, 2, 10)});
  // Without a field QYWMSG the message text goes to QYWRTS-QYWMSG, three times in the message
  // format and once in batch, and nothing may be moved to a message field of the map.
  for (uint8_t variant : {1, 2}) {
    const Lines l = raw([&] {
      if (variant == 1)
        m->genMspFormatOutput();
      else
        m->genMspPrintBatch();
    });
    SCOPED_TRACE(show(l));
    EXPECT_EQ(countOf(l, "MOVE QYWMSG OF QYWWORDS TO QYWRTS-QYWMSG"), variant == 1 ? 3 : 1);
    EXPECT_EQ(countOf(l, "TO QYWMSG OF M1"), 0);
  }
  const Lines l = raw([&] { m->genMspFormatOutput(); });
  // The fourth line from the end is the last statement before the exit paragraph, EXIT and the
  // blank line. Its period closes the sentence ahead of the paragraph label.
  EXPECT_EQ(l[l.size() - 4], atColumn(12, "MOVE X\"0000\" TO QYWPRTMAP-SCA."));
  EXPECT_TRUE(hasAt(l, 12, "MOVE \"M1\" TO QYWPRTMAP-MOD-MAP"));
  EXPECT_TRUE(hasAt(l, 12, "MOVE LENGTH OF QYWWYP-M1 TO QYWPRTMAP-LL"));
}

TEST_F(MspLogicTest, MessageFieldOfTheMap) {
  Tvl_Map* m = printMap("M1", {field("QYWMSG", 4, 2, 40)});
  // The name QYWMSG marks the field as the map's message field. The checks below rest on that
  // mark, so the test stops here without it.
  ASSERT_TRUE(m->hasQYWMSG);
  target(11);
  Lines l = raw([&] { m->genMspPrintBatch(); });
  SCOPED_TRACE(show(l));
  EXPECT_FALSE(hasAt(l, 14, "MOVE LENGTH OF QYWMSG OF M1 TO QYWRTS-MSG-WIDTH"));
  EXPECT_EQ(countOf(l, "MOVE QYWMSG OF QYWWORDS TO QYWMSG OF M1"), 2);
  target(4);
  l = raw([&] { m->genMspPrintBatch(); });
  EXPECT_TRUE(hasAt(l, 14, "MOVE LENGTH OF QYWMSG OF M1 TO QYWRTS-MSG-WIDTH"));
  // The field was made as a plain one, so the mixed mark is set on the map by hand. It brings in a
  // request to validate the text, nested two columns deeper in the message format than in batch,
  // at 16 against 14.
  m->qywmsgIsMixed = 1;
  l = raw([&] { m->genMspPrintBatch(); });
  EXPECT_TRUE(hasAt(l, 14, "MOVE QYWRTS-MIX-VALIDATE TO QYWRTS-MIX-SVCS-NUM"));
  EXPECT_TRUE(hasAt(l, 36, "QYWRTS-MIX-REQUEST-BLOCK"));
  EXPECT_TRUE(hasAt(l, 14, "IF QYWRTS-TERMINATE AND QYWMSP-NOT-IN-TERMINATE"));
  l = raw([&] { m->genMspFormatOutput(); });
  EXPECT_TRUE(hasAt(l, 16, "MOVE QYWRTS-MIX-VALIDATE TO QYWRTS-MIX-SVCS-NUM"));
  EXPECT_TRUE(hasAt(l, 38, "QYWMSG OF M1"));
  EXPECT_TRUE(hasAt(l, 16, "IF QYWRTS-TERMINATE"));
  EXPECT_TRUE(hasAt(l, 18, "QYWIMAP-M1 TO TRUE"));
}

TEST_F(MspLogicTest, ArrayFieldsInTheMessageFormatVariantLoopOverTheirOccurrences) {
  Tvl_Map* m = printMap("M1", {field("A1", 4, 2, 4, 0, 0, 1), field("A1", 4, 12, 4, 0, 0, 2)});
  const Lines l = raw([&] { m->genMspFormatOutput(); });
  SCOPED_TRACE(show(l));
  // One loop handles both occurrences and ends at 2. The source and the output item take
  // QYWMAP-INDEX as their subscript.
  const size_t loop = at(l, 12, "PERFORM WITH TEST AFTER");
  ASSERT_LT(loop + 3, l.size());
  EXPECT_EQ(l[loop + 1], atColumn(14, "VARYING QYWMAP-INDEX FROM 1 BY 1"));
  EXPECT_EQ(l[loop + 2], atColumn(16, "UNTIL QYWMAP-INDEX = 2"));
  EXPECT_EQ(l[loop + 3], atColumn(14, "IF QYWHAST-OUTPUT-SELECTED OF A1"));
  EXPECT_TRUE(hasAt(l, 14, "MOVE A1 OF QYWMAP-DATA-M1-R(QYWMAP-INDEX)"));
  EXPECT_TRUE(hasAt(l, 16, "TO QYWDATA OF A1 OF QYWWYP-M1(QYWMAP-INDEX)"));
}

}  // namespace
