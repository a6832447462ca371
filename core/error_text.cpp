#include "core/error_text.h"

namespace velatrix {

std::u16string WithFullStop(std::u16string message) {
  if (!message.empty() && message.back() > u'.') {
    message += u'.';
  }
  return message;
}

std::u16string EndingInFullStop(std::u16string message) {
  if (!message.ends_with(u'.')) {
    message += u'.';
  }
  return message;
}

}  // namespace velatrix
