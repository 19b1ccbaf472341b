// The one machine of the process: power-on state, configuration and call counts.
#include "zelmora/platform/pc/machine.h"

#include <cstdio>
#include <cstdlib>

namespace pc::detail {

Machine* machine = nullptr;
BiosData biosData;
SpeakerPorts speakerPorts;

namespace {

// Blocks still allocated when the machine is rebuilt stay alive (and reachable),
// so that pointers a program still holds never dangle.
std::vector<void*>& RetiredBlocks() {
  static auto* retired = new std::vector<void*>;
  return *retired;
}

void Build(const MachineConfig& config) {
  if (machine != nullptr) {
    for (const auto& [block, bytes] : machine->heap.blocks) RetiredBlocks().push_back(block);
    delete machine;
  }
  machine = new Machine;
  ++platform::detail::farHeapChanges;  // a new heap
  platform::detail::windows.windowCalls = 0;
  machine->config = config;
  machine->heap.capacity = config.heapBytes != 0 ? config.heapBytes : kDefaultHeapBytes;
  biosData = BiosData{};
  speakerPorts = SpeakerPorts{};
  ResetVideo(*machine);
  PowerOnBiosData();
}

}  // namespace

Machine& BuildFromEnvironment() {
  Build(ConfigFromEnvironment());
  return *machine;
}

}  // namespace pc::detail

namespace pc {

void Configure(const MachineConfig& config) { detail::Build(config); }

void ConfigureFromEnvironment() { detail::Build(detail::ConfigFromEnvironment()); }

const MachineConfig& Config() { return detail::M().config; }

void SettingError(const std::string& message) {
  std::fflush(stdout);
  std::fprintf(stderr, "%s\n", message.c_str());
  std::fflush(stderr);
  std::exit(kSettingErrorExitCode);
}

uint32_t CallCount(uint8_t vector, uint16_t function) {
  const auto& calls = detail::M().calls;
  const uint32_t key = (uint32_t{vector} << 16) | function;
  if (key == detail::kWindowCallKey) return platform::detail::windows.windowCalls;
  const auto it = calls.find(key);
  return it == calls.end() ? 0 : it->second;
}

void ResetCallCounts() {
  detail::M().calls.clear();
  platform::detail::windows.windowCalls = 0;
}

}  // namespace pc
