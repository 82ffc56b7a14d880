// The 8-bit BMP a screenshot is saved as.
#pragma once
#include <cstdint>

// File header, info header and colour table of an 8-bit BMP.
enum : uint32_t { BMP_HEADER_BYTES = 1078 };

