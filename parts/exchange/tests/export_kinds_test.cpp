#include "export_fixture.h"
