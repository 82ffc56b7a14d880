// A message catalogue from arbitrary bytes: parsing and every search must stay
// inside the bytes, and a catalogue that parses answers with a text that ends.
#include <cstdint>
#include <cstring>
#include <vector>

#include "services/catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MessageCatalogue catalogue;
  if (!catalogue.Parse(std::vector<uint8_t>(data, data + size))) {
    if (!catalogue.Empty()) __builtin_trap();
    return 0;
  }
  for (const char* original : {"", "OK", "曲を再生する", "\xff\xff", "zzzz"}) {
    const char* found = catalogue.Find(original);
    if (found && std::strlen(found) == 0) __builtin_trap();
  }
  return 0;
}
