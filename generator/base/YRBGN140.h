// The base library of the generator: conditions, module tags and tracing, the
// code writer and its line formatters, files, strings and lists.
#pragma once

#include "astring.h"
#include "codegen.h"
#include "condition.h"
#include "environment.h"
#include "files.h"
#include "formatters.h"
#include "gentypes.h"
#include "module.h"
#include "ylist.h"
