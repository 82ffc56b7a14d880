// The .mo reader. msgfmt writes the originals sorted by their bytes, so a
// binary search finds a text; every offset is checked once when the file is
// parsed, so a search never reads outside it.
#include "services/catalogue.h"

#include <cstring>

#include "services/gamefile.h"

namespace {
constexpr uint32_t MO_MAGIC = 0x950412DE;
constexpr uint32_t MO_MAGIC_SWAPPED = 0xDE120495;
constexpr uint32_t HEADER_SIZE = 28;
// Far more than the game will ever have; keeps a damaged count from asking
// for absurd tables.
constexpr uint32_t MAX_FILE_SIZE = 16u << 20;

uint32_t ReadLittle(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
}  // namespace

uint32_t MessageCatalogue::Word(uint32_t offset) const {
  uint32_t w = ReadLittle(data.data() + offset);
  return swapped ? __builtin_bswap32(w) : w;
}

const char* MessageCatalogue::Text(uint32_t table, uint32_t index) const {
  return reinterpret_cast<const char*>(data.data() + Word(table + index * 8 + 4));
}

bool MessageCatalogue::Refuse() {
  Clear();
  return false;
}

void MessageCatalogue::Clear() {
  data.clear();
  count = 0;
}

bool MessageCatalogue::Parse(std::vector<uint8_t> bytes) {
  Clear();
  data = std::move(bytes);
  const uint64_t size = data.size();
  if (size < HEADER_SIZE || size > MAX_FILE_SIZE) return Refuse();
  uint32_t magic = ReadLittle(data.data());
  if (magic != MO_MAGIC && magic != MO_MAGIC_SWAPPED) return Refuse();
  swapped = magic == MO_MAGIC_SWAPPED;
  // Revision 0 and 1 share the tables read here; a later major revision may not.
  if ((Word(4) >> 16) != 0) return Refuse();
  uint32_t n = Word(8);
  originals = Word(12);
  translations = Word(16);
  for (uint32_t table : {originals, translations}) {
    if (table % 4 != 0 || table > size || static_cast<uint64_t>(n) * 8 > size - table) return Refuse();
  }
  for (uint32_t table : {originals, translations}) {
    for (uint32_t i = 0; i < n; ++i) {
      uint64_t length = Word(table + i * 8);
      uint64_t offset = Word(table + i * 8 + 4);
      // The text and the zero msgfmt puts after it must both lie in the file.
      if (offset + length >= size || data[offset + length] != 0) return Refuse();
    }
  }
  count = n;
  return true;
}

bool MessageCatalogue::Load(const std::string& path) {
  Clear();
  GameFile file;
  if (file.Open(path.c_str(), FILE_READ) != 0) return false;
  uint32_t size = file.Size();
  if (size > MAX_FILE_SIZE) return false;
  std::vector<uint8_t> bytes(size);
  if (size && !file.Read(bytes.data(), size)) return false;
  return Parse(std::move(bytes));
}

const char* MessageCatalogue::Find(const char* original) const {
  // The empty original is the catalogue's own header, never a game text.
  if (!original || !*original) return nullptr;
  uint32_t low = 0, high = count;
  while (low < high) {
    uint32_t mid = low + (high - low) / 2;
    int order = std::strcmp(original, Text(originals, mid));
    if (order == 0) {
      const char* text = Text(translations, mid);
      return *text ? text : nullptr;
    }
    if (order < 0) {
      high = mid;
    } else {
      low = mid + 1;
    }
  }
  return nullptr;
}
