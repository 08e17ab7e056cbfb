#pragma once

#include "foundation/extended.h"

Extended ArSinh(Extended X);
// Below 1: "Not Defined for that Value".
Extended ArCosh(Extended X);
// Outside (-1, 1): "Not Defined for that Value".
Extended ArTanh(Extended X);
