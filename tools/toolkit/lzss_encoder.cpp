// The archive's LZSS packer (greedy, hash chains over a 4096-byte window) and
// the byte transforms the archive shares with the game's reader.
#include <algorithm>

#include "tools/toolkit/toolkit.h"

namespace toolkit {
namespace {
constexpr size_t RING_SIZE = 4096;
constexpr size_t RING_START = 4078;
constexpr size_t MIN_MATCH = 3;
constexpr size_t MAX_MATCH = 18;
// One step short of the ring so a reference never reads a slot that the same
// copy is about to overwrite.
constexpr size_t MAX_DISTANCE = RING_SIZE - 1;
constexpr size_t HASH_BITS = 15;
constexpr int MAX_CHAIN = 256;
constexpr uint8_t SCRAMBLE_MASK = 0xA7;

size_t Hash(const uint8_t* p) {
  uint32_t v = (static_cast<uint32_t>(p[0]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[2];
  return (v * 2654435761u) >> (32 - HASH_BITS);
}

// Collects items eight to a flag byte, flag bit 1 for a literal.
class Writer {
 public:
  explicit Writer(Bytes* out) : out_(out) {}
  void Literal(uint8_t c) {
    Start();
    (*out_)[flagAt_] |= static_cast<uint8_t>(1u << used_);
    out_->push_back(c);
    ++used_;
  }
  void Reference(size_t ringPosition, size_t length) {
    Start();
    out_->push_back(static_cast<uint8_t>(ringPosition & 0xFF));
    out_->push_back(static_cast<uint8_t>(((ringPosition >> 4) & 0xF0) | (length - MIN_MATCH)));
    ++used_;
  }

 private:
  void Start() {
    if (used_ == 8) {
      flagAt_ = out_->size();
      out_->push_back(0);
      used_ = 0;
    }
  }
  Bytes* out_;
  size_t flagAt_ = 0;
  unsigned used_ = 8;
};
}  // namespace

Bytes LzssEncode(const uint8_t* data, size_t size) {
  Bytes out;
  if (size == 0) return out;
  // The history as the decoder's ring sees it: 4078 zeros, then the data.
  // Position p of the history sits in ring slot p mod 4096.
  Bytes history(RING_START + size, 0);
  std::copy(data, data + size, history.begin() + RING_START);
  const size_t total = history.size();
  std::vector<int64_t> head(size_t{1} << HASH_BITS, -1);
  std::vector<int64_t> previous(total, -1);
  auto insert = [&](size_t p) {
    if (p + MIN_MATCH > total) return;
    size_t h = Hash(&history[p]);
    previous[p] = head[h];
    head[h] = static_cast<int64_t>(p);
  };
  for (size_t p = 0; p < RING_START; ++p) insert(p);

  Writer writer(&out);
  size_t pos = RING_START;
  while (pos < total) {
    size_t limit = std::min(MAX_MATCH, total - pos);
    size_t bestLength = 0;
    size_t bestSource = 0;
    if (limit >= MIN_MATCH) {
      int chain = 0;
      for (int64_t s = head[Hash(&history[pos])]; s >= 0 && chain < MAX_CHAIN; s = previous[s], ++chain) {
        auto source = static_cast<size_t>(s);
        if (pos - source > MAX_DISTANCE) break;
        size_t length = 0;
        while (length < limit && history[source + length] == history[pos + length]) ++length;
        if (length > bestLength) {
          bestLength = length;
          bestSource = source;
          if (length == limit) break;
        }
      }
    }
    if (bestLength >= MIN_MATCH) {
      writer.Reference(bestSource % RING_SIZE, bestLength);
      for (size_t k = 0; k < bestLength; ++k) insert(pos + k);
      pos += bestLength;
    } else {
      writer.Literal(history[pos]);
      insert(pos);
      ++pos;
    }
  }
  return out;
}

uint8_t ScrambleByte(uint8_t b) { return static_cast<uint8_t>(((b << 3) | (b >> 5)) ^ SCRAMBLE_MASK); }

std::string FoldPathCase(const std::string& text) {
  std::string folded = text;
  for (size_t i = 0; i < folded.size() && folded[i] != '\0'; ++i) {
    auto b = static_cast<uint8_t>(folded[i]);
    if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) {
      if (i + 1 >= folded.size() || folded[i + 1] == '\0') break;
      ++i;
    } else if (b >= 'a' && b <= 'z') {
      folded[i] = static_cast<char>(b - 'a' + 'A');
    }
  }
  return folded;
}

}  // namespace toolkit
