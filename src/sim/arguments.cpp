#include "sim/arguments.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "sim/findings_output.h"

namespace rodida {

namespace {

std::string Lower(std::string text) {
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
  const size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  char* end = nullptr;
  const long w = std::strtol(text.c_str(), &end, 10);
  if (end != text.c_str() + x) return false;
  const long h = std::strtol(text.c_str() + x + 1, &end, 10);
  if (*end != '\0' || w < 1 || h < 1 || w > 16384 || h > 16384) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// --import PROGRAM, --out FILE, --force: true when `arg` is one of them (with `error` set when
// it is misused).
bool ParseImportOption(const std::string& arg, char** argv, int& i, SimOptions& options,
                       std::string& error) {
  if (arg == "--import") {
    if (!options.program.empty()) error = "more than one program given";
    options.program = argv[++i];
    options.import = true;
  } else if (arg == "--out") {
    options.importOut = argv[++i];
  } else if (arg == "--force") {
    options.force = true;
  } else {
    return false;
  }
  return true;
}

bool CheckImportOptions(const SimOptions& options, std::string& error) {
  if (!options.importOut.empty() && !options.import) error = "--out needs --import";
  if (options.force && options.importOut.empty()) error = "--force needs --out";
  return error.empty();
}

}  // namespace

std::optional<SimOptions> ParseArguments(int argc, char** argv, std::string& error) {
  SimOptions options;
  bool optionsEnded = false;  // after "--" every argument is the program's name
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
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
    if (arg == "--version") {
      options.version = true;
      return options;
    }
    if (ParseFindingsOption(arg, options)) continue;
    const bool takesValue = arg == "--radius" || arg == "--comp" || arg == "--size" ||
                            arg == "--log" || arg == "--png" || arg == "--import" || arg == "--out";
    if (takesValue && i + 1 >= argc) {
      error = arg + " needs a value";
      return std::nullopt;
    }
    const bool takesFile = arg == "--log" || arg == "--png";
    if (takesFile && argv[i + 1][0] == '\0') {
      error = arg + " needs a file name, not an empty text";
      return std::nullopt;
    }
    if (arg == "--radius") {
      options.radius = argv[++i];
    } else if (arg == "--comp") {
      if (!ParseSide(argv[++i], options.side)) {
        error = "unknown compensation side '" + std::string(argv[i]) + "'";
        return std::nullopt;
      }
    } else if (arg == "--size") {
      if (!ParseSize(argv[++i], options.width, options.height)) {
        error = "bad size '" + std::string(argv[i]) + "', expected WxH";
        return std::nullopt;
      }
    } else if (arg == "--log") {
      options.logPath = argv[++i];
    } else if (arg == "--png") {
      options.pngPath = argv[++i];
    } else if (ParseImportOption(arg, argv, i, options, error)) {
      if (!error.empty()) return std::nullopt;
    } else {
      error = "unknown option '" + arg + "'";
      return std::nullopt;
    }
  }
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
