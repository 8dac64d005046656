// qhvcdra: the character conversion service. It answers questions about CCSIDs
// from the CCSID resource and converts character data between CCSIDs with the
// methods of the conversion-method table.
//
// Every number is passed by address as a signed 32-bit integer; no procedure has
// a result: the outcome is in the caller's 12-byte FeedBack (status, reason, then
// eight bytes set to 0). A multi-step conversion is CDRMSCI (gives a Token),
// CDRMSCP any number of times, CDRMSCC once.
//
// Where the service finds its files: the configuration file QHVCDRA.CFG is taken
// from the folder named by the environment variable CDRASRV (else the current
// folder); the CCSID resource (QHVCDRAC.r/.i), the method table (QHVCDRAG.r) and
// the conversion tables (*.CTB) from the configured directory, then from CDRASRV.
// The service is not thread-safe: call it from one thread at a time.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct FeedBack {
  uint16_t status;
  uint16_t reason;
  uint8_t rest[8];
} FeedBack;

// The handle of one multi-step conversion: the token number in the first 32-bit
// word (native order), -1 there when none; the other 28 bytes are 0xFF.
typedef struct Token {
  uint8_t bytes[32];
} Token;

// Initialises the service (every procedure but CDRXSRF and CDRCVRT does so on
// first use). The configuration calls CDRASRV_CfgHndlr_* are in cdrasrv_config.h.
void CDRASRVI_Init(void);

void CDRXSRF(const FeedBack* InputFeedBack, int32_t* Status, int32_t* Reason, FeedBack* fb);
void CDRGESE(const int32_t* ccsid, int32_t* esel, FeedBack* fb);
void CDRGCSP(const int32_t* ccsid, const int32_t* n1, int32_t* n2, int32_t* cscpl, FeedBack* fb);
void CDRGESP(const int32_t* ccsid, const int32_t* n1, int32_t* n2, int32_t* esid, int32_t* cscpl,
             FeedBack* fb);
void CDRGCTL(const int32_t* ccsid, const int32_t* Sel, const int32_t* n1, int32_t* n2,
             int32_t* CtlFdF, FeedBack* fb);
void CDRSMXC(const int32_t* cp, const int32_t* scheme, int32_t* ccsid, int32_t* esr,
             FeedBack* fb);
void CDRSCSP(const int32_t* cscpl, const int32_t* n1, const int32_t* scheme, int32_t* ccsidr,
             int32_t* esr, FeedBack* fb);
void CDRCVRT(void* a1, void* a2, void* a3, void* a4, void* a5, void* a6, void* a7, void* a8,
             void* a9, void* a10, void* a11, void* a12);
void CDRMSCI(const int32_t* ccsid1, const int32_t* StringType1, const int32_t* ccsid2,
             const int32_t* StringType2, const int32_t* gccasn, Token* token, FeedBack* fb);
void CDRMSCP(const Token* token, const uint8_t* String1, const int32_t* Length1,
             const int32_t* Length2, uint8_t* String2, int32_t* OutLength, int32_t* ErrorByteNr,
             FeedBack* fb);
void CDRMSCC(Token* token, FeedBack* fb);

#ifdef __cplusplus
}
#endif
