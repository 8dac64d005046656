#include "cobc.h"
