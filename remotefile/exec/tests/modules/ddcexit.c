/* A user-exit module for the executor tests. Each exit is called with an
 * argument count, an array of argument addresses and a 15-byte condition token. */
#include <stdint.h>
#include <string.h>

static uint32_t lastCount = 0xFFFFFFFFu;

static void setSeverity(unsigned char* token, uint16_t severity, uint16_t number) {
  token[0] = (unsigned char)severity;
  token[1] = (unsigned char)(severity >> 8);
  token[2] = (unsigned char)number;
  token[3] = (unsigned char)(number >> 8);
}

/* Stores the sum of the 32-bit integers of arguments 1..n-1 into argument n. */
void ExitSum(uint32_t count, void** args, unsigned char* token) {
  lastCount = count;
  int32_t sum = 0, v;
  for (uint32_t i = 0; i + 1 < count; ++i) {
    memcpy(&v, args[i], 4);
    sum += v;
  }
  if (count) memcpy(args[count - 1], &sum, 4);
  setSeverity(token, 0, 0);
}

/* Reports a warning and fills the whole token with a recognisable pattern. */
void ExitWarn(uint32_t count, void** args, unsigned char* token) {
  (void)args;
  lastCount = count;
  for (int i = 0; i < 15; ++i) token[i] = (unsigned char)(0xA0 + i);
  setSeverity(token, 1, 4711);
}

void ExitFail(uint32_t count, void** args, unsigned char* token) {
  (void)args;
  lastCount = count;
  setSeverity(token, 2, 99);
}

uint32_t ExitLastCount(void) { return lastCount; }
