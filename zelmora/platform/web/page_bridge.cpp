// The C++ side of the page's bridge: each call is a small script over the state
// that page.js keeps in Module.zelmoraPage.
#include "zelmora/platform/web/page_bridge.h"

#include <emscripten.h>
#include <emscripten/em_js.h>

namespace {

// The && chain gives 0 when the page has set up no state or no canvas, instead of throwing.
EM_JS(int, zelmora_in_page, (), { return Module.zelmoraPage && Module.zelmoraPage.canvas ? 1 : 0; });

// Fills fields[0..4] (type, a, b, c, d) and `code`; type 0 when nothing is queued.
EM_JS(void, zelmora_next_event, (int* fields, char* code, int codeBytes), {
  const event = Module.zelmoraPage.events.shift();
  const out = [event ? event.type : 0, 0, 0, 0, 0];
  if (event) {
    // The | 0 makes a 32-bit integer of the value; a field the event lacks becomes 0.
    out[1] = event.a | 0;
    out[2] = event.b | 0;
    out[3] = event.c | 0;
    out[4] = event.d | 0;
  }
  for (let i = 0; i < 5; ++i) HEAP32[(fields >> 2) + i] = out[i];
  stringToUTF8(event && event.code ? event.code : "", code, codeBytes);
});

// Addresses are in bytes and HEAP32 counts 4-byte ints, hence the shift by 2: address 1024 is
// index 256.
EM_JS(void, zelmora_area_size, (int* size), {
  const area = Module.zelmoraPage.area();
  HEAP32[size >> 2] = area.width;
  HEAP32[(size >> 2) + 1] = area.height;
});

EM_JS(void, zelmora_layout, (int width, int height, int x, int y, int w, int h), {
  Module.zelmoraPage.layout(width, height, x, y, w, h);
});

// The subarray is a view of the program's memory, not a copy; a 320x200 picture spans 256000
// bytes.
EM_JS(void, zelmora_draw, (const uint8_t* rgba, int width, int height), {
  Module.zelmoraPage.draw(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});

// The await suspends the C++ caller until the page's promise resolves, which is how the browser
// gets to run in the middle of a program that does not return to it.
EM_ASYNC_JS(void, zelmora_wait, (int ms, int untilFrame, int untilInput), {
  await Module.zelmoraPage.wait(ms, untilFrame !== 0, untilInput !== 0);
});

EM_JS(void, zelmora_tone, (int hz), { Module.zelmoraPage.tone(hz); });

// The text is converted to a JavaScript string during the call, so the caller's buffer need not
// outlive it.
EM_JS(void, zelmora_console, (const char* text), { Module.zelmoraPage.console(UTF8ToString(text)); });

EM_JS(void, zelmora_ended, (int code), { Module.zelmoraPage.ended(code); });

}  // namespace

namespace pc::web {

bool InPage() { return zelmora_in_page() != 0; }

PageEvent NextEvent() {
  PageEvent event{};
  int fields[5] = {};
  // The size passed includes the terminating zero: a code longer than 31 bytes is cut to fit.
  zelmora_next_event(fields, event.code, sizeof event.code);
  // The page's number is cast unchecked, so its event types must keep the numbering of Event, with
  // 0 for None.
  event.type = static_cast<Event>(fields[0]);
  event.a = fields[1];
  event.b = fields[2];
  event.c = fields[3];
  event.d = fields[4];
  return event;
}

void AreaSize(int& width, int& height) {
  int size[2] = {};
  zelmora_area_size(size);
  width = size[0];
  height = size[1];
}

void Layout(int width, int height, int x, int y, int w, int h) { zelmora_layout(width, height, x, y, w, h); }
void Draw(const uint8_t* rgba, int width, int height) { zelmora_draw(rgba, width, height); }
void Wait(int ms, bool untilFrame, bool untilInput) { zelmora_wait(ms, untilFrame, untilInput); }
void Tone(uint16_t hz) { zelmora_tone(hz); }
void Console(const char* text) { zelmora_console(text); }
void Ended(int code) { zelmora_ended(code); }
double NowMs() { return emscripten_get_now(); }

}  // namespace pc::web
