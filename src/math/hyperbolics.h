#pragma once

#include "foundation/extended.h"

Extended arSinh(Extended x);
// Below 1: "Not Defined for that Value".
Extended arCosh(Extended x);
// Outside (-1, 1): "Not Defined for that Value".
Extended arTanh(Extended x);
