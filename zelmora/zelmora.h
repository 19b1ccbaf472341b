// ZELMORA: the whole public API of the library.
#pragma once

#include "zelmora/core/graphstate.h"
