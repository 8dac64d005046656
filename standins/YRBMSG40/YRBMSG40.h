// Stand-in of the outside message service that the generator imports. It reads
// numbered message texts from "<message file>.msg" text files: in the folder
// named by YRBMSG40_PATH when set, else in the folder of this library. When
// YRBMSG40_LOG names a file, every request is appended to it.
#pragma once

extern "C" {

// Opens a message file by name; 0 when it could be opened, non-zero otherwise.
unsigned long CmnMessageOpen(const char* fileName);

// Places the text of message `number` of `fileName`, its placeholders %1 to %9
// replaced by the inserts, in `buffer` (at most size - 1 bytes, NUL-ended).
// Returns the number of text bytes, 0 when there is no text for the number.
unsigned long CmnMessageGet(unsigned long number, char* fileName, char** inserts,
                            unsigned long insertCount, char* buffer, unsigned long size);
}
