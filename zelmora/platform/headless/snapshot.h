// Pictures of the visible screen for the headless front end.
#pragma once
#include <string>

namespace pc::headless {

bool WriteScreenPng(const std::string& path);   // a graphics mode through the DAC, 8-bit RGB
bool WriteTextScreen(const std::string& path);  // text mode: the 80x25 screen's lines
std::string TextScreen();                       // the last 25 console lines, wrapped at 80 columns

}  // namespace pc::headless
