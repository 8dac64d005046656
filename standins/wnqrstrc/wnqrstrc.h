// wnqrstrc: the process trace stream of the ODBC vehicle. A line is built by
// appending its parts and ending it; each append answers the stream so parts
// chain. Lines go to the file WNQRSTRC_FILE names, each ended by LF, nothing
// added. Tracing is on while WNQRSTRC_LEVEL is set and not "0"; both settings
// are read when asked, so a process may switch them.
#pragma once

#include <cstdint>

struct WnqrsTrace;

extern "C" {
// The one stream of the process (made on first use).
WnqrsTrace* wnqrstrcStream(void);
// Non-zero when lines are wanted.
int32_t wnqrstrcIsOn(WnqrsTrace* stream);
WnqrsTrace* wnqrstrcAppendText(WnqrsTrace* stream, const char* text);
WnqrsTrace* wnqrstrcAppendInt(WnqrsTrace* stream, long value);
WnqrsTrace* wnqrstrcAppendChar(WnqrsTrace* stream, char c);
// Writes the line built so far (even with tracing off: the caller decides) and
// starts a new one.
WnqrsTrace* wnqrstrcEndLine(WnqrsTrace* stream);
}
