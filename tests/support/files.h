// Test helpers: files written and read back whole, as raw bytes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// The kernel's memory devices, as device nodes of a test's own: a test never opens
// or offers to a writer the system's /dev/null, /dev/zero or /dev/full, which a
// writer that replaced what it is given would replace for the whole machine.
enum class Device { Null, Zero, Full };

// A character device node at `path` that works as `device`; false where none can
// be made (mknod needs root).
bool MakeDeviceNode(const std::string& path, Device device);

// True while `path` itself (not a link's target) is still that device node.
bool IsDeviceNode(const std::string& path, Device device);

// True while `path` itself is still a FIFO.
bool IsFifo(const std::string& path);

// A file with exactly these bytes (replacing what was there).
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

// Every byte of the file; empty when it cannot be read.
std::vector<uint8_t> ReadFile(const std::string& path);

// `name` prefixed with the running test's full name, so that tests running at the
// same time in one folder (instances of one suite too) never share a file.
std::string OwnFile(const std::string& name);

}  // namespace testsupport
