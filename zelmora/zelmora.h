// ZELMORA: the whole public API of the library.
#pragma once

#include "zelmora/core/graphstate.h"
#include "zelmora/core/mode.h"
#include "zelmora/core/bank.h"
#include "zelmora/core/draw.h"
#include "zelmora/core/keyboard.h"
#include "zelmora/core/timing.h"
#include "zelmora/core/helpers.h"
#include "zelmora/text/font.h"
#include "zelmora/text/message.h"
#include "zelmora/palette/palette.h"
#include "zelmora/sprite/sprite.h"
#include "zelmora/sprite/image.h"
#include "zelmora/sprite/hash.h"
#include "zelmora/sprite/spritefile.h"
#include "zelmora/sprite/tile.h"
#include "zelmora/sprite/plane.h"
