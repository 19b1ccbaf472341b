// Runs a program headless with a key script and compares the last graphics
// frame it showed with the expected picture, pixel for pixel.
//
//   zelmora-screen-check [--keys KEYS | --keys-file FILE] [--update] EXPECTED.png OUT -- PROGRAM [ARG...]
//
// The run's frames go to OUT/frames. On a mismatch OUT/actual.png is the last
// frame and OUT/diff.png shows the differing pixels in red over a dimmed copy of
// it. With --update, or ZELMORA_UPDATE_GOLDEN=1 in the environment, the last
// frame becomes the new EXPECTED.png instead.
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Rows are packed with no padding, top row first, three bytes a pixel, so pixel i starts at rgb[3
// * i]. ReadPng and WritePng keep to this by passing a row stride of 0, and main's comparison
// relies on it.
struct Picture {
  png_uint_32 width = 0, height = 0;
  std::vector<png_byte> rgb;
};

// Whatever colour type the file stores, libpng converts it to 8-bit RGB. With no background given,
// transparent pixels blend onto the zeroed buffer, that is onto black.
std::optional<Picture> ReadPng(const fs::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  // Set between the two read calls: the first fills in the file's own format, and PNG_IMAGE_SIZE
  // below works from this field. A 640x480 picture then takes 921600 bytes.
  image.format = PNG_FORMAT_RGB;
  Picture picture{image.width, image.height, std::vector<png_byte>(PNG_IMAGE_SIZE(image))};
  if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) return std::nullopt;
  return picture;
}

bool WritePng(const fs::path& path, const Picture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = picture.width;
  image.height = picture.height;
  image.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&image, path.c_str(), 0, picture.rgb.data(), 0, nullptr) != 0;
}

// Only the first line counts, and an empty file gives an empty script; nullopt means the file
// could not be opened. The trimming lets a file with CRLF line ends give the same keys as one
// without.
std::optional<std::string> ReadKeys(const fs::path& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  std::string keys;
  std::getline(in, keys);
  while (!keys.empty() && (keys.back() == '\r' || keys.back() == ' ')) keys.pop_back();
  return keys;
}

// Runs argv (a program found as the shell finds it) with the headless front end;
// its exit status, -1 when it could not run.
int RunHeadless(char** argv, const std::string& keys, const fs::path& frames) {
  // Written out before the fork, so that pending output comes ahead of the program's and the child
  // holds no copy of it.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    // Set in the child alone, replacing inherited values; the tool's own environment stays as it
    // was.
    setenv("ZELMORA_FRONTEND", "headless", 1);
    setenv("ZELMORA_KEYS", keys.c_str(), 1);
    setenv("ZELMORA_SNAPSHOTS", frames.c_str(), 1);
    execvp(argv[0], argv);
    std::perror(argv[0]);
    // Reached only when execvp fails. _exit skips the exit handlers inherited from the parent, and
    // 127 is the shell's status for a command not found.
    _exit(127);
  }
  int status = 0;
  if (waitpid(child, &status, 0) < 0) return -1;
  // Death by a signal becomes a nonzero status as in a shell: signal 11 gives 139.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The highest-numbered picture in frames (NNNN.png), empty when there is none.
fs::path LastFrame(const fs::path& frames) {
  fs::path last;
  for (const auto& entry : fs::directory_iterator(frames)) {
    const fs::path& path = entry.path();
    // Directory order is unspecified, so the greatest name is sought. Names compare as text, which
    // follows the numbers while they are padded to one width: 0010.png comes after 0009.png.
    if (path.extension() == ".png" && (last.empty() || path.filename() > last.filename())) last = path;
  }
  return last;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  return 1;
}

constexpr const char* kUsage =
    "usage: zelmora-screen-check [--keys KEYS | --keys-file FILE] [--update] EXPECTED.png OUT -- PROGRAM [ARG...]";

struct Options {
  std::string keys;
  bool update = false;
  fs::path expected, out;
  char** program = nullptr;  // PROGRAM and its arguments, null-terminated as main's argv
};

// On nullopt, error holds the message to print. When several key options are given, the last one
// wins.
std::optional<Options> Parse(int argc, char** argv, std::string& error) {
  Options options;
  std::vector<std::string> places;
  int i = 1;
  for (; i < argc && std::string(argv[i]) != "--"; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--keys" || arg == "--keys-file") && i + 1 < argc) {
      if (arg == "--keys") {
        options.keys = argv[++i];
      } else if (const auto keys = ReadKeys(argv[++i])) {
        options.keys = *keys;
      } else {
        error = std::string("cannot read the key script ") + argv[i];
        return std::nullopt;
      }
    } else if (arg == "--update") {
      options.update = true;
    } else if (arg.starts_with("--")) {
      error = "unknown option " + arg + "\n" + kUsage;
      return std::nullopt;
    } else {
      places.push_back(arg);
    }
  }
  // The loop leaves i at the "--", or at argc when there is none, so one test catches both a
  // missing "--" and a missing program. For "tool a.png out -- prog", i is 3, argc is 5 and
  // program starts at argv[4].
  if (places.size() != 2 || i + 1 >= argc) {
    error = kUsage;
    return std::nullopt;
  }
  options.expected = places[0];
  options.out = places[1];
  options.program = argv + i + 1;
  if (const char* update = std::getenv("ZELMORA_UPDATE_GOLDEN"); update != nullptr && std::string(update) == "1")
    options.update = true;
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const std::optional<Options> options = Parse(argc, argv, error);
  if (!options) return Fail(error);
  const std::string program = options->program[0];
  const fs::path& expectedPath = options->expected;
  const fs::path frames = options->out / "frames", actualPath = options->out / "actual.png",
                 diffPath = options->out / "diff.png";

  // Only the tool's own files in OUT go: the folder may be one the user keeps other files in.
  std::error_code ignored, made;
  // Frames left from an earlier, longer run would otherwise be picked by LastFrame. Errors are
  // ignored because there may be nothing to remove.
  fs::remove_all(frames, ignored);
  fs::remove(actualPath, ignored);
  fs::remove(diffPath, ignored);
  fs::create_directories(frames, made);
  if (made) return Fail("cannot make the folder " + frames.string() + ": " + made.message());
  const int status = RunHeadless(options->program, options->keys, frames);
  const std::string run = program + " on the keys '" + options->keys + "'";
  // Checked before the update branch, so a run that fails cannot replace the expected picture.
  if (status != 0) return Fail(run + " ended with exit code " + std::to_string(status));

  const fs::path lastPath = LastFrame(frames);
  if (lastPath.empty()) return Fail(run + " showed no graphics frame");
  const std::optional<Picture> last = ReadPng(lastPath);
  if (!last) return Fail("cannot read " + lastPath.string());
  if (options->update) {
    if (expectedPath.has_parent_path()) fs::create_directories(expectedPath.parent_path(), ignored);
    if (!WritePng(expectedPath, *last)) return Fail("cannot write " + expectedPath.string());
    std::printf("%s is now the last frame of %s\n", expectedPath.c_str(), run.c_str());
    return 0;
  }

  const std::string renew = "if the new frame is right, run again with ZELMORA_UPDATE_GOLDEN=1 to make it the expected one";
  // Read only after the update branch, which can therefore create a picture that does not exist
  // yet.
  const std::optional<Picture> expected = ReadPng(expectedPath);
  if (!expected) {
    WritePng(actualPath, *last);
    return Fail("cannot read the expected frame " + expectedPath.string() + "; the last frame is " +
                actualPath.string() + "; " + renew);
  }
  // The loop below indexes both pictures with the same offsets, so it needs equal sizes.
  if (expected->width != last->width || expected->height != last->height) {
    WritePng(actualPath, *last);
    return Fail("the last frame of " + run + " (" + actualPath.string() + ") is " + std::to_string(last->width) +
                "x" + std::to_string(last->height) + ", " + expectedPath.string() + " is " +
                std::to_string(expected->width) + "x" + std::to_string(expected->height) + "; " + renew);
  }

  Picture diff = *last;
  std::size_t differing = 0, first = 0;
  for (std::size_t i = 0; i < diff.rgb.size(); i += 3) {
    const bool same = std::equal(&last->rgb[i], &last->rgb[i] + 3, &expected->rgb[i]);
    // The post-increment makes this true only at the first mismatch; first is a pixel index, not a
    // byte index.
    if (!same && differing++ == 0) first = i / 3;
    // An equal pixel (200, 100, 40) becomes (50, 25, 10); a differing one becomes (255, 0, 0).
    for (std::size_t c = 0; c < 3; ++c)
      diff.rgb[i + c] = same ? static_cast<png_byte>(diff.rgb[i + c] / 4) : (c == 0 ? 255 : 0);
  }
  if (differing == 0) return 0;
  // A failed write only adds a message; the mismatch is still reported below.
  if (!WritePng(actualPath, *last) || !WritePng(diffPath, diff))
    std::fprintf(stderr, "cannot write %s or %s\n", actualPath.c_str(), diffPath.c_str());
  // The index turns back into a column and a row: 1290 at width 640 is (10, 2).
  return Fail("the last frame of " + run + " differs from " + expectedPath.string() + " in " +
              std::to_string(differing) + " pixels, the first at (" + std::to_string(first % last->width) + ", " +
              std::to_string(first / last->width) + "); the frame: " + actualPath.string() +
              ", the differences in red: " + diffPath.string() + "; " + renew);
}
