// The catalogue of the exchange import's message texts: the import's own
// messages, those of the statement parsers and the SQL clause check that run
// inside it, and those of the database-call and reference checks it calls.
// Several numbers are filed from more than one place with inserts of the same
// kind; their texts say what the places share. A number insert (a column, a
// count) reads as a decimal number where a text places it.
#include "import_messages.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include "statement_parser.h"

namespace {

// A row of the catalogue. Both fields are compile-time constants, and the text is a string literal
// that lives as long as the program, so a pointer to it can be handed out without a copy and must
// not be freed by whoever receives it.
struct MessageText {
  uint32_t number;
  // Holds &1 to &9 where inserts go. The digit gives the insert's position in the message, not its
  // order in the sentence, and a text may leave inserts out: 1283 and 1036 place only &2, so their
  // first insert is not shown. Renumbering a marker means changing the inserts at the places that
  // file the message too.
  const char* text;
};

// In ascending number order (checked below), for a binary search.
constexpr MessageText kTexts[] = {
    {101, "internal error in the statement parser (&1)"},
    {102, "not enough memory to go on; the import stops"},
    {104, "column 72 holds half of a double-byte character"},
    {105,
     "the line is longer than 80 columns: only its first 80 are read, and a line without an end within 1 MiB "
     "stops the import"},
    {106, "a bracket of the reference is not paired"},
    {110, "the exchange file could not be read (error &1); the import stops"},
    {111, "the line is too long once its shift characters are counted"},
    {112, "double-byte text is broken: a character cut at the line end or unpaired shift characters"},
    {113,
     "the name begins with the prefix QYW, which only the system's special words of at most 8 characters may "
     "use"},
    {114, "&1 &2 is not a valid name: a name of its kind takes &3"},
    {115, "&1 &2 is too long: a name of its kind takes at most &3"},
    {118, "a subscript of the reference is not a number from 1 to 65535"},
    {119, "the qualification has no comparison value (&1)"},
    {208, "&1 is not a valid reference to a data item"},
    {901, "a host-variable mark is not followed by a name"},
    {905, "&1 does not name a column of the record"},
    {907, "the INTO list is malformed"},
    {909, "the clause has no content"},
    {910, "a literal is not closed before the end of the line: &1"},
    {912, "clause &1 is not allowed for a process with option &2; it is dropped"},
    {919, "ORDER BY is given for a process that reads a single row"},
    {1001, "the application's map group is missing"},
    {1002, "help keys and help groups do not apply to a batch application; they are dropped"},
    {1003, "the help key is also a bypass key"},
    {1004, "bypass keys do not apply to a batch application; they are dropped"},
    {1005, "a help key is given without a help map"},
    {1006, "the part holds more main processes than allowed"},
    {1007, "call parameters apply only to called applications; they are dropped"},
    {1008, "the part holds more call parameters than allowed"},
    {1009, "parameter &1 is taken as a data item"},
    {1010, "a call parameter has no TYPE"},
    {1011, "the execution mode does not suit the application type and was changed"},
    {1012, "EXECMODE is given again in the generation options; the application's own mode is kept"},
    {1013, "no execution mode is given; &1 is assumed"},
    {1014, "FIRSTMAP is allowed only for main applications"},
    {1015, "the message file or table name is shorter than 3 characters or not a valid name (&1)"},
    {1016, "a database PCB of type &2 has no &1"},
    {1017, "SEGTRAN is longer than 4 characters or begins with XSPS: &1; it is left empty"},
    {1018, "SEGTRAN holds a blank"},
    {1019, "the file entry of system &1 for file &2 is dropped"},
    {1020, "the system name of file &1 for system &2 holds a blank"},
    {1021, "the older file type &1 is taken as &2"},
    {1022, "file &1 has a file type that system &2 does not support"},
    {1023, "file &1 has conflicting file types for system &2"},
    {1024, "FIRSTUI is allowed only for web main applications"},
    {1025, "&1 is not allowed for a web main application"},
    {1036, "the encoded block holds a character that is not part of its code (&2)"},
    {1037, "the encoded block ends inside a group of characters (&1)"},
    {1039, "the encoded block's check value does not match its contents (&1)"},
    {1051, "OBJECT is not allowed for an EXECUTE process"},
    {1052, "the process option needs an OBJECT"},
    {1053, "ERRRTN is not allowed for EXECUTE, DISPLAY or CONVERSE processes"},
    {1054, "SCANUPD is allowed only for SCAN processes"},
    {1055, "SCANPAR is allowed only for SCAN processes"},
    {1056, "a command code is given twice"},
    {1057, "segment &1 may not be qualified for this call"},
    {1058, "command codes C and D together are not allowed on an ADD for segment &1"},
    {1059, "a further qualification follows the command code C of segment &1"},
    {1060, "command code C is not allowed on an ADD for segment &1"},
    {1061, "the command codes hold a blank"},
    {1062, "command code &1 after a blank is dropped"},
    {1063, "&1 is not a command code"},
    {1064, "command code &1 is not allowed for a process with option &2"},
    {1065, "command codes &1 and &2 may not be used together"},
    {1066, "a relational operator is given without a qualification"},
    {1067, "the segments of the call are not in hierarchical order"},
    {1068, "the reference does not split into names at its dots"},
    {1069, "the reference does not split into valid names"},
    {1070, "the previous qualification has no operator joining it to this one"},
    {1071, "the last qualification has an operator but nothing follows it"},
    {1072, "segment &1 may not be qualified for this call; its qualifications are removed"},
    {1073, "the call's function code is not known; none is stored"},
    {1074, "the call's segment is not the process's object"},
    {1075, "segment &1 is not sensitive in the PCB"},
    {1076, "file &1 has a PCB number without a message queue or PLUD type for system &2"},
    {1077, "EXECBLD is not allowed for this process option"},
    {1078, "WITHHOLD is not allowed for this process option"},
    {1079, "UPDFUNC is allowed only with option REPLACE; it is dropped"},
    {1081, "SINGROW is allowed only with option INQUIRY"},
    {1082, "EXECBLD and SINGROW may not be used together"},
    {1084, "ORDER BY is given for a process that reads a single row"},
    {1085, "MODEL on an SQLEXEC process needs an OBJECT and clauses; it is dropped"},
    {1094, "the host-variable table name is not a valid reference"},
    {1099, "the same SQL clause is given more than once"},
    {1100, "MODEL is allowed only with option SQLEXEC"},
    {1111, "&1 is not allowed for a record of organisation &2"},
    {1112, "&1 is needed for a record of organisation &2"},
    {1113, "&1 names no item of the record"},
    {1114, "no top-level item follows the item that holds the occurrence count"},
    {1115, "the occurring item may not be a filler"},
    {1116, "the record names itself as the record it redefines"},
    {1117, "a record that redefines another may not have SQL tables"},
    {1118, "a record that redefines another may not have items"},
    {1119, "an occurring item lies inside an occurring group"},
    {1120, "an SQL row record may not hold a filler item"},
    {1121, "the item's type is not allowed in an SQL row record"},
    {1122, "the column must be read-only"},
    {1123, "item &1 is no longer the key of the SQL row record"},
    {1124, "the key of the SQL row record names no item; it is dropped"},
    {1125, "a join condition is given for a record without SQL tables"},
    {1126, "the submit item must be of a character type"},
    {1127, "the submit value item may not be a selection index or occurrence count"},
    {1128, "a selection index or occurrence count item names itself or the other"},
    {1131, "a filler item cannot have a user-interface type"},
    {1132, "&1 needs an item that occurs more than once"},
    {1135, "&1 is needed for this user-interface type"},
    {1136, "the first user-interface record is missing"},
    {1137, "&1 is not allowed for user-interface type &2"},
    {1139, "the attribute type does not suit an item of this data type"},
    {1146, "the record has no layout entries; a default layout is made"},
    {1147, "the table has too few columns for its kind"},
    {1148, "the flagged columns of the table do not have the types its kind needs"},
    {1149, "the number of values does not match the number of columns"},
    {1150, "a value does not suit column &1"},
    {1151, "&1 is not allowed for an item of type &2"},
    {1152, "decimal digits beyond the decimals of column &1 are dropped"},
    {1153, "the table's contents are too large"},
    {1154, "the table has more columns than allowed"},
    {1155, "a resident table cannot have the single use type"},
    {1156, "the message table name must be 6 or 7 characters long"},
    {1166, "the item has more decimals than its length allows, or decimals it may not have"},
    {1167, "the length of group &1 differs from the sum of its items (&2)"},
    {1168, "the length is not allowed for the item's type"},
    {1169, "a level-77 item may occur only once"},
    {1170, "the value is not a valid &1"},
    {1171, "the item's level does not fit the levels before it"},
    {1172, "the item's type is not allowed inside a double-byte or mixed group"},
    {1173, "&1 is not allowed for a shared item"},
    {1174, "a filler item cannot be shared"},
    {1175, "the data code does not suit a hexadecimal item"},
    {1176, "a hexadecimal item needs a data code"},
    {1177, "the item's type takes no data code; it is dropped"},
    {1178, "no column name is given; the item's name is used"},
    {1179, "EVENSQL applies only to packed items"},
    {1180, "&1 is not allowed for a record parameter or storage entry"},
    {1181, "the data type is not allowed for an &1 parameter"},
    {1182, "the return value is not allowed here, or it is required and missing"},
    {1183, "&1 is not allowed for a generic type"},
    {1184, "a map item parameter cannot be shared"},
    {1186, "the root segment may not have a parent"},
    {1187, "a dependent segment needs a parent"},
    {1188, "parent &1 is not a segment of the PCB"},
    {1189, "segment &1 names itself as its parent"},
    {1190, "the PCBs are not in the order TP, DB, PLUD"},
    {1191, "&1 is not allowed for a PCB of type &2"},
    {1192, "the segment hierarchy is deeper than 15 levels at segment &1"},
    {1193, "IKEY is allowed only for the root segment"},
    {1208, "the map's devices must all be of one device class"},
    {1209, "device &1 is replaced by &2"},
    {1210, "numeric edits are given for a field that is not numeric"},
    {1211, "no field of the map has a position"},
    {1212, "the field or item is too short for its attributes or minimum input"},
    {1213, "the edit order is missing, repeated or has a gap"},
    {1214, "folding is asked for a field of a map without variable-field folding"},
    {1215, "the field's folding is set while the map folds variable fields"},
    {1216, "the attribute is not allowed for an item of type &1"},
    {1217, "the date edit mask does not suit the item's type or length"},
    {1218, "a date edit mask may not be combined with numeric or hexadecimal edits"},
    {1219, "the low bound of the range is above the high bound"},
    {1220, "a range bound has more integer digits than the item"},
    {1221, "a range bound has a decimal point but the item has no decimals"},
    {1222, "a range bound is signed but the item is not"},
    {1223, "a range bound has more fraction digits than the item; they are cut"},
    {1224, "a numeric field with decimals or a sign is made right-justified"},
    {1225, "a numeric item needs a justification"},
    {1226, "hexadecimal edit is not allowed for a double-byte, mixed or numeric field"},
    {1227, "a fill character is not allowed for a double-byte item"},
    {1228, "decimals or numeric edits are given for an item that is not numeric, or decimals for a filler"},
    {1229, "thousands separators need at least 4 integer digits"},
    {1230, "the field is too short for its numeric edits (position &1)"},
    {1231, "the message field ignores decimals, edit order, range and index"},
    {1232, "the message field should not be double-byte or numeric"},
    {1233, "the message field's length must be from 11 to 78"},
    {1235, "array &1 has a gap in its indexes"},
    {1236, "an element of array &1 differs from the first one in its &2"},
    {1237, "edit attributes belong on the array's first element only"},
    {1238, "an index of array &1 is used twice"},
    {1239, "array &1 does not start at index 1"},
    {1240, "a double-byte item or field has an odd length"},
    {1241, "a double-byte or mixed field needs a double-byte device (position &1)"},
    {1242, "a text field holds shift characters"},
    {1243, "outlining needs a double-byte device"},
    {1244, "the field has no position on the map"},
    {1245, "edit attributes are given for a field without a name"},
    {1246, "the field wraps double-byte text badly on a double-byte printer"},
    {1247, "&1 has more values than allowed"},
    {1248, "only one field may hold the cursor"},
    {1249, "the map does not fit device &1"},
    {1250, "the map is larger than 32767 positions"},
    {1251, "fields overlap, or a field runs past the end of the map (&1)"},
    {1252, "the value does not fit its field"},
    {1253, "the field lies outside the map or wraps where it may not (&1)"},
    {1254, "a variable field reaches the last column or ends the map (&1)"},
    {1255, "the fields are not in position order (&1)"},
    {1266, "the map has the same name as its map group"},
    {1267, "the area does not fit device &1"},
    {1268, "device &1 is already named by another area of the map group"},
    {1282, "the file does not begin with an exchange-format header; the import stops"},
    {1283, "the member's level &2 is newer than this import reads"},
    {1284, "&1 is not a valid date and time"},
    {1285, "the part's &1 is later than the current time"},
    {1286, "syntax error at &1 in &2"},
    {1287, "the part ends without its end tag &1"},
    {1288, "&1 is not expected after &2"},
    {1289, "keyword &1 is missing from &2"},
    {1290, "the older word &1 is taken as &2"},
    {1291, "only one of the two names may be given in &1"},
    {1292, "&1 lists a converted device model"},
    {1293, "keyword &1 is given twice in &2"},
    {1294, "&1 is given more than once for &2"},
    {1295, "the value of &1 is not valid"},
    {1296, "the input holds a word that the exchange format does not know"},
    {1297, "the exchange file ends in the middle of a part"},
    {1298, "the import stopped; the last part it finished was &1 &2"},
    {1299, "the file &1 cannot be opened"},
    {1300, "the value of &1 is longer than its field; it is cut"},
    {1301, "lines of the prologue longer than 60 characters were wrapped"},
    {1302, "the description is longer than 30 characters; it is cut"},
    {1303, "the items of the group are longer than its type allows"},
    {1304, "a value of &1 is out of its range"},
    {1305, "a not-sign comparison is written as its plain operator"},
    {1306, "the field's value has unpaired shift characters"},
    {1307, "a main process has the name of its application"},
    {1308, "a name is not valid, or the encoded block has no room"},
    {1309, "the value of &1 is not a valid name"},
    {1310, "&1 holds a name that is not valid"},
    {1311, "&1 holds a national character"},
    {1312, "parameter &1 is given twice or repeats a PCB number"},
    {1315, "&1 is not a name or a qualified name"},
    {1316,
     "the text after a statement's semicolon on its line is a comment and never runs, though it reads as a "
     "statement: &1 (write one statement a line)"},
    {2001, "internal error in the statement parser (&1)"},
    {2002, "the expression is nested too deeply"},
    {2003, "too many messages; the parse of this logic stops"},
    {2004, "a semicolon is inserted after &1"},
    {2005, "the logic ends before its last statement is complete"},
    {2006, "statements are skipped from column &1 on to get past a syntax error"},
    {2007, "a string literal is not closed on its line"},
    {2008, "a character starts no word, number or operator"},
    {2009, "the name is too long"},
    {2010, "the name is not valid"},
    {2012, "an operator needs a blank on each side"},
    {2013, "a blank is needed before this word"},
    {2014, "a blank is needed after this word"},
    {2015, "a sign must stand right before its number (the sign ends and the number begins in columns &1)"},
    {2016, "the string literal is empty"},
    {2018, "the line has unpaired shift characters"},
    {2019, "the number is out of the range allowed here"},
    {2020, "the number is too long or badly formed"},
    {2021, "a function cannot be called here"},
    {2023, "a line of the text block is too long"},
    {2024, "IF and WHILE are nested more than 15 deep"},
    {2025, "ELSE or END has no open IF or WHILE"},
    {2026, "an IF or WHILE has no END"},
    {2027, "return statements with and without a value are mixed"},
    {2028, "the subscript of the PCB parameter is not valid"},
    {2029, "a qualified or subscripted name holds a blank"},
    {2030, "the attribute words conflict"},
    {2031, "rounding is not allowed with the remainder operator"},
    {2032, "the remainder operator is used more than once or with more than two operands"},
    {2033, "the name begins with the reserved prefix but is not a special word"},
    {2034, "the value &1 is not allowed for this word"},
    {2035, "the special word is not allowed here"},
    {2036, "the PCB parameter's subscript must be a whole number"},
    {2037, "the PSB and PCB parameters may not both be passed"},
    {2039, "the argument is not allowed here"},
    {2040, "a call has more than 30 arguments"},
    {2041, "the concatenation function has the wrong number of arguments"},
    {2042, "the data code does not suit the item's type and length"},
    {2043, "an argument of the concatenation function is of the wrong kind"},
    {2044, "the arguments of the wait function are not valid"},
    {2045, "the arguments of the conversion function are not valid"},
    {2046, "the purge function has the wrong number of arguments"},
    {2047, "the argument of the purge function is not valid"},
    {2048, "the logic line is too long"},
    {2050, "the arguments of the string copy function are not valid"},
    {2051, "the arguments of the string compare function are not valid"},
    {2052, "the arguments of the string length function are not valid"},
    {2053, "the arguments of the string set function are not valid"},
    {2054, "the arguments of the string find function are not valid"},
    {2055, "the arguments of the string concatenate function are not valid"},
    {2056, "the arguments of the string concatenate-with-separator function are not valid"},
    {2057, "the arguments of the string token function are not valid"},
    {2058, "the arguments of the string terminate function are not valid"},
    {2059, "function &1 needs exactly one valid argument"},
    {2060, "the arguments of function &1 are not valid"},
};

// A row added out of order stops the build here; without this test the binary search could miss
// rows that are in the table. The comparison is strict, so two neighbouring rows with one number
// still pass, and the search would then stop at the first of them. A new message therefore needs a
// number that is not yet in the table.
static_assert(std::is_sorted(std::begin(kTexts), std::end(kTexts),
                             [](const MessageText& a, const MessageText& b) { return a.number < b.number; }));

// Stands in for a missing row, so that a text lookup by number yields a readable string and not
// null. It holds no & marker, so formatting gives it back unchanged whatever inserts come with it.
constexpr const char* kUnknownText = "no text is known for this message number";

// Finds the row for a number, or null when the table has none. The text lookup and the has-text
// query both go through it, so they agree on which numbers are known.
const MessageText* find(uint32_t number) {
  // Gives the first row whose number is not below the one asked for, which need not be a match.
  // For 103 it stops at the row of 104; for 2061, above the last number, it gives the end of the
  // table.
  const auto* at = std::lower_bound(std::begin(kTexts), std::end(kTexts), number,
                                    [](const MessageText& entry, uint32_t n) { return entry.number < n; });
  // The end test has to come first, because the end position is not a row and may not be read. The
  // equality test then turns a near miss into null: 103 landed on 104, so it is reported as not
  // found.
  return at != std::end(kTexts) && at->number == number ? at : nullptr;
}

}  // namespace

extern "C" {

// Gives the raw text with its & markers still in place; CmnEsfFormatMessage fills them. The result
// is never null, and that function's loop relies on this, since it reads the first character
// without a test. The caller does not own the string.
const char* CmnEsfMessageText(uint32_t number) {
  const MessageText* entry = find(number);
  return entry != nullptr ? entry->text : kUnknownText;
}

// Tells a number with a text of its own from one that gets the fallback sentence, which
// CmnEsfMessageText alone does not reveal. 104 answers 1, 103 answers 0.
uint32_t CmnEsfMessageHasText(uint32_t number) { return find(number) != nullptr ? 1 : 0; }

// Builds the whole line first and then copies what fits into out, always ending it with a NUL when
// size is above 0. The return value is the length of the full line without the NUL, however small
// the buffer is. Message 1299 with the insert A.ESF is 31 characters long: with size 10 the buffer
// gets the first 9 and a NUL, and the answer is still 31. A call with size 0 only measures and
// leaves out untouched, so out may then be null.
size_t CmnEsfFormatMessage(uint32_t number, const char* const* inserts, uint32_t count, char* out, size_t size) {
  std::string line;
  // The pointer moves through the catalogue text only. Inserted words go straight to the line and
  // are not scanned again, so an insert that itself contains &1 appears as it is and cannot pull
  // in another insert.
  for (const char* at = CmnEsfMessageText(number); *at != '\0';) {
    // Looking at the second character is within bounds even when & is the last one, because the
    // closing NUL is then read and fails the range test. Just one digit counts: &12 would be
    // insert 1 followed by the character 2. An & without a digit from 1 to 9 after it is copied as
    // ordinary text.
    if (at[0] == '&' && at[1] >= '1' && at[1] <= '9') {
      // Markers count from 1 and the array from 0, so &1 takes inserts[0] and &9 takes inserts[8].
      const uint32_t index = static_cast<uint32_t>(at[1] - '1');
      // An insert counts as absent when there is no array, when count is too small for the marker,
      // or when the entry itself is null. The index is compared with count before the array is
      // read, so a text that asks for more inserts than were given reads nothing beyond them.
      const char* insert = inserts != nullptr && index < count ? inserts[index] : nullptr;
      // An absent insert shows as a question mark, which keeps the gap visible: 1290 with the
      // single insert OLD reads "the older word OLD is taken as ?". An empty string is not absent
      // and adds nothing.
      line += insert != nullptr ? insert : "?";
      at += 2;
    } else {
      line += *at++;
    }
  }
  // An empty last insert would leave a blank at the end of the line.
  while (!line.empty() && line.back() == ' ') line.pop_back();
  // With size 0 there is no room even for the NUL, and size - 1 below would wrap round to the
  // largest size_t and let the copy write the whole line.
  if (size > 0) {
    // One byte is kept back for the NUL. The cut counts bytes and does not look for a word or
    // character boundary.
    const size_t n = std::min(line.size(), size - 1);
    std::memcpy(out, line.data(), n);
    out[n] = '\0';
  }
  // Counted after the trailing blanks were removed and before the cut to the buffer, so a result
  // equal to or above a nonzero size tells the caller that the line was shortened.
  return line.size();
}

}  // extern "C"

// Turns the linked message records of an import into a flat list, in the order of the chain. The
// chain mixes kinds of record: a record of type 1 names a part, and the messages of types 4 and 5
// behind it belong to that part until the next type 1 record. Other types are passed over. A null
// list gives an empty result.
std::vector<CmnEsfListedMessage> CmnEsfListMessages(const MessageRecord* list) {
  std::vector<CmnEsfListedMessage> out;
  // Remembers the latest part record across rounds of the loop, since a message record is tied to
  // its part by position alone. It stays null until the first part record, and messages met before
  // that are listed without a part being filled in.
  const MessageRecord* part = nullptr;
  for (const MessageRecord* r = list; r != nullptr; r = r->next.get()) {
    if (r->type == '1') part = r;
    // This test must stay ahead of the cast below: the bytes behind a record are read as a message
    // block for these two types only. A part record also leaves the round here, after it has been
    // remembered.
    if (r->type != '4' && r->type != '5') continue;
    // The message block has no pointer of its own; it starts directly behind the record header,
    // sizeof *r bytes on. Code that creates these records and this line must agree on that layout.
    auto* b = reinterpret_cast<const StoredMessageBlock*>(reinterpret_cast<const char*>(r) + sizeof *r);
    CmnEsfListedMessage m;
    m.number = b->number;
    m.line = b->line;
    m.column = b->column;
    if (part != nullptr) {
      // The part's name follows its record header in the same way. It is taken by length and needs
      // no NUL at its end.
      const char* name = reinterpret_cast<const char*>(part) + sizeof *part;
      // The stored length is capped at the width of a name, so that a part record with more data
      // behind it contributes no more than its name. The blanks that pad the name are then
      // trimmed. A name of nothing but blanks becomes empty yet still counts as named, which is
      // the case CmnEsfMessagePlace words as a part without a name.
      const size_t length = std::min<size_t>(part->length, kPartNameWidth);
      m.part.assign(name, length);
      while (!m.part.empty() && m.part.back() == ' ') m.part.pop_back();
      // A name given is never all question marks: the list fills a missing
      // name with them.
      m.partNamed = m.part.size() != kPartNameWidth || m.part.find_first_not_of('?') != std::string::npos;
    }
    // The inserts form their own chain, starting in the block. They are collected in chain order,
    // so the first one lands at index 0, the place CmnEsfFormatMessage looks for &1.
    const StoredInsert* insert = b->firstInsert.get();
    // Two limits end the loop, whichever comes first: the count in the block and the end of the
    // chain. A count larger than the chain therefore does not follow a null pointer, and a chain
    // longer than the count is not read past it.
    for (unsigned i = 0; i < b->insertCount && insert != nullptr; ++i, insert = insert->next.get())
      m.inserts.push_back(CmnEsfInsertText(b->number, insert->type, insert->data.get(), insert->length));
    // The entry is moved because it is not used again; each message starts with a fresh one, so no
    // part name or insert carries over from the message before.
    out.push_back(std::move(m));
  }
  return out;
}

std::string CmnEsfMessagePlace(uint32_t line, bool partNamed, const std::string& part) {
  if (line != 0) return "line " + std::to_string(line);
  // Has to be asked before the name is looked at. For a part whose name was missing,
  // CmnEsfListMessages leaves the filler question marks in the name and clears only this flag, so
  // without the test they would be shown as if they were a name.
  if (!partNamed) return "(no line, no part)";
  // Reached when a part is known but its name was all blanks and trimmed to nothing; the last line
  // would otherwise give "in " with nothing after it.
  if (part.empty()) return "(no line, part without a name)";
  return "in " + part;
}
