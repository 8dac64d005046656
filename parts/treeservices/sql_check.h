// The SQL clause syntax checker. Part of zvqcmn40; reached through zvqcmn40.h.
//
// The checker reads a process's clause texts one character at a time through a
// ten-state machine. Kind 7 (the editor's check) stops at the first error; kind
// 10 (the exchange import's check) reports every error, rewrites the text into
// the current syntax and numbers messages by exchange-file lines. The state
// lives in the exported variables below, so one check runs at a time.
#pragma once

#include <cstdint>

#include "sql_clauses.h"

struct ExpandedRcd;
struct MessageContext;
struct MessageRecord;
struct NlsVars;
struct ParseResult;
struct ProcedureContext;

enum : uint32_t { kSqlCheckEditor = 7, kSqlCheckImport = 10 };

// Message numbers of the checker.
enum : uint32_t {
  kSqlMsgNoMemory = 102, kSqlMsgEmptyHost = 901, kSqlMsgBadColumn = 905, kSqlMsgInto = 907,
  kSqlMsgEmptyClause = 909, kSqlMsgOpenLiteral = 910, kSqlMsgOrderBySingleRow = 919,
  kSqlMsgOrderBySingleRowImport = 1084, kSqlMsgNotSign = 1305,
};

// The reference being collected: 85 bytes and a NUL; longer text is cut.
inline constexpr uint32_t kSqlNameBuffer = 86;

// One state routine: reads *ch (the character just read), sets *state to the
// next state and answers 0 to go on or the severity that ends the check.
typedef uint32_t (*SqlStateRoutine)(char* ch, uint32_t* state, char* name, ExpandedRcd* record, SqlClause* clause,
                                    uint32_t kind, const char* level, MessageContext* context);

extern "C" {

// Checker state (see the driver for when each is reset).
extern uint32_t ulImpCode;
extern uint32_t commacount;
extern uint32_t intocount;
extern uint32_t bFirstIntoMessage;
extern uint32_t bCompOpMsgIssued;
extern char HostVarStr[2];
extern char ColumnNameStr[2];
extern uint32_t bSeenLparen;
extern uint32_t bNonComment;
extern uint32_t bContinue;
extern uint32_t ulCharCounter;

uint32_t s0(char* ch, uint32_t* state, char* name, ExpandedRcd* record, SqlClause* clause, uint32_t kind,
            const char* level, MessageContext* context);
uint32_t s1(char* ch, uint32_t* state, char* name, ExpandedRcd* record, SqlClause* clause, uint32_t kind,
            const char* level, MessageContext* context);
uint32_t s2(char* ch, uint32_t* state, char* name, ExpandedRcd* record, SqlClause* clause, uint32_t kind,
            const char* level, MessageContext* context);
uint32_t s3(char* ch, uint32_t* state, char* name, ExpandedRcd* record, SqlClause* clause, uint32_t kind,
            const char* level, MessageContext* context);
uint32_t s4(char* ch, uint32_t* state, char* name, ExpandedRcd* record, SqlClause* clause, uint32_t kind,
            const char* level, MessageContext* context);
uint32_t s5(char* ch, uint32_t* state, char* name, ExpandedRcd* record, SqlClause* clause, uint32_t kind,
            const char* level, MessageContext* context);
uint32_t s6(char* ch, uint32_t* state, char* name, ExpandedRcd* record, SqlClause* clause, uint32_t kind,
            const char* level, MessageContext* context);
uint32_t s7(char* ch, uint32_t* state, char* name, ExpandedRcd* record, SqlClause* clause, uint32_t kind,
            const char* level, MessageContext* context);
uint32_t s8(char* ch, uint32_t* state, char* name, ExpandedRcd* record, SqlClause* clause, uint32_t kind,
            const char* level, MessageContext* context);
uint32_t s9(char* ch, uint32_t* state, char* name, ExpandedRcd* record, SqlClause* clause, uint32_t kind,
            const char* level, MessageContext* context);
extern const SqlStateRoutine SQLClauseStates[10];

// Checks the clause list at *holder (kind 7 or 10) against the record; `level`
// is the exchange level text (kind 10), `exit` the operation whose message list
// receives the messages. Answers the highest severity (0: nothing found).
uint32_t SQLValidateStatement(uint32_t kind, SqlClause** holder, ExpandedRcd* record, const char* level,
                              ProcedureContext* exit, uint32_t singleRow, uint32_t noResplit);
uint32_t SQLValidateStatement2(uint32_t kind, SqlClause** holder, ExpandedRcd* record, const char* level,
                               ProcedureContext* exit, uint32_t singleRow, uint32_t noResplit, const NlsVars* nls);

// The editor's check of a stored process (flat form) against a stored record.
// On return *messages and *buffer hold the collected messages and the 76-byte
// completion buffer; SQLValidateStatementSyntaxFree(*buffer) releases both.
// Answers the severity, or 102 when memory runs out.
uint32_t SQLValidateStatementSyntax(void* process, void* record, uint32_t singleRow, MessageRecord** messages,
                                    ParseResult** buffer, uint32_t unused);
void SQLValidateStatementSyntaxFree(ParseResult* context);

// Files message `number` and answers its severity raised to at least 8.
uint32_t SQLClauseError(uint32_t number, uint32_t kind, MessageContext* context, const char* const* inserts,
                        uint32_t count);
// 1 single-byte, 2 first and 3 second byte of a double-byte character, for the
// byte at `position` of the clause text.
uint32_t CallNLS_Whatitis(const SqlClause* clause, uint32_t position);
// 0 when the record has an item of that name, else message 905's severity.
uint32_t SQLValidateHostForm(const char* name, const ExpandedRcd* record);
// Puts blanks around the minus sign just read (kind 10): 0, or message 102's severity.
uint32_t SQLInsertBlanks(SqlClause* clause, uint32_t kind, MessageContext* context);

}  // extern "C"
