#include "core/engine_settings.h"

namespace velatrix {

namespace {

// Remote debugging is the settings' alone: a switch of the user's would open a port beyond
// loopback, and one the later copies cannot compare. Chromium takes "-" as well as "--".
bool GovernedBySettings(std::string_view userSwitch) {
  const std::size_t name = userSwitch.find_first_not_of('-');
  return name != std::string_view::npos && name <= 2 &&
         userSwitch.substr(name).starts_with("remote-debugging");
}

// The arguments of a line as Qt WebEngine reads its switches from the environment: split at
// spaces, but for spans in double quotes, which lose their quotes.
std::vector<std::string> EngineArguments(std::string_view line) {
  std::vector<std::string> arguments;
  std::string argument;
  bool quoted = false;
  for (const char c : line) {
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ' ' && !quoted) {
      if (!argument.empty()) {
        arguments.push_back(std::move(argument));
        argument.clear();
      }
    } else {
      argument += c;
    }
  }
  if (!argument.empty()) {
    arguments.push_back(std::move(argument));
  }
  return arguments;
}

}  // namespace

std::vector<std::string> ChromiumSwitches(const EngineSettings& settings) {
  // The File System Access API stays out of pages: its pickers would write through a permission
  // that is never given, leaving empty files behind, and a save followed by an open through them
  // has ended the program with a corrupted heap. Applications fall back to downloads and file
  // inputs. Newer engines govern the pickers with "FileSystemAccessLocal", older ones with
  // "FileSystemAccess" alone.
  return {"--lang=" + settings.locale, "--disable-logging", "--log-level=3",
          "--disable-blink-features=FileSystemAccess,FileSystemAccessLocal"};
}

std::string ChromiumCommandLine(const EngineSettings& settings, std::string_view userSwitches) {
  std::vector<std::string> arguments = EngineArguments(userSwitches);
  std::erase_if(arguments, GovernedBySettings);
  const std::vector<std::string> own = ChromiumSwitches(settings);
  arguments.insert(arguments.end(), own.begin(), own.end());
  // Quoted again where the user's had spaces, so that an open quote of theirs takes none of ours.
  std::string line;
  for (const std::string& argument : arguments) {
    line += line.empty() ? "" : " ";
    line += argument.find(' ') == std::string::npos ? argument : '"' + argument + '"';
  }
  return line;
}

std::string RemoteDebuggingAddress(const EngineSettings& settings) {
  if (settings.remoteDebuggingPort == 0) {
    return {};
  }
  return "127.0.0.1:" + std::to_string(settings.remoteDebuggingPort);
}

}  // namespace velatrix
