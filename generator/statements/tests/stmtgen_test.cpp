#include "stmtfixture.h"
