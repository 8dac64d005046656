/* The bison parser of exchange.y over a token array, for the table benchmark. Bison
   numbers the terminals it is given in order from 258 (t1) and keeps the end of input
   as 0, so terminal N is code 257 + N. */
#include <stddef.h>

#include "exchange_bison.h"

static const unsigned* stream;
static size_t length, next;

int xblex(void) { return next < length ? (int)(257 + stream[next++]) : 0; }

void xberror(const char* message) { (void)message; }

int ywpefpt_bison_codes_agree(void) { return t1 == 258 && t511 == 768; }

int ywpefpt_bison_parse(const unsigned* tokens, size_t count) {
    stream = tokens;
    length = count;
    next = 0;
    return xbparse();
}
