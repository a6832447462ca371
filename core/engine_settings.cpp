#include "core/engine_settings.h"

#include <algorithm>
#include <optional>

namespace velatrix {

namespace {

// Remote debugging is the settings' alone: a switch of the user's would open a port beyond
// loopback, and one the later copies cannot compare. Chromium takes "-" as well as "--".
bool GovernedBySettings(std::string_view userSwitch) {
  const std::size_t name = userSwitch.find_first_not_of('-');
  return name != std::string_view::npos && name <= 2 &&
         userSwitch.substr(name).starts_with("remote-debugging");
}

// The value of a "--js-flags=" switch, spelt with one dash or two; nothing for any other switch.
std::optional<std::string_view> V8Flags(std::string_view argument) {
  const std::size_t name = argument.find_first_not_of('-');
  constexpr std::string_view kSwitch = "js-flags=";
  if (name == std::string_view::npos || name == 0 || name > 2 ||
      !argument.substr(name).starts_with(kSwitch)) {
    return std::nullopt;
  }
  return argument.substr(name + kSwitch.size());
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
  // Qt WebEngine lets a cross-site frame share its page's renderer unless asked to isolate sites.
  std::vector<std::string> switches = {
      "--lang=" + settings.locale, "--disable-logging", "--log-level=3",
      "--disable-blink-features=FileSystemAccess,FileSystemAccessLocal", "--site-per-process"};
  if (!settings.javascriptJit) {
    switches.emplace_back("--js-flags=--jitless");
  }
  return switches;
}

std::string ChromiumCommandLine(const EngineSettings& settings, std::string_view userSwitches) {
  std::vector<std::string> arguments = EngineArguments(userSwitches);
  std::erase_if(arguments, GovernedBySettings);
  std::vector<std::string> own = ChromiumSwitches(settings);
  if (!settings.javascriptJit) {
    // Chromium takes the last "--js-flags" alone: the user's V8 flags go in front of ours, where
    // V8 lets a later flag win, so --jitless holds.
    std::string userFlags;
    for (const std::string& argument : arguments) {
      if (const std::optional<std::string_view> flags = V8Flags(argument)) {
        userFlags = std::string(*flags);
      }
    }
    std::erase_if(arguments,
                  [](const std::string& argument) { return V8Flags(argument).has_value(); });
    if (!userFlags.empty()) {
      std::ranges::replace(own, std::string("--js-flags=--jitless"),
                           "--js-flags=" + userFlags + " --jitless");
    }
  }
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
