// zelmora-convert: the library's file formats to and from PNG, GIMP palettes and
// PSF console fonts. One program, a subcommand per conversion:
//
//   zelmora-convert SUBCOMMAND [OPTIONS] FILES...
//   zelmora-convert SUBCOMMAND --help
//
// Exit codes: 0 done, 1 the conversion failed (the message names the file), 2 the
// command line is wrong.
#include <cstdio>
#include <string>
#include <string_view>

#include "tools/convert/convert.h"
#include "tools/convert/library_frontend.h"

namespace {

using convert::Command;
using convert::UsageError;

// Runs one file conversion per call, chosen by the first argument. main answers a request for
// help, looks the name up in this table, lets Parse sort the remaining arguments into files and
// options, then calls the command's run function. Each table entry carries the option lists and
// file counts that Parse enforces, so a new subcommand needs an entry here and no change to the
// parser. Errors travel as exceptions: a UsageError ends with the subcommand's help, a Failure
// with a single message.
const Command* const kCommands[] = {&convert::Png2Spr, &convert::Spr2Png, &convert::Pcx2Png,
                                    &convert::Pcx2Pix, &convert::Pcx2Pal, &convert::Pal2Gpl, &convert::Gpl2Pal,
                                    &convert::Pal2Png, &convert::Psf2Fnt, &convert::Fnt2Png};

constexpr int kFailed = 1;
constexpr int kUsage = 2;

void PrintCommands(std::FILE* out) {
  std::fprintf(out, "usage: zelmora-convert SUBCOMMAND [OPTIONS] FILES...   (SUBCOMMAND --help for its own)\n\n");
  for (const Command* command : kCommands) std::fprintf(out, "  %-8s %s\n", command->name, command->summary);
  std::fprintf(out, "\nNo output file is replaced unless --force is given; a failed conversion writes nothing.\n");
}

bool Listed(const std::vector<std::string>& names, const std::string& name) {
  for (const std::string& known : names) {
    if (known == name) return true;
  }
  return false;
}

// Takes both --name=value and --name value; when an option is repeated, the last value stays. The
// scan begins at 2, past the program name and the subcommand.
convert::Arguments Parse(const Command& command, int argc, char** argv) {
  convert::Arguments arguments;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    // A bare -- and arguments with a single dash count as files too.
    if (arg.size() < 3 || arg.compare(0, 2, "--") != 0) {
      arguments.files.push_back(arg);
      continue;
    }
    const std::size_t eq = arg.find('=');
    // For --size=16x8 the equals sign is at 6, so the name is the 4 characters from position 2.
    const std::string name = arg.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
    if (Listed(command.valueOptions, name)) {
      if (eq != std::string::npos) {
        arguments.options[name] = arg.substr(eq + 1);
      } else if (i + 1 < argc) {
        // The next argument is taken as the value even when it starts with dashes.
        arguments.options[name] = argv[++i];
      } else {
        throw UsageError{"--" + name + " needs a value"};
      }
    } else if ((name == "force" || Listed(command.flagOptions, name)) && eq == std::string::npos) {
      // A flag is recorded by its presence, with an empty value; --force=yes falls through to the
      // error below.
      arguments.options[name] = "";
    } else {
      throw UsageError{"unknown option " + arg};
    }
  }
  const std::size_t given = arguments.files.size();
  if (given < command.minFiles || given > command.maxFiles) {
    const std::string wanted = command.minFiles == command.maxFiles
                                   ? std::to_string(command.minFiles)
                                   : std::to_string(command.minFiles) + " or " + std::to_string(command.maxFiles);
    throw UsageError{"takes " + wanted + " files, " + std::to_string(given) + " given"};
  }
  return arguments;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view first = argc > 1 ? argv[1] : "";
  if (first.empty() || first == "--help" || first == "-h" || first == "help") {
    PrintCommands(argc > 1 ? stdout : stderr);
    return argc > 1 ? 0 : kUsage;
  }
  const Command* command = nullptr;
  for (const Command* known : kCommands) {
    if (first == known->name) command = known;
  }
  if (command == nullptr) {
    std::fprintf(stderr, "zelmora-convert: unknown subcommand '%s'\n\n", argv[1]);
    PrintCommands(stderr);
    return kUsage;
  }
  // Help is looked for before Parse runs, so it is shown even when files are missing or an option
  // is wrong.
  for (int i = 2; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--help" || std::string_view(argv[i]) == "-h") {
      std::fputs(command->help, stdout);
      return 0;
    }
  }
  try {
    const convert::Arguments arguments = Parse(*command, argc, argv);
    convert::UseQuietFrontend();
    command->run(arguments);
  } catch (const UsageError& error) {
    // A command's run can end here as well: spr2png refuses --columns together with --planes this
    // way.
    std::fprintf(stderr, "zelmora-convert %s: %s\n\n%s", command->name, error.what(), command->help);
    return kUsage;
  } catch (const convert::Failure& failure) {
    std::fprintf(stderr, "zelmora-convert %s: %s\n", command->name, failure.what());
    return kFailed;
  }
  return 0;
}
