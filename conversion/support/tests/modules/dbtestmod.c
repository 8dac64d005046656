/* A module for the registry tests. Its hooks append "<event> <module>" lines to
   the file named by DBTEST_LOG; DBTEST_INIT_RC_<module> and DBTEST_EXIT_RC_<module>
   give the hooks' results. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#ifdef DBTEST_HOOKS

static void note(const char* event) {
  const char* path = getenv("DBTEST_LOG");
  if (path == NULL) return;
  FILE* f = fopen(path, "a");
  if (f == NULL) return;
  fprintf(f, "%s %s\n", event, DBTEST_NAME);
  fclose(f);
}

static unsigned short resultOf(const char* prefix) {
  char name[128];
  snprintf(name, sizeof name, "%s%s", prefix, DBTEST_NAME);
  const char* v = getenv(name);
  return v ? (unsigned short)atoi(v) : 0;
}

#endif

int DbTestValue(void) { return (int)strlen(DBTEST_NAME); }
int DbTestOther(void) { return 42; }

#ifdef DBTEST_HOOKS
unsigned short DYNBIND_Init(void) {
  note("init");
  return resultOf("DBTEST_INIT_RC_");
}
unsigned short DYNBIND_Exit(void) {
  note("exit");
  return resultOf("DBTEST_EXIT_RC_");
}
#endif
