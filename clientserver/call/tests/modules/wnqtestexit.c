/* A conversion exit that has no tables to give, and a user exit that answers a
   fixed user id and password, for the tests. */
#include <string.h>

void* CONVEP(void) { return 0; }

static int calls;

short GetUserIDPassWord(unsigned char* record, int zero) {
  (void)zero;
  ++calls;
  memcpy(record, "TESTUSER", 8);
  memcpy(record + 20, "SECRET12", 8);
  return 0;
}

int wnqtestexit_calls(void) { return calls; }
