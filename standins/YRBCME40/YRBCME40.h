// Stand-in of the outside comment-text library that the generator loads by name.
// Its numbered texts come from "YRBCME40.txt" in the folder of this library
// (lines "<number> <text>"); when YRBCME40_LOG names a file, every request is
// appended to it.
#pragma once

extern "C" {

// Copies text `number` into `buffer` (at most size - 1 characters, NUL-ended) and
// returns its length. 0 with *error 0: no such text; 0 with *error non-zero:
// the texts could not be read (the system error number).
int CmeLoadString(unsigned number, char* buffer, int size, int* error);
}
