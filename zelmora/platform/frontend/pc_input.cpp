// Keyboard and mouse of the host into the emulated PC.
#include "zelmora/platform/frontend/pc_input.h"

#include "zelmora/platform/pc.h"

namespace pc::frontend {

bool PcInput::Push(frontend::Key key, uint8_t modifiers) {
  const auto stroke = MapKey(key, modifiers);
  // A full buffer drops the keystroke, as the BIOS does.
  if (!stroke || !PushKey(stroke->character, stroke->scan)) return false;
  if (observer_ != nullptr) observer_->Keystroke(stroke->character, stroke->scan);
  return true;
}

void PcInput::Key(frontend::Key key, bool down, bool echo, uint8_t modifiers, uint64_t now) {
  if (!down) {
    typematic_.Release(key);
    return;
  }
  if (echo) return;  // the PC keyboard repeats on its own schedule
  if (MapKey(key, modifiers)) {
    typematic_.Press(key, now);
    Push(key, modifiers);
  } else {
    typematic_.Stop();  // a PC repeats only the key pressed last
  }
}

void PcInput::Repeat(uint8_t modifiers, uint64_t now) {
  const uint32_t repeats = typematic_.Due(now);
  for (uint32_t i = 0; i < repeats; ++i) {
    if (!Push(typematic_.Held(), modifiers)) break;
  }
}

// The driver scales the motion by its speeds and keeps it in its limits.
void PcInput::Motion(int x, int y, Size screen, Rect dest) {
  const int dx = x - pointerX_;
  const int dy = y - pointerY_;
  pointerX_ = x;
  pointerY_ = y;
  const bool known = pointerKnown_;
  pointerKnown_ = true;
  if (!known || dest.width <= 0 || dest.height <= 0) return;
  motionX_ += static_cast<double>(dx) * screen.width / dest.width;
  motionY_ += static_cast<double>(dy) * screen.height / dest.height;
  const int stepX = static_cast<int>(motionX_);
  const int stepY = static_cast<int>(motionY_);
  motionX_ -= stepX;
  motionY_ -= stepY;
  if (stepX == 0 && stepY == 0) return;
  MouseMoveBy(stepX, stepY);
  if (observer_ != nullptr) observer_->MouseMoved();
}

void PcInput::Button(uint8_t bit, bool down) {
  buttons_ = static_cast<uint8_t>(down ? buttons_ | bit : buttons_ & ~bit);
  MouseSetButtons(buttons_);
  if (observer_ != nullptr) observer_->MouseButton(bit, down);
}

void PcInput::PointerLost() { pointerKnown_ = false; }

void PcInput::FocusLost() {
  typematic_.Stop();
  for (uint8_t bit : {uint8_t{1}, uint8_t{2}, uint8_t{4}}) {
    if ((buttons_ & bit) != 0) Button(bit, false);
  }
  MouseSetButtons(0);
}

}  // namespace pc::frontend
