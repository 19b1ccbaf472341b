// The machine's text is code page 866 (the card's character set); a log wants UTF-8.
#pragma once
#include <string>
#include <string_view>

namespace pc::headless {

std::string Cp866ToUtf8(std::string_view text);  // bytes below 0x80 stay as they are

}  // namespace pc::headless
