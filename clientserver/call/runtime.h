// Helpers shared by the units of wnq40api (not part of its public interface).
#pragma once

#include <initializer_list>
#include <string>

#include "wnq40api.h"

namespace wnq {

// Reasons of the runtime that the message file gives texts for.
enum Reason : uint32_t {
  kNoLinkEntry = 7000,
  kConvTableMissing = 7005,
  kConvTableOpen = 7010,
  kLinkTableOpen = 7015,
  kConvTableBad = 7020,
  kNoMemory = 7025,
  kNoItem = 7035,
  kBadItem = 7040,
  kNoEntry = 7045,
  kServerError = 7050,
  kBadDirection = 7055,
  kNoModule = 7060,
  kBadParmDesc = 7065,
  kLinkSyntax = 7075,
  kNoDriver = 7080,
  kNoApplication = 7085,
  kNoSession = 7095,
  kNoDefaultLinkTable = 7105,
  kDataEndsInNumber = 7120,
  kLayoutFailed = 7135,
  // Checks of lengths and offsets that callers, tables and peers hand in.
  kParmPastLength = 7140,    // a description's items run past the parameter's stated length
  kLinkValueTooLong = 7145,  // a linkage-table value is longer than its field
  kTooManyParms = 7150,      // a test-facility or ZOR call carries more than fits
  kBadArgument = 7155,       // a required argument is missing
  kConvTableSize = 7160,     // a .CTB file is cut inside its tables or longer than a table
  kDbVehicle = 7530,
  kTestFacilityStatus = 7890,
};

// Fills the completion block with return code 8, a reason and inserts, writes
// the error line and returns 8.
int32_t fail(Cmcomp* comp, uint32_t reason, std::initializer_list<std::string> inserts = {});
// The same without the error line (callers that trace later).
void setError(Cmcomp* comp, uint32_t reason, std::initializer_list<std::string> inserts = {});

void setOk(Cmcomp* comp);  // return code and reason 0

// Formatted trace line (printf style).
void tracef(int kind, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Reads the trace settings again at the next line (tests change them).
void resetTraceSettings();

// Trace of a call description (ten information lines).
void traceLinkDesc(const CmLinkDesc* link);

// Dump switches, read by every CMINIT.
extern bool dumpData;
extern bool dumpConv;
void readDumpSwitches();

// Dump of parameters (kind 0, 1 or 2) to the dump file.
void dump(const char* name, int count, void* const* data, unsigned char* const* descriptions,
          const CmLinkDesc* link, const char* title, int kind, uint32_t dataLength = 0);

// The current session (process-wide).
extern CmSession* currentSession;

// Scans the text of a linkage table; the entries read are appended to
// `entries` (free them with freeLinkEntries). Returns 0 or a reason.
uint32_t scanLinkTable(const std::string& text, CmLinkEntry** entries, std::string* badKeyword);
void freeLinkEntries(CmLinkEntry* entries);

// Frees both linkage-table caches of a session.
void freeLinkCaches(CmSession* session);

// Looks a file up along the program search path; empty when not found.
std::string findOnSearchPath(const std::string& fileName);

// A bare name for a file or module: no separator, no "..", not empty.
bool isPlainName(const std::string& name);

// Text of a field of fixed width (up to its first NUL).
std::string fieldText(const char* field, size_t width);
// Copies a text into a field of fixed width, NUL-terminated, cut to fit.
void setField(char* field, size_t width, const std::string& text);

bool equalsNoCase(const std::string& a, const std::string& b);
std::string upper(std::string text);

// Replaces the layout library's module name (tests bind a stand-in of their own).
void setLayoutModuleName(const char* name);

// Makes the next CMCONV load its table again (tests rewrite table files).
void forgetConversionTable();

// Reads the gateway's answer from its connection back: header, the exchange's
// key, then the UI record into a record of `capacity` bytes. Answers 0, or 4
// when the bytes are wrong, short or do not fit (nothing is written past
// `capacity`).
int32_t receiveUiAnswer(int accepted, unsigned char* record, size_t capacity,
                        const unsigned char key[4]);

}  // namespace wnq
