// The fuzz targets' machine: key waits answered, exits caught, graphics restarted.
#include "fuzz/harness.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "zelmora/zelmora.h"

namespace fuzz {
namespace {

// Thrown by the front end where the program would end, caught by Guarded.
struct ProgramExit {
  int code;
};

// A key poll on an empty keyboard gets a Space, so every window and wait goes on.
// Time passes only by delays and by reads of the status register; a read takes
// longer than on the headless machine, so that a retrace wait costs fewer reads
// (a vertical blank still spans far more than the reads that make it one).
constexpr uint64_t kMicrosPerStatusRead = 10;

class FuzzFrontend final : public pc::Frontend {
 public:
  void OnPoll(pc::Poll what) override {
    if (what == pc::Poll::Status) now_ += kMicrosPerStatusRead;
    const bool keyPoll = what == pc::Poll::KeyCheck || what == pc::Poll::KeyRead;
    if (answerKeys && keyPoll && pc::KeysWaiting() == 0) pc::PushKey(' ', 0x39);
  }
  uint64_t NowMicros() override { return now_; }
  void Sleep(uint64_t micros) override { now_ += micros; }
  void OnExit(int code) override { throw ProgramExit{code}; }

  bool answerKeys = true;

 private:
  uint64_t now_ = 0;
};

FuzzFrontend* frontend = nullptr;
Snapshot loadValues;
std::string folder;

void RemoveFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace

void Snapshot::KeepBytes(void* global, std::size_t bytes) {
  const auto* start = static_cast<const uint8_t*>(global);
  saved_.push_back({global, std::vector<uint8_t>(start, start + bytes)});
}

void Snapshot::Restore() const {
  for (const Saved& s : saved_) std::memcpy(s.global, s.bytes.data(), s.bytes.size());
}

void Install() {
  if (frontend != nullptr) return;
  loadValues.Keep(ScreenWidth, ScreenHeight, MaxX, MaxY, ScreenBanks, EmulationMode, BankStep, WindowB, WriteBank,
                  ReadBank, DrawColor, BackColor, TextOpaque, CharSpacing, TextX, TextY, FontWidth, FontHeight,
                  ScreenDirty, RetraceSync, DiagnosticMode, StartHeap, TmpBuffer, PaltransBuffer, FontData, TitleColor,
                  LibraryPalette, WorkPalette, SmoothMode);
  frontend = new FuzzFrontend;
  pc::SetFrontend(frontend);
  // The library's console report goes to stdout; the fuzzer reports on stderr.
  if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
  std::string pattern = (std::filesystem::temp_directory_path() / "zelmora-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  folder = pattern;
  std::atexit(RemoveFolder);
}

void SetKeyAnswers(bool on) {
  Install();
  frontend->answerKeys = on;
}

pc::MachineConfig SmallMachine() {
  pc::MachineConfig config;
  config.card.memoryBytes = 512u << 10;
  return config;
}

void FreshMachine(const pc::MachineConfig& config) {
  Install();
  pc::Configure(config);
  loadValues.Restore();
}

void EnsureGraphics() {
  Install();
  if (StartHeap != 0 && pc::CurrentMode() != 3) return;
  FreshMachine();
  SetVideoMode(0x101);
}

int Guarded(const std::function<void()>& body) {
  try {
    body();
  } catch (const ProgramExit& exit) {
    return exit.code;
  }
  return kNoExit;
}

const std::string& WorkFolder() {
  Install();
  return folder;
}

std::string WriteInput(const uint8_t* data, std::size_t size, const std::string& name) {
  const std::string path = WorkFolder() + "/" + name;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr || (size > 0 && std::fwrite(data, 1, size, file) != size) || std::fclose(file) != 0) {
    std::abort();
  }
  return path;
}

}  // namespace fuzz
