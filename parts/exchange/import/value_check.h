// The keyword-value check of the exchange import (QYWPEFCF). Part of zvqcmn40.
#pragma once

#include <cstdint>

struct ProcedureContext;

extern "C" {
// Checks the value on top of the nesting stack and copies it into `field`
// (`length` selects the rule; 0 an 8-character name, 19 a time stamp stored as
// 4 bytes, 2000 a long text). `flag` 'y' ends the field with a NUL, 'Y' only
// when the value was accepted, anything else leaves it blank-padded. Returns
// the number of the message raised for the value, or 0.
uint32_t QYWPEFCF(ProcedureContext* env, void* field, uint16_t length, char flag);
// Reads three unsigned numbers separated by `separator` (blanks allowed around
// them) into words[0..2]. 0; 8 when a number or separator is missing; the
// conversion's code for a number that is not valid. Words after a failure keep
// their values.
uint32_t VALSPLIT(const char* text, uint16_t length, char separator, uint16_t* words);
}

// The check as the actions' value service (flag character as check kind).
uint32_t EsfCheckValueService(ProcedureContext* env, uint32_t flag, void* field, uint16_t length);
