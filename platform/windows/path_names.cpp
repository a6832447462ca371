#include "platform/path_names.h"

namespace velatrix {

char PathSeparator() {
  return '\\';
}

bool IsPathSeparator(char c) {
  return c == '\\' || c == '/';
}

// Every drive letter is the system's own drive of that letter.
std::string DefaultDriveSetting() {
  std::string setting;
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    setting += letter;
    setting += '=';
    setting += static_cast<char>(letter - 'a' + 'A');
    setting += ":\\;";
  }
  return setting;
}

}  // namespace velatrix
