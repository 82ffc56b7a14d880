// Whole-file reads and writes for the tools.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tools/toolkit/toolkit.h"

namespace toolkit {

// Reads in 64 KiB chunks until fread returns 0, then checks ferror to tell a read error from end
// of file. The output is cleared only after the open succeeds.
bool ReadFile(const std::string& path, Bytes* out, std::string* error) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    *error = std::strerror(errno);
    return false;
  }
  out->clear();
  uint8_t chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) out->insert(out->end(), chunk, chunk + n);
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) {
    *error = "read error";
    return false;
  }
  return true;
}

bool WriteFile(const std::string& path, const Bytes& data, std::string* error) {
  std::string temporary = path + ".part";
  FILE* f = std::fopen(temporary.c_str(), "wb");
  if (!f) {
    *error = std::strerror(errno);
    return false;
  }
  // Empty data skips fwrite, so an empty file is still created and renamed.
  bool ok = data.empty() || std::fwrite(data.data(), 1, data.size(), f) == data.size();
  // Closing is checked even after a failed write, because buffered bytes can fail only at close.
  ok = (std::fclose(f) == 0) && ok;
  if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) {
    *error = std::strerror(errno ? errno : EIO);
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace toolkit
