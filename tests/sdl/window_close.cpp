// The close request of the window test.
#include "window_close.h"

#include <X11/Xlib.h>

// True means the request was sent, not that the window has closed; the caller has to wait for
// that.
bool AskWindowToClose(const std::string& display, unsigned long window) {
  Display* connection = XOpenDisplay(display.c_str());
  if (connection == nullptr) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(connection, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(connection, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the event to the client that created the window.
  XSendEvent(connection, window, False, NoEventMask, &event);
  XCloseDisplay(connection);
  return true;
}
