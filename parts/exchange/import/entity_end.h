// The end-of-entity step of the exchange import (QYWPEFDF): the checks that run
// around every entity kind's own end routine.
#pragma once

#include <cstdint>

#include "zvqcmn40.h"

struct MemberHeader;

// Messages of the step's common checks.
enum : uint16_t { kEsfLevelTooNew = 1283, kEsfFutureTime = 1285, kEsfKeywordMissing = 1289 };

extern "C" {
// Ends an entity of the kind: the time-stamp check for the kinds that end a
// whole member, the kind's routine, then the level check at the end tag. Answers
// 0, or the number of the last message a site recorded.
uint32_t QYWPEFDF(ProcedureContext* env, MemberHeader* header, uint8_t kind);
}
