#pragma once

#include <cstdint>

// What a value field shows for zero.
enum WhenZero : uint8_t { wzDisplayZero, wzDisplayBlank };
