// Stand-in of the platform's CPI-C library (test support, not the product).
// Conversations run over TCP to 127.0.0.1: the partner LU name set by cmspln
// picks the port from the file that WCPIC32_PARTNERS names (lines "LU=port").
// WCPIC32_PROVIDER sets the description WinCPICStartup reports; WCPIC32_LOG
// names a file that gets one line per call (passwords shown as "<set>").
// Only loopback partners are reached: the handshake carries the password in
// the clear.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t CM_INT32;

// Return codes.
#define CM_OK 0
#define CM_ALLOCATE_FAILURE_NO_RETRY 1
#define CM_ALLOCATE_FAILURE_RETRY 2
#define CM_SECURITY_NOT_VALID 6
#define CM_TPN_NOT_RECOGNIZED 9
#define CM_TP_NOT_AVAILABLE_NO_RETRY 10
#define CM_DEALLOCATED_ABEND 17
#define CM_DEALLOCATED_NORMAL 18
#define CM_PARAMETER_ERROR 19
#define CM_PRODUCT_SPECIFIC_ERROR 20
#define CM_PROGRAM_ERROR_PURGING 22
#define CM_PROGRAM_PARAMETER_CHECK 24
#define CM_PROGRAM_STATE_CHECK 25
#define CM_RESOURCE_FAILURE_RETRY 27

#define WCPIC_DESCRIPTION_LENGTH 128
// The data area WinCPICStartup fills: the description starts at offset 2.
typedef struct WCPICDATA {
  uint16_t wVersion;
  char szDescription[WCPIC_DESCRIPTION_LENGTH];
} WCPICDATA;

// Side information entry of xcmssi (124 bytes): symbolic destination name 8,
// partner LU 17, reserved 3, TP name type (u32, host order) at 28, TP name 64
// at 32, mode name 8, security type (u32), user 8, password 8.
#define WCPIC_SIDE_INFO_LENGTH 124
#define WCPIC_SIDE_TP_TYPE_AT 28
#define WCPIC_SIDE_TP_NAME_AT 32
#define WCPIC_SIDE_TP_NAME_LENGTH 64
#define WCPIC_CONVERSATION_ID_LENGTH 8

int WinCPICStartup(uint16_t version, WCPICDATA* data);
int WinCPICCleanup(void);
void xcmssi(const unsigned char* key, const unsigned char* sideInfo, const CM_INT32* length,
            CM_INT32* rc);
void cminit(unsigned char* conversationId, const unsigned char* symbolicDestination,
            CM_INT32* rc);
void cmspln(const unsigned char* conversationId, const unsigned char* partnerLu,
            const CM_INT32* length, CM_INT32* rc);
void cmsmn(const unsigned char* conversationId, const unsigned char* modeName,
           const CM_INT32* length, CM_INT32* rc);
void cmstpn(const unsigned char* conversationId, const unsigned char* tpName,
            const CM_INT32* length, CM_INT32* rc);
void cmscst(const unsigned char* conversationId, const CM_INT32* securityType, CM_INT32* rc);
void cmscsu(const unsigned char* conversationId, const unsigned char* userId,
            const CM_INT32* length, CM_INT32* rc);
void cmscsp(const unsigned char* conversationId, const unsigned char* password,
            const CM_INT32* length, CM_INT32* rc);
void cmsct(const unsigned char* conversationId, const CM_INT32* conversationType, CM_INT32* rc);
void cmsf(const unsigned char* conversationId, const CM_INT32* fill, CM_INT32* rc);
void cmallc(const unsigned char* conversationId, CM_INT32* rc);
void cmsend(const unsigned char* conversationId, const unsigned char* buffer,
            const CM_INT32* length, CM_INT32* requestToSendReceived, CM_INT32* rc);
void cmserr(const unsigned char* conversationId, CM_INT32* requestToSendReceived, CM_INT32* rc);
void cmrcv(const unsigned char* conversationId, unsigned char* buffer,
           const CM_INT32* requestedLength, CM_INT32* dataReceived, CM_INT32* receivedLength,
           CM_INT32* statusReceived, CM_INT32* requestToSendReceived, CM_INT32* rc);
void cmsdt(const unsigned char* conversationId, const CM_INT32* deallocateType, CM_INT32* rc);
void cmdeal(const unsigned char* conversationId, CM_INT32* rc);

#ifdef __cplusplus
}
#endif
