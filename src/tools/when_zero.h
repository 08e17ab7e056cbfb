#pragma once

#include <cstdint>

// What a value field shows for zero.
enum TQorWhenZero : uint8_t { wzDisplayZero, wzDisplayBlank };
