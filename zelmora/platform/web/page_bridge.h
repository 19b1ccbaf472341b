// What the web front end asks of the page (page.js holds the other side): the
// canvas, the queue of input events, the waits that hand the browser its turn,
// the tone and the end of the program.
#pragma once
#include <cstdint>

namespace pc::web {

// Input events as the page queues them.
enum class Event : int { None = 0, KeyDown, KeyUp, Motion, Button, PointerLost, FocusLost, Resize };
struct PageEvent {
  Event type;
  int a, b, c, d;  // KeyDown/KeyUp: modifiers, host repeat; Motion: x, y, canvas width, height; Button: bit, down
  char code[32];   // KeyDown/KeyUp: the browser's KeyboardEvent.code
};

bool InPage();                         // a document with the program's canvas is there
PageEvent NextEvent();                 // type None when the queue is empty
void AreaSize(int& width, int& height);  // where the canvas may lie, in CSS pixels
// The canvas holds width x height pixels and lies at (x, y), w x h CSS pixels.
void Layout(int width, int height, int x, int y, int w, int h);
void Draw(const uint8_t* rgba, int width, int height);  // the picture onto the canvas
// Hands the browser its turn for up to `ms`: until then, or the next animation
// frame when `untilFrame`, or the next input event when `untilInput`.
void Wait(int ms, bool untilFrame, bool untilInput);
void Tone(uint16_t hz);                // 0: silence
void Console(const char* text);        // the text screen's lines, shown when the program ends
void Ended(int code);                  // the program ends with `code`
double NowMs();                        // a monotonic clock

}  // namespace pc::web
