#include "linepart.h"

ABoolean LinePart::lp_needHeader = 1;
