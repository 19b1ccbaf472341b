// Internals of the virtual screen: the picture as a draw target.
#pragma once
#include "zelmora/core/picture_target.h"
#include "zelmora/vscreen/vscreen.h"

namespace zelmora::vscreen {

// The walks' target over VirtualScreen; with no picture every row is dropped.
inline core::PictureTarget Picture() { return core::PictureTarget{VirtualScreen}; }

// True when (x, y) lies in the picture.
inline bool Inside(int32_t x, int32_t y) { return x >= 0 && x < VirtualWidth && y >= 0 && y < VirtualHeight; }

}  // namespace zelmora::vscreen
