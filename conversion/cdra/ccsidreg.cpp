#include "CCSIDREG.h"
