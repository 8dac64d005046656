// wnqconv: the conversion driver that the call runtime loads for call
// descriptions of version 2 and above. It converts each parameter from a client
// buffer into a separate server buffer and back, so a client field and its
// server field may differ in length and kind.
#pragma once

#include "wnq40api.h"

extern "C" {
// Fills the three entries (per-call reset, session end, convert); answers 0.
int32_t InitDriver(void** entries);
int32_t convStateResetOnCall(CmSession* session, CmLinkDesc* link, Cmcomp* comp,
                             const char* application);
int32_t convStateDelete(CmSession* session);
// The convert entry (exported under the module's name).
int32_t wnqconv(CmSession* session, CmConvDesc* desc, void* clientData, void* serverData,
                unsigned char* parmDesc, Cmcomp* comp);
}
