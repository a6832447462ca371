#pragma once

namespace velatrix {

// The left edge that centres a button in a box: half the box's width less half the button's,
// rounded to a whole number with halves going to the even neighbour.
int CentredLeft(int boxWidth, int buttonWidth);

}  // namespace velatrix
