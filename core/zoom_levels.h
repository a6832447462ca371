#pragma once

namespace velatrix {

// The page zoom levels browsers step through with Ctrl+plus and Ctrl+minus, from 25% to 500%.
// From any factor, even one between two levels (Ctrl+wheel, a page's own), the next level in that
// direction; at either end the factor stays.
double ZoomedIn(double factor);
double ZoomedOut(double factor);

}  // namespace velatrix
