/*
 * Turns the command line into a SimOptions in one pass from left to right, then settles what
 * depends on several options together. Names go to program, or to checkPrograms once --check has
 * been seen; values go through SetValueOption, which reports a bad one by filling error. The first
 * problem ends the parse and drops the options read so far.
 */
#include "sim/arguments.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iterator>
#include <string_view>

#include "sim/findings_output.h"

namespace rodida {

namespace {

std::string Lower(std::string text) {
  // The unsigned char parameter matters: std::tolower is undefined for the negative values a plain
  // char can hold.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool ParseSide(const std::string& text, CompensationSide& side) {
  const std::string name = Lower(text);
  if (name == "links" || name == "left") {
    side = CompensationSide::kLeft;
  } else if (name == "keine" || name == "off") {
    side = CompensationSide::kOff;
  } else if (name == "rechts" || name == "right") {
    side = CompensationSide::kRight;
  } else {
    return false;
  }
  return true;
}

bool ParseSize(const std::string& text, int& width, int& height) {
  // In "880x496" x is 3, and the first strtol must stop exactly there, so "880 x496" is refused. A
  // missing number reads as 0 and fails the lower bound: "x496" gives w = 0, "880x" gives h = 0.
  const size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  char* end = nullptr;
  const long w = std::strtol(text.c_str(), &end, 10);
  if (end != text.c_str() + x) return false;
  const long h = std::strtol(text.c_str() + x + 1, &end, 10);
  // The bounds are tested on the long values, so a number strtol had to clamp is refused before
  // the casts to int.
  if (*end != '\0' || w < 1 || h < 1 || w > 16384 || h > 16384) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// Options followed by their value; those that name a file refuse an empty one.
constexpr std::string_view kValueOptions[] = {"--radius", "--comp",  "--size",   "--log", "--png",
                                              "--relief", "--depth", "--import", "--out", "--lang"};
// An empty path in SimOptions is the default, so an empty argument could not be told from the
// option left out.
constexpr std::string_view kFileOptions[] = {"--log", "--png", "--relief", "--depth", "--out"};

bool IsOneOf(const std::string& arg, const auto& names) {
  return std::find(std::begin(names), std::end(names), arg) != std::end(names);
}

// Sets the option `arg` (one of kValueOptions) to `value`; `error` says when the value is not
// what the option takes.
void SetValueOption(const std::string& arg, const std::string& value, SimOptions& options,
                    std::string& error) {
  if (arg == "--radius") {
    options.radius = value;
  } else if (arg == "--comp") {
    if (!ParseSide(value, options.side)) error = "unknown compensation side '" + value + "'";
  } else if (arg == "--size") {
    if (!ParseSize(value, options.width, options.height)) {
      error = "bad size '" + value + "', expected WxH";
    }
  } else if (arg == "--log") {
    options.logPath = value;
  } else if (arg == "--png") {
    options.pngPath = value;
  } else if (arg == "--relief") {
    options.reliefPath = value;
  } else if (arg == "--depth") {
    options.depthPath = value;
  } else if (arg == "--import") {
    // The name is stored even after a conflict; the caller discards the options once error is
    // filled.
    if (!options.program.empty()) error = "more than one program given";
    options.program = value;
    options.import = true;
  } else if (arg == "--out") {
    options.importOut = value;
  } else if (arg == "--lang") {
    if (value != "en" && value != "de")
      error = "unknown language '" + value + "', expected en or de";
    options.language = value;
  }
}

// Runs after all arguments are read, so --out may come before --import. At most one of the two
// messages applies: the first needs an output name, the second needs none.
bool CheckImportOptions(const SimOptions& options, std::string& error) {
  if (!options.importOut.empty() && !options.import) error = "--out needs --import";
  if (options.force && options.importOut.empty()) error = "--force needs --out";
  return error.empty();
}

}  // namespace

// error must be empty on entry: it is never cleared here, and any text in it counts as a failure
// after the first option with a value.
std::optional<SimOptions> ParseArguments(int argc, char** argv, std::string& error) {
  SimOptions options;
  bool optionsEnded = false;  // after "--" every argument is the program's name
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // A lone "-" is too short for an option and is taken as a program name.
    const bool isOption = !optionsEnded && arg.size() > 1 && arg[0] == '-';
    if (!isOption) {
      if (options.checkOnly) {
        options.checkPrograms.push_back(arg);
        continue;
      }
      if (!options.program.empty()) {
        error = "more than one program given";
        return std::nullopt;
      }
      options.program = arg;
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (arg == "--help" || arg == "-h") return std::nullopt;
    // Returns at once, so no program is needed and later arguments are not looked at.
    if (arg == "--version") {
      options.version = true;
      return options;
    }
    if (ParseFindingsOption(arg, options)) continue;
    if (arg == "--force") {
      options.force = true;
      continue;
    }
    if (arg == "--extents") {
      options.extents = true;
      continue;
    }
    if (arg == "--import" && i + 1 < argc && std::string_view(argv[i + 1]) == "--") {
      // "--import -- -dash.ngc": the "--" ends the options, the program's name follows it.
      options.import = true;
      optionsEnded = true;
      ++i;
      continue;
    }
    if (!IsOneOf(arg, kValueOptions)) {
      error = "unknown option '" + arg + "'";
      return std::nullopt;
    }
    if (i + 1 >= argc) {
      error = arg + " needs a value";
      return std::nullopt;
    }
    // The next argument is the value whatever it looks like: "--log -a" names the file "-a".
    const std::string value = argv[++i];
    if (value.empty() && IsOneOf(arg, kFileOptions)) {
      error = arg + " needs a file name, not an empty text";
      return std::nullopt;
    }
    SetValueOption(arg, value, options, error);
    if (!error.empty()) return std::nullopt;
  }
  // A name given before --check landed in program; it goes to the front to keep the order typed.
  // "a.cnc --check b.cnc" checks a.cnc, then b.cnc.
  if (options.checkOnly && !options.program.empty()) {
    options.checkPrograms.insert(options.checkPrograms.begin(), options.program);
  }
  if (options.program.empty() && options.checkPrograms.empty()) {
    error = "no program given";
    return std::nullopt;
  }
  if (!CheckImportOptions(options, error)) return std::nullopt;
  return options;
}

}  // namespace rodida
