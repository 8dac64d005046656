// Texts of the enumerated codes that part records store, indexed by the code.
// Trailing blanks belong to the texts.
#include "zvqcmn40.h"

extern "C" {

const char* const aszNoYes[2] = {"N ", "Y "};
const char* const aszScope[2] = {"GLOBAL", "LOCAL"};
const char* const aszDefined[2] = {"SHARED", "NONSHARED"};
// The index is the key number itself, so 12 gives "12 ". Entry 0 is empty rather than
// blank-padded.
const char* const aszPFKeys[25] = {"",    "01 ", "02 ", "03 ", "04 ", "05 ", "06 ", "07 ", "08 ",
                                   "09 ", "10 ", "11 ", "12 ", "13 ", "14 ", "15 ", "16 ", "17 ",
                                   "18 ", "19 ", "20 ", "21 ", "22 ", "23 ", "24 "};
// The order matches the first ten entries of aszParmItemTypes, so a data type code gives the same
// text in both tables.
const char* const aszDataTypes[10] = {"BIN", "CHA", "DBCS", "HEX", "MIX", "NUM", "NUMC", "PACK", "PACF", "UNICODE"};
const char* const aszEditType[4] = {"NONE", "BOOLEAN", "DATE", "TIME"};
const char* const aszUIType[9] = {"NONE",   "INPUT",        "OUTPUT",      "INPUTOUTPUT", "SUBMIT",
                                  "SUBMITBYPASS", "PROGRAMLINK", "FORM",       "HIDDEN"};
const char* const aszParmTypes[5] = {"", "RECORD", "ITEM", "MAPITEM", "SQLITEM"};
// Codes 10 to 19 are empty places that keep the ANY entries at 20 to 25. Removing them would shift
// ANYNUMERIC from 20 to 10.
const char* const aszParmItemTypes[26] = {"BIN", "CHA", "DBCS", "HEX", "MIX", "NUM", "NUMC",
                                          "PACK", "PACF", "UNICODE", "", "", "", "", "", "", "", "", "", "",
                                          "ANYNUMERIC", "ANYCHAR", "ANYDBCS", "ANYHEX", "ANYMIXED", "ANYUNICODE"};
// Here 1 is ITEM and 2 is RECORD, the reverse of aszParmTypes, so the two codes cannot be
// interchanged.
const char* const aszStorTypes[3] = {"", "ITEM", "RECORD"};
// The tag tables come in pairs, lower case and then upper case with a U suffix. Both of a pair
// share one index, so an entry added to one belongs in the other.
const char* const aszFieldTag[2] = {":cfield", ":vfield"};
const char* const aszFieldTagU[2] = {":CFIELD", ":VFIELD"};
const char* const aszAttrTag[2] = {":cattr", ":vattr"};
const char* const aszAttrTagU[2] = {":CATTR", ":VATTR"};
// Entry 0 is one blank, not an empty string, so a test for empty text does not detect it.
const char* const aszQualTag[2] = {" ", ":qual"};
const char* const aszQualTagU[2] = {" ", ":QUAL"};
const char* const aszPsbType[4] = {"", "TP", "DB", "PLUD"};
// From here to aszOutline each text ends in its own blank, so joined attributes stay apart: "BLINK
// " and "DARK " give "BLINK DARK ".
const char* const aszHilite[4] = {"NOHILITE ", "BLINK ", "RVIDEO ", "USCORE "};
const char* const aszIntensity[3] = {"NORMAL ", "DARK ", "BRIGHT "};
const char* const aszProtection[3] = {"UNPROTECT ", "PROTECT ", "ASKIP "};
const char* const aszData[2] = {"ALPHA ", "NUMERIC "};
const char* const aszColor[8] = {"MONO ", "BLUE ", "RED ", "PINK ", "GREEN ", "TURQUOISE ", "YELLOW ", "WHITE "};
const char* const aszOutline[6] = {"NOUTLINE ", "BOX ", "ORIGHT ", "OLEFT ", "OOVER ", "OUNDER "};
const char* const aszTabType[5] = {"UNSPECIFIED", "MATCHVALID", "MATCHINVALID", "RANGEMATCH", "MESSAGE"};
const char* const aszTypeUse[2] = {"SHARED", "SINGLE"};
const char* const aszSQLModel[3] = {"NONE", "UPDATE", "DELETE"};
// The entries after NA happen to be alphabetical, but the position is the stored code. A new
// option inserted in its alphabetical place would change the meaning of existing parts.
const char* const aszFunOption[15] = {"NA",       "ADD",  "CLOSE",    "CONVERSE", "DELETE",
                                      "DISPLAY",  "EXECUTE", "INQUIRY", "REPLACE", "SCAN",
                                      "SCANBACK", "SETINQ", "SETUPD",  "SQLEXEC", "UPDATE"};
const char* const aszClauseType[9] = {"SELECT",  "INTO",        "SET",    "WHERE",        "ORDERBY",
                                      "SQLEXEC", "FORUPDATEOF", "VALUES", "INSERTCOLNAME"};
const char* const aszRcdOrg[8] = {"INDEXED", "RELATIVE", "SERIAL", "WORKSTOR",
                                  "REDEFREC", "HQUSEG",  "SQLROW", "USERINTERFACE"};
const char* const aszAppType[5] = {"MAIN", "MAINBATCH", "CALLED", "CALLBATCH", "WEBMAIN"};
const char* const aszAppTblType[2] = {"RECORD", "TABLE"};
// ITEM is 3 here but 2 in aszParmTypes, which has no MAP entry.
const char* const aszAppParmType[4] = {"", "RECORD", "MAP", "ITEM"};
// Code 2 has no text, and SINGLESEG stays at 3.
const char* const aszAppExecMode[4] = {"NONSEGMENTED", "SEGMENTED", "", "SINGLESEG"};
// Codes 7 and 9 share the text YULTOVA, so a search by text cannot tell them apart and a scan from
// the start finds 7.
const char* const aszAppTgtSys[14] = {"",        "BAW",     "ZORVS", "ZORBMP", "KROBATCH", "KROTOVA", "QL5TOVA",
                                      "YULTOVA", "JIX",     "YULTOVA", "QL5",  "YEB",      "KS700",   "YEBTOVA"};
// The empty places at 2 and 4 to 7 hold the later codes in position.
const char* const aszAppRscType[18] = {"NA",   "TRANSIENT", "",     "TOLK",     "",      "",
                                       "",     "",          "SMSGQ", "MMSGQ",   "SEQ",   "PLUD",
                                       "QL5COBOL", "SEQRS", "SPOOL", "TEMPAUX", "TEMPMAIN", "TOLKRS"};
// Entries 6 to 11 repeat the six word operators as signs, in the same order: GE is 4 and ">=" is
// 10. Adding 12 instead reaches the reversed spelling, so "=>" is 16. EQ, GT and LT have
// one-character signs and leave 12, 14 and 15 empty.
const char* const aszFunRelOp[18] = {"EQ", "NE", "GT", "LT", "GE", "LE", "=", "\xAA=", ">",
                                     "<",  ">=", "<=", "",   "=\xAA", "", "", "=>", "=<"};
// The sign for a word is two places further on: OR is 1 and "|" is 3.
const char* const aszFunBoolOp[4] = {"AND", "OR", "&", "|"};
const char* const aszSign[3] = {"N  ", "LEA", "TRA"};
const char* const aszJustification[3] = {"N  ", "LEF", "RIG"};
const char* const aszFldFold[3] = {"N  ", "Y  ", "MAP"};
const char* const aszMsgTag[2] = {" ", ":messages"};
const char* const aszMsgTagU[2] = {" ", ":MESSAGES"};
const char* const aszTraceCategory[5] = {"NONE", "API", "INTERNAL", "HOOK", "RAD"};
const char* const aszVisitableType[6] = {"BUSINESSOBJECT", "DATAELEMENT", "INTERFACEUNIT",
                                         "RELATIONALTABLE", "VALUESTYLE", "WORKSPACE"};

}  // extern "C"
