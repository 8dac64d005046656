/*
 * What the service routine and the string and arithmetic services share
 * inside the stand-in library: the wide form of a number, reading
 * characters as a number, and the end of a run at a statement.
 */
#ifndef UQKRTS_SHARED_H
#define UQKRTS_SHARED_H

#include <stddef.h>

#include <libcob.h>

/* A number as the services handle it: a leading sign, 18 integer and 18
   fraction digits (a numeric display field cobc moves to and from any
   numeric item). */
enum { WIDE_INTEGER = 18, WIDE_FRACTION = 18, WIDE_SIZE = 1 + WIDE_INTEGER + WIDE_FRACTION };
extern const cob_field_attr uqkrtsWideAttr;

/* Reads characters as a number into the wide form: blanks around it, a
   sign before or after the digits, a decimal point. 0 when the text is not
   a number. */
int uqkrtsReadNumber(unsigned char* wide, const unsigned char* text, size_t n);

/* Whether the n digits are all zeros. */
int uqkrtsDigitsZero(const unsigned char* digits, size_t n);

/* The order of two wide numbers: negative, 0 or positive. */
int uqkrtsCompareWide(const unsigned char* a, const unsigned char* b);

/* Characters as a message shows them: in quotes, a byte that is not
   printable as \xNN, the first 40 at most. */
void uqkrtsQuoted(char* out, size_t n, const unsigned char* text, size_t length);

/* The run ends at the statement running now: the error is told on standard
   error with the statement's process and line, and the program's next
   termination test leaves. */
void uqkrtsStatementError(const char* why);

/* The hexadecimal service (hex.c): a move, expansion or compression
   between `source` and `target`, or their comparison, as the request block
   asks; the comparison's answers go into the request block. */
void uqkrtsHexService(unsigned char* request, unsigned char* source, unsigned char* target);

/* The SQL stand-in (standins/uqksql) gives the run-time services its
   commit and rollback, so that the services of those names reach the
   database: the function is called with 1 for a commit, 0 for a rollback. */
void uqkrtsSqlTransactions(void (*transaction)(int commit));
/* The exit status of a run ended by an error: the low byte of its return
   code 693. */
enum { UQKRTS_RUN_ENDED_BY_ERROR = 693 & 0xFF };
/* Whether an error has ended the run (a service's error, or one of cobc's
   checks): the SQL stand-in rolls the run's work back at its end then. */
int uqkrtsRunEndedByError(void);

/* The data-conversion service (conversion.c): converts the data in place,
   field by field as the descriptor lays it out, with the conversion table
   named by the 8 characters `table`, from the local form to the remote one
   or back. */
void uqkrtsConvertService(const unsigned char* table, int localToRemote, unsigned char* desc, size_t descSize,
                          unsigned char* data, size_t dataSize);

/* The run ends at the I/O request running now: the error is told on
   standard error with the process, option and object of the request. */
void uqkrtsTerminateAtIo(unsigned char* cb, const char* why);

/* The outcome of a record-file or SQL request that the process's error
   routine handles; `what` says which request failed and how. */
void uqkrtsNoteIoOutcome(const unsigned char* cb, int failed, const char* what);

/* Where a DD name leads: DD_NAME or dd_NAME, else a file of that name in
   the current folder. */
const char* uqkrtsPathOf(const char* dd);

/* The record files reached through the service routine (datafiles.c). */
enum UqkrtsFileRequest {
  UQKRTS_HANDLE_XCB, UQKRTS_OPEN, UQKRTS_CLOSE, UQKRTS_READ, UQKRTS_WRITE, UQKRTS_ADD, UQKRTS_DELETE,
  UQKRTS_INQUIRY, UQKRTS_REPLACE, UQKRTS_SCAN, UQKRTS_SCANBACK, UQKRTS_UPDATE
};
/* Whether a control block is a record file's rather than a print
   destination's. */
int uqkrtsIsDataFile(const unsigned char* fcb);
/* Whether the control block's file information block is a record file's. */
int uqkrtsOwnsFib(const unsigned char* fcb);
/* Serves one request of the file of control block `fcb` with the record
   area `area` (NULL for none): its outcome goes into the block's status
   field; a failure without an error routine, and a request that cannot be
   served, end the run. */
int uqkrtsDataFileRequest(unsigned char* cb, int errorRoutine, enum UqkrtsFileRequest request, unsigned char* fcb,
                          unsigned char* area, size_t areaSize);

#endif
