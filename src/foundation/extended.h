#pragma once

#include <limits>

// The calculator's number type: the x87 80-bit extended format with a 64-bit significand.
// Every digit the display shows depends on it, so refuse to build on anything else.
using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "Extended must be the 80-bit x87 type (64-bit significand)");
