// What every fuzz target shares: a front end that answers every key wait and turns
// a program exit into an exception, graphics started (again after an exit), and
// the fuzz input written as a file that the readers can open.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "zelmora/platform/pc.h"

namespace fuzz {

constexpr int kNoExit = -1;  // what Guarded returns when the body ran to its end

// Globals saved byte for byte and put back later: load values, or a target's own state.
class Snapshot {
 public:
  // Remembers the bytes of each global (variables or arrays) as they are now.
  template <typename... Globals>
  void Keep(Globals&... globals) {
    (KeepBytes(&globals, sizeof globals), ...);
  }
  void Restore() const;  // every kept global back to its remembered bytes

 private:
  void KeepBytes(void* global, std::size_t bytes);

  struct Saved {
    void* global;
    std::vector<uint8_t> bytes;
  };
  std::vector<Saved> saved_;
};

void Install();  // once per process: the front end, a quiet stdout, the work folder, the load values
void SetKeyAnswers(bool on);  // whether an empty keyboard is given a Space on every key poll (on at start)
// The default machine with the smallest card that holds mode 0x101: each mode set
// clears the card's memory, and the targets set modes often.
pc::MachineConfig SmallMachine();
// A machine built from `config` and the library's globals back at their load values: text mode.
void FreshMachine(const pc::MachineConfig& config = SmallMachine());
void EnsureGraphics();  // mode 0x101 on a fresh machine, unless graphics is on
int Guarded(const std::function<void()>& body);  // kNoExit, or the exit code the body ended with

const std::string& WorkFolder();  // this process's own folder for files
// The bytes as the file `name` in the work folder; returns its path.
std::string WriteInput(const uint8_t* data, std::size_t size, const std::string& name = "input");

}  // namespace fuzz
