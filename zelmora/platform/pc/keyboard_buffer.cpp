// The BIOS keyboard buffer: 16 keystrokes; extended keys read as 0, then the scan code.
#include "zelmora/platform/pc/machine.h"
#include "zelmora/platform/platform.h"

namespace platform {

// Keystrokes enter a ring through PushKey and leave through ReadKeyNoEcho, which polls the front
// end until one is there. A key with character 0 takes two reads, its scan code waiting in
// pendingScan in between, and KeyAvailable reports that half as well.
bool KeyAvailable() {
  pc::detail::Count(0x16, 0x01);
  pc::CurrentFrontend()->OnPoll(pc::Poll::KeyCheck);
  const auto& keyboard = pc::detail::M().keyboard;
  return keyboard.count > 0 || keyboard.pendingScan >= 0;
}

uint8_t ReadKeyNoEcho() {
  auto& keyboard = pc::detail::M().keyboard;
  pc::CurrentFrontend()->OnPoll(pc::Poll::KeyRead);
  // The second half goes out before any buffered key; its keystroke has already left the ring, so
  // count stays as it is.
  if (keyboard.pendingScan >= 0) {
    const auto scan = static_cast<uint8_t>(keyboard.pendingScan);
    keyboard.pendingScan = -1;
    return scan;
  }
  pc::detail::Count(0x16, 0x00);
  while (keyboard.count == 0) pc::CurrentFrontend()->OnPoll(pc::Poll::KeyRead);
  const pc::detail::Keystroke key = keyboard.ring[keyboard.head];
  keyboard.head = (keyboard.head + 1) % static_cast<int>(keyboard.ring.size());
  --keyboard.count;
  if (key.character == 0) keyboard.pendingScan = key.scan;
  pc::CurrentFrontend()->OnKeyTaken();
  return key.character;
}

}  // namespace platform

namespace pc {

bool PushKey(uint8_t character, uint8_t scan) {
  auto& keyboard = detail::M().keyboard;
  const int size = static_cast<int>(keyboard.ring.size());
  if (keyboard.count == size) return false;
  // The free slot follows the last waiting key: head 14 and count 3 give 17 % 16, slot 1.
  keyboard.ring[(keyboard.head + keyboard.count) % size] = {character, scan};
  ++keyboard.count;
  return true;
}

int KeysWaiting() { return detail::M().keyboard.count; }

bool ExtendedKeyPending() { return detail::M().keyboard.pendingScan >= 0; }

}  // namespace pc
