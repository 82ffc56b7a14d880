// The single-instance lock both backends use: an advisory lock on a file named
// after the lock in the user's runtime folder.
#pragma once
#include <string>

namespace plat {
// Where lock files live; the runtime folder unless a test chose another.
void SetInstanceLockFolder(const std::string& folder);
std::string InstanceLockFolder();
}  // namespace plat
