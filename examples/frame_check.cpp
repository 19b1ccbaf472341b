// Runs an example headless with its key script and compares the last graphics
// frame it showed with the expected picture, pixel for pixel.
//
//   example_frame_check PROGRAM KEYS EXPECTED.png FRAMES [--update]
//
// The frames go to the folder FRAMES; on a mismatch FRAMES/diff.png shows the
// differing pixels in red over a dimmed copy of the frame. With --update the last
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

// Rows lie top to bottom without padding, three bytes a pixel, so pixel (x, y) starts at byte (y *
// width + x) * 3. The comparison in main relies on this to turn a byte index back into a position.
struct Picture {
  png_uint_32 width = 0, height = 0;
  std::vector<png_byte> rgb;
};

std::optional<Picture> ReadPng(const fs::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  // Set after the header is read, which fills in the file's own format, and before PNG_IMAGE_SIZE,
  // which depends on it. libpng then converts to 8-bit RGB, so a palette image and a true-colour
  // one can be compared.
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

std::string ReadKeys(const fs::path& path) {
  std::ifstream in(path);
  std::string keys;
  // Just the first line counts. A file that cannot be opened leaves the string empty, and the
  // example then runs with no keys.
  std::getline(in, keys);
  while (!keys.empty() && (keys.back() == '\r' || keys.back() == ' ')) keys.pop_back();
  return keys;
}

// Runs program with the headless front end; its exit status, -1 when it could not run.
int RunHeadless(const std::string& program, const std::string& keys, const fs::path& frames) {
  // Empties the stdio buffers first, so the child does not start with a copy of pending output.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    // Set after the fork, so the variables reach the example and leave this process's own
    // environment alone.
    setenv("ZELMORA_FRONTEND", "headless", 1);
    setenv("ZELMORA_KEYS", keys.c_str(), 1);
    setenv("ZELMORA_SNAPSHOTS", frames.c_str(), 1);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    std::perror(program.c_str());
    // Reached when execl fails, since it does not return otherwise. The caller sees 127 then; -1
    // stands for a failed fork or wait.
    _exit(127);
  }
  int status = 0;
  if (waitpid(child, &status, 0) < 0) return -1;
  // A signal gives 128 plus its number, as in a shell: a segmentation fault, signal 11, becomes
  // 139.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The highest-numbered picture in frames (NNNN.png), empty when there is none.
fs::path LastFrame(const fs::path& frames) {
  fs::path last;
  // The directory comes in no fixed order, so the greatest name is kept. Comparing as text works
  // because the numbers are zero-padded: 0009.png sorts before 0010.png. A diff.png would sort
  // after them all and is left out.
  for (const auto& entry : fs::directory_iterator(frames)) {
    const fs::path& path = entry.path();
    if (path.extension() == ".png" && path.stem() != "diff" && (last.empty() || path.filename() > last.filename()))
      last = path;
  }
  return last;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const bool update = argc == 6 && std::string(argv[5]) == "--update";
  if (argc != 5 && !update) return Fail("usage: example_frame_check PROGRAM KEYS EXPECTED.png FRAMES [--update]");
  const std::string program = argv[1];
  const fs::path expectedPath = argv[3], frames = argv[4];
  const std::string keys = ReadKeys(argv[2]);

  std::error_code error;
  // Frames of an earlier, longer run would have higher numbers and be taken for this run's last
  // one.
  fs::remove_all(frames, error);
  fs::create_directories(frames, error);
  if (error) return Fail("cannot make the folder " + frames.string() + ": " + error.message());
  const int status = RunHeadless(program, keys, frames);
  // Checked before the update branch, so a run that ended badly cannot become the expected
  // picture.
  if (status != 0) return Fail(program + " ended with exit code " + std::to_string(status) + " on the keys '" + keys + "'");

  const fs::path lastPath = LastFrame(frames);
  if (lastPath.empty()) return Fail(program + " showed no graphics frame on the keys '" + keys + "'");
  const std::optional<Picture> last = ReadPng(lastPath);
  if (!last) return Fail("cannot read " + lastPath.string());
  if (update) {
    if (!WritePng(expectedPath, *last)) return Fail("cannot write " + expectedPath.string());
    std::printf("%s is now %s\n", expectedPath.c_str(), lastPath.c_str());
    return 0;
  }

  const std::string regenerate = "if the new frame is right, run ./dev example --update " +
                                 expectedPath.parent_path().filename().string();
  const std::optional<Picture> expected = ReadPng(expectedPath);
  if (!expected) return Fail("cannot read the expected frame " + expectedPath.string() + "; " + regenerate);
  // The loop below indexes both pictures with the same offsets, so it needs equal sizes.
  if (expected->width != last->width || expected->height != last->height) {
    return Fail(lastPath.string() + " is " + std::to_string(last->width) + "x" + std::to_string(last->height) +
                ", " + expectedPath.string() + " is " + std::to_string(expected->width) + "x" +
                std::to_string(expected->height) + "; " + regenerate);
  }

  Picture diff = *last;
  std::size_t differing = 0, first = 0;
  for (std::size_t i = 0; i < diff.rgb.size(); i += 3) {
    const bool same = std::equal(&last->rgb[i], &last->rgb[i] + 3, &expected->rgb[i]);
    // The count goes up just for a differing pixel, and the first one sets the position. At width
    // 640, i = 3846 is pixel 1282, reported as (2, 2).
    if (!same && differing++ == 0) first = i / 3;
    for (std::size_t c = 0; c < 3; ++c)
      diff.rgb[i + c] = same ? static_cast<png_byte>(diff.rgb[i + c] / 4) : (c == 0 ? 255 : 0);
  }
  if (differing == 0) return 0;
  const fs::path diffPath = frames / "diff.png";
  WritePng(diffPath, diff);
  return Fail(lastPath.string() + " differs from " + expectedPath.string() + " in " + std::to_string(differing) +
              " pixels, the first at (" + std::to_string(first % last->width) + ", " +
              std::to_string(first / last->width) + "); the differences in red: " + diffPath.string() + "; " +
              regenerate);
}
