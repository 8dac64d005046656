/* The help engine library's interface as the help launcher uses it. The engine
   is an outside product; this header and the stand-in beside it cover only the
   two calls, their command numbers and start codes. */
#ifndef ZVQELP10_H
#define ZVQELP10_H

#ifdef __cplusplus
extern "C" {
#endif

/* Engine commands of HtmlHelp. */
enum {
  HH_OPEN_FILE = 14,
  HH_SETTINGS = 15,
  HH_STATUS = 29,
  HH_SELECT_INSTANCE = 40
};

/* Start codes of StartHelpApps: start, local start and stop, each in normal,
   daemon and server form. */
enum {
  HH_START = 20, HH_START_DAEMON = 21, HH_START_SERVER = 22,
  HH_LOCAL = 23, HH_LOCAL_DAEMON = 24, HH_LOCAL_SERVER = 25,
  HH_STOP = 26, HH_STOP_DAEMON = 27, HH_STOP_SERVER = 28
};

int HtmlHelp(const char* text, int command, int argument);
int StartHelpApps(int code);

#ifdef __cplusplus
}
#endif

#endif
