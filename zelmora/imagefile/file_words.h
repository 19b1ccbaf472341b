// The picture files' header words and lengths are the library's file words.
#pragma once
#include "zelmora/core/file_words.h"

namespace zelmora::imagefile {
using core::FileLength;
using core::ReadWord;
using core::WriteWord;
}  // namespace zelmora::imagefile
