/* The search engine's API library as the search CGI uses it. The engine is an
   outside product; this header and the stand-in beside it cover only the calls
   the CGI makes, the item stream they carry and the results it relies on.

   Requests and results are streams of items: a 2-byte big-endian length (data +
   5), a 2-byte big-endian item code, a kind byte and the data. Every call
   answers 0 or an engine return code; handles are opaque numbers. */
#ifndef QJBAPI_H
#define QJBAPI_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef uint32_t KrvHandle;

/* The diagnostics area each call fills on failure. */
typedef struct KrvDiagnostics {
  int32_t returnCode;
  int32_t reason;
  char text[128];
} KrvDiagnostics;

/* Item kinds. */
enum { KRV_GROUP_OPEN = 0xE2, KRV_GROUP_CLOSE = 0xC5, KRV_VALUE = 0xC1 };

int KRVSTARTSESSION(uint32_t length, const unsigned char* request, KrvHandle* session,
                    KrvDiagnostics* diagnostics);
int KRVOPENINDEX(KrvHandle session, uint32_t length, const unsigned char* request,
                 KrvHandle* index, KrvDiagnostics* diagnostics);
int KRVCREATEINDEXGROUP(KrvHandle session, uint32_t length, const unsigned char* request,
                        KrvHandle* group, KrvDiagnostics* diagnostics);
int KRVADDQUERYSCOPE(KrvHandle session, KrvHandle group, uint32_t length,
                     const unsigned char* request, KrvDiagnostics* diagnostics);
/* target: an index handle or a group handle. */
int KRVSEARCH(KrvHandle session, KrvHandle target, uint32_t length, const unsigned char* request,
              KrvHandle* result, uint32_t* hits, KrvDiagnostics* diagnostics);
int KRVRANK(KrvHandle session, KrvHandle result, KrvDiagnostics* diagnostics);
int KRVCREATERESULTLIST(KrvHandle session, KrvHandle result, KrvHandle* list,
                        KrvDiagnostics* diagnostics);
int KRVSORT(KrvHandle session, KrvHandle list, uint32_t length, const unsigned char* request,
            KrvDiagnostics* diagnostics);
/* One part of the result list: a buffer of items that stays valid until the
   next call; answers 1 while more is to come, 0 with the last part. */
int KRVGETRESULTLIST(KrvHandle session, KrvHandle list, const unsigned char** buffer,
                     uint32_t* length, KrvDiagnostics* diagnostics);
int KRVDELETERESULTLIST(KrvHandle session, KrvHandle list, KrvDiagnostics* diagnostics);
int KRVDELETERESULT(KrvHandle session, KrvHandle result, KrvDiagnostics* diagnostics);
int KRVDELETEINDEXGROUP(KrvHandle session, KrvHandle group, KrvDiagnostics* diagnostics);
int KRVCLOSEINDEX(KrvHandle session, KrvHandle index, KrvDiagnostics* diagnostics);
int KRVENDSESSION(KrvHandle session, KrvDiagnostics* diagnostics);

#ifdef __cplusplus
}
#endif

#endif
