// Replacing a small file so that a crash or a full disk never leaves it half
// written: the bytes go to a temporary file beside it, which is flushed and
// then renamed over the old one.
#pragma once
#include <cstdint>

// Writes path's replacement (path + REPLACEMENT_SUFFIX) and flushes it to the
// disk. 0, or -1 (the temporary file is removed again).
int WriteReplacement(const char* path, const void* bytes, uint32_t count);
// Puts the flushed replacement in place of path. 0, or -1 (the replacement
// is removed again).
int CommitReplacement(const char* path);
// The same, but a replacement that cannot be put in place is left where it
// is. 0, or -1.
int RenameReplacement(const char* path);
// Both steps: 0 when path now holds exactly the bytes, -1 when it still holds
// what it held before.
int ReplaceFile(const char* path, const void* bytes, uint32_t count);

inline constexpr const char* REPLACEMENT_SUFFIX = ".new";
