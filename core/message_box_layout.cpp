#include "core/message_box_layout.h"

#include <cmath>

namespace velatrix {

int CentredLeft(int boxWidth, int buttonWidth) {
  // Twice the exact value is a whole number, so the halves are exact too.
  const int twice = boxWidth - buttonWidth;
  const int lower = static_cast<int>(std::floor(twice / 2.0));
  if (twice % 2 == 0) {
    return lower;
  }
  return lower % 2 == 0 ? lower : lower + 1;
}

}  // namespace velatrix
