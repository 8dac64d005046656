/* Per-thread support of the search engine's storage library: each thread that
   attaches keeps a 150-byte area under the key pGTlsIndex names, set up by
   InitNonZeroTLS. An outside product; this stand-in covers what the search CGI
   relies on. */
#ifndef QJBSVSHR_H
#define QJBSVSHR_H

#include <pthread.h>

#ifdef __cplusplus
extern "C" {
#endif

enum { QJB_TLS_AREA_SIZE = 150 };

extern pthread_key_t* pGTlsIndex;
void InitNonZeroTLS(void* area);

#ifdef __cplusplus
}
#endif

#endif
