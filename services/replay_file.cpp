// Encoding and decoding of recordings. Numbers are little-endian in the
// header and variable-length (7 bits a byte) in the stream; a run of
// snapshots stores only the fields that differ from the run before it.
#include "services/replay_file.h"

#include <cstddef>
#include <cstring>

namespace {
// Writes v low byte first, so 0x1234 becomes 34 12; every fixed-width number in the header uses
// this order, and Cursor::U16 reads it back.
void PutU16(std::vector<uint8_t>* out, uint16_t v) {
  out->push_back(static_cast<uint8_t>(v));
  out->push_back(static_cast<uint8_t>(v >> 8));
}
void PutU32(std::vector<uint8_t>* out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// Emits seven bits a byte, lowest first, with the top bit set on every byte but the last: 300
// (0x12C) becomes AC 02, and any value under 128 takes one byte. A uint32_t needs at most five
// bytes, which ReplayStreamReader::Varint holds to on the way back.
void PutVarint(std::vector<uint8_t>* out, uint32_t v) {
  while (v >= 0x80) {
    out->push_back(static_cast<uint8_t>(v | 0x80));
    v >>= 7;
  }
  out->push_back(static_cast<uint8_t>(v));
}
// Maps signed to unsigned so small negatives stay short as varints: 0→0, -1→1, 1→2, -2→3. The
// arithmetic shift by 31 gives all ones for a negative v, which flips the other bits.
uint32_t ZigZag(int32_t v) { return (static_cast<uint32_t>(v) << 1) ^ static_cast<uint32_t>(v >> 31); }
// The low bit picks the sign, 0u - 1 being all ones: 3 becomes (3 >> 1) XOR 0xFFFFFFFF, which is
// -2.
int32_t UnZigZag(uint32_t v) { return static_cast<int32_t>((v >> 1) ^ (0u - (v & 1))); }

// Which fields of a run differ from the run before it.
constexpr uint32_t F_X = 0x001, F_Y = 0x002, F_KEYS = 0x004, F_DIRS = 0x008, F_PAD = 0x010,
                   F_TOUCH_DOWN = 0x020, F_TOUCH_MOVE = 0x040, F_WINDOW = 0x080, F_CLOCK = 0x100,
                   F_TOUCH_X = 0x200, F_TOUCH_Y = 0x400, F_ALL = 0x7FF;

// Bounded reader over the header bytes: each read either takes all n bytes and advances at, or
// takes none and returns false.
struct Cursor {
  const uint8_t* p;
  size_t size;
  size_t at = 0;
  bool Bytes(void* to, size_t n) {
    if (size - at < n) return false;
    // Compared as size - at rather than at + n, so a huge n cannot wrap around; at never passes
    // size, so the subtraction cannot go below zero.
    if (n == 0) return true;  // an empty field may have no storage at all
    std::memcpy(to, p + at, n);
    at += n;
    return true;
  }
  bool U8(uint8_t* v) { return Bytes(v, 1); }
  bool U16(uint16_t* v) {
    uint8_t b[2];
    if (!Bytes(b, 2)) return false;
    *v = static_cast<uint16_t>(b[0] | (b[1] << 8));
    return true;
  }
  // The top byte is widened to uint32_t before the shift by 24, so the shift is done on an
  // unsigned value.
  bool U32(uint32_t* v) {
    uint8_t b[4];
    if (!Bytes(b, 4)) return false;
    *v = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
    return true;
  }
};
}  // namespace

// Bitwise CRC-32 with the reflected polynomial 0xEDB88320 and an inverted register at start and
// end; with the default crc of 0 this is the usual CRC-32, and passing an earlier result as crc
// continues it over more bytes.
uint32_t Crc32(const uint8_t* bytes, size_t size, uint32_t crc) {
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) {
    crc ^= bytes[i];
    // 0u - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // XORed in without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

// Layout: magic, version (2 bytes), edition, text length, version text, seed (4), options, save
// flag, save length (2), save bytes, then the CRC (4). With no text and no save that is
// 8+2+1+1+4+1+1+2+4 = 24 bytes.
std::vector<uint8_t> EncodeReplayHeader(const ReplayHeader& h) {
  std::vector<uint8_t> out(REPLAY_MAGIC, REPLAY_MAGIC + sizeof REPLAY_MAGIC);
  PutU16(&out, h.formatVersion);
  out.push_back(h.edition);
  // Longer text is cut to REPLAY_MAX_VERSION_TEXT (32) bytes, so the length fits the one byte
  // written next and passes the decoder's limit.
  size_t textLength = h.programVersion.size() < REPLAY_MAX_VERSION_TEXT ? h.programVersion.size()
                                                                        : REPLAY_MAX_VERSION_TEXT;
  out.push_back(static_cast<uint8_t>(textLength));
  out.insert(out.end(), h.programVersion.begin(), h.programVersion.begin() + static_cast<ptrdiff_t>(textLength));
  PutU32(&out, h.seed);
  out.push_back(h.options);
  out.push_back(h.hasSave ? 1 : 0);
  // Without hasSave the length is 0 even if save holds bytes; a longer save is cut to
  // REPLAY_MAX_SAVE (4096), which fits the 16-bit length.
  uint32_t saveLength = h.hasSave ? static_cast<uint32_t>(h.save.size()) : 0;
  if (saveLength > REPLAY_MAX_SAVE) saveLength = REPLAY_MAX_SAVE;
  PutU16(&out, static_cast<uint16_t>(saveLength));
  out.insert(out.end(), h.save.begin(), h.save.begin() + saveLength);
  // The CRC covers out as built so far, before its own four bytes are appended.
  PutU32(&out, Crc32(out.data(), out.size()));
  return out;
}

// Reads the fields in the order EncodeReplayHeader writes them, stopping at the first field the
// bytes run out for ("cut short") or the first value out of range ("damaged"). Fields read before
// a failure stay in *h.
bool DecodeReplayHeader(const uint8_t* bytes, size_t size, ReplayHeader* h, size_t* used, std::string* reason) {
  Cursor c{bytes, size};
  char magic[sizeof REPLAY_MAGIC];
  if (!c.Bytes(magic, sizeof magic) || std::memcmp(magic, REPLAY_MAGIC, sizeof magic) != 0) {
    *reason = "not a KORVEL recording";
    return false;
  }
  const char* cut = "the recording's header is cut short";
  uint8_t textLength = 0, hasSave = 0;
  uint16_t saveLength = 0;
  // The comma expression sets the reason and then yields false as the return value.
  if (!c.U16(&h->formatVersion)) return *reason = cut, false;
  if (h->formatVersion < REPLAY_OLDEST_FORMAT_VERSION || h->formatVersion > REPLAY_FORMAT_VERSION) {
    *reason = "recording format " + std::to_string(h->formatVersion) + " is not one this program reads (" +
              std::to_string(REPLAY_OLDEST_FORMAT_VERSION) + " to " + std::to_string(REPLAY_FORMAT_VERSION) + ")";
    return false;
  }
  if (!c.U8(&h->edition) || !c.U8(&textLength)) return *reason = cut, false;
  // Checked before the text is read, so a damaged length byte cannot ask for more than 32 bytes.
  if (textLength > REPLAY_MAX_VERSION_TEXT) return *reason = "the recording's header is damaged", false;
  h->programVersion.assign(textLength, '\0');
  if (!c.Bytes(h->programVersion.data(), textLength) || !c.U32(&h->seed) || !c.U8(&h->options) ||
      !c.U8(&hasSave) || !c.U16(&saveLength))
    return *reason = cut, false;
  // Refuses a save flag other than 0 or 1, a save length over 4096, a length without the flag, and
  // an edition past 1.
  if (hasSave > 1 || saveLength > REPLAY_MAX_SAVE || (!hasSave && saveLength) || h->edition > 1)
    return *reason = "the recording's header is damaged", false;
  h->hasSave = hasSave != 0;
  h->save.assign(saveLength, 0);
  uint32_t crc = 0;
  if (!c.Bytes(h->save.data(), saveLength) || !c.U32(&crc)) return *reason = cut, false;
  // c.at is now just past the CRC, so c.at - 4 spans every byte before it, the same span the
  // encoder summed.
  if (crc != Crc32(bytes, c.at - 4)) return *reason = "the recording's header is damaged (checksum)", false;
  *used = c.at;
  return true;
}

// Writes the kind byte, then that kind's fields; REC_LEFT has none. Each kind's layout must match
// what ReplayStreamReader::Next reads.
void EncodeReplayRecord(const ReplayRecord& r, ReplayPoll* previous, std::vector<uint8_t>* out) {
  out->push_back(static_cast<uint8_t>(r.kind));
  switch (r.kind) {
    case REC_POLLS: {
      const ReplayPoll& p = r.poll;
      const ReplayPoll& q = *previous;
      // One bit per field that differs from *previous: a run equal to the last one writes mask 0
      // and only its count, and the first run, against a default ReplayPoll, writes just its
      // non-zero fields.
      uint32_t mask = (p.x != q.x ? F_X : 0) | (p.y != q.y ? F_Y : 0) | (p.keys != q.keys ? F_KEYS : 0) |
                      (p.dirs != q.dirs ? F_DIRS : 0) | (p.pad != q.pad ? F_PAD : 0) |
                      (p.touchDown != q.touchDown ? F_TOUCH_DOWN : 0) |
                      (p.touchMove != q.touchMove ? F_TOUCH_MOVE : 0) |
                      (p.windowBits != q.windowBits ? F_WINDOW : 0) | (p.clock != q.clock ? F_CLOCK : 0) |
                      (p.touchX != q.touchX ? F_TOUCH_X : 0) | (p.touchY != q.touchY ? F_TOUCH_Y : 0);
      PutVarint(out, mask);
      PutVarint(out, r.count);
      // Fields follow in ascending bit order, the order of the decoder's FIELDS table; changing
      // one order alone misreads every later field.
      if (mask & F_X) PutVarint(out, ZigZag(p.x));
      if (mask & F_Y) PutVarint(out, ZigZag(p.y));
      if (mask & F_KEYS) PutVarint(out, p.keys);
      if (mask & F_DIRS) PutVarint(out, p.dirs);
      if (mask & F_PAD) PutVarint(out, p.pad);
      if (mask & F_TOUCH_DOWN) PutVarint(out, ZigZag(p.touchDown));
      if (mask & F_TOUCH_MOVE) PutVarint(out, ZigZag(p.touchMove));
      if (mask & F_WINDOW) PutVarint(out, p.windowBits);
      if (mask & F_CLOCK) PutVarint(out, p.clock);
      if (mask & F_TOUCH_X) PutVarint(out, ZigZag(p.touchX));
      if (mask & F_TOUCH_Y) PutVarint(out, ZigZag(p.touchY));
      *previous = p;
      break;
    }
    case REC_CHECKPOINT:
      PutVarint(out, r.frame);
      // The checksum is a fixed four bytes, not a varint.
      PutU32(out, r.checksum);
      break;
    case REC_BOX:
      // An answer of -1 is stored as byte 0xFF and comes back through int8_t as -1.
      out->push_back(static_cast<uint8_t>(r.answer));
      break;
    case REC_LEFT:
      break;
    case REC_END:
      PutVarint(out, r.frame);
      break;
  }
}

// Reads at most five bytes. The fifth (shift 28) may carry only the four bits a uint32_t has left,
// and 0xF0 also refuses a continuation bit there. Running out of bytes mid-number fails too.
bool ReplayStreamReader::Varint(uint32_t* value) {
  uint32_t v = 0;
  for (int shift = 0; shift < 35; shift += 7) {
    if (at >= size) return false;
    uint8_t b = data[at++];
    if (shift == 28 && (b & 0xF0)) return false;  // more than 32 bits
    v |= static_cast<uint32_t>(b & 0x7F) << shift;
    if (!(b & 0x80)) {
      *value = v;
      return true;
    }
  }
  return false;
}

// Returns false with broken unset at a clean end of the bytes. A malformed record sets broken and
// puts at back on the record's first byte, so Offset() shows where the damage starts and every
// later call returns false.
bool ReplayStreamReader::Next(ReplayRecord* r) {
  if (broken || at >= size) return false;
  size_t start = at;
  auto fail = [&] {
    broken = true;
    at = start;
    return false;
  };
  uint8_t kind = data[at++];
  *r = ReplayRecord{};
  r->kind = static_cast<ReplayRecordKind>(kind);
  switch (kind) {
    case REC_POLLS: {
      uint32_t mask = 0, v = 0;
      // A mask bit outside F_ALL, or a run count of zero, is damage.
      if (!Varint(&mask) || (mask & ~F_ALL) || !Varint(&r->count) || r->count == 0) return fail();
      // Fields absent from the mask keep the previous run's values.
      ReplayPoll p = previous;
      // Each field within the range its snapshot word holds.
      struct Field {
        uint32_t bit;
        uint32_t max;
      };
      // Listed in the encoder's order. max bounds each value to its field: keys and dirs 16 bits,
      // clock the two POLL_ bits (at most 3).
      static const Field FIELDS[] = {{F_X, 0xFFFFFFFFu}, {F_Y, 0xFFFFFFFFu}, {F_KEYS, 0xFFFF}, {F_DIRS, 0xFFFF},
                                     {F_PAD, 0xFFFFFFFFu}, {F_TOUCH_DOWN, 0xFFFFFFFFu}, {F_TOUCH_MOVE, 0xFFFFFFFFu},
                                     {F_WINDOW, REPLAY_WINDOW_BITS}, {F_CLOCK, POLL_FRAME_DUE | POLL_WAIT_GOES_ON},
                                     {F_TOUCH_X, 0xFFFFFFFFu}, {F_TOUCH_Y, 0xFFFFFFFFu}};
      for (const Field& f : FIELDS) {
        if (!(mask & f.bit)) continue;
        // The window value must be a subset of REPLAY_WINDOW_BITS, not merely no larger than it.
        if (!Varint(&v) || v > f.max || (f.bit == F_WINDOW && (v & ~uint32_t{REPLAY_WINDOW_BITS}))) return fail();
        switch (f.bit) {
          case F_X: p.x = UnZigZag(v); break;
          case F_Y: p.y = UnZigZag(v); break;
          case F_KEYS: p.keys = static_cast<uint16_t>(v); break;
          case F_DIRS: p.dirs = static_cast<uint16_t>(v); break;
          case F_PAD: p.pad = v; break;
          case F_TOUCH_DOWN: p.touchDown = UnZigZag(v); break;
          case F_TOUCH_MOVE: p.touchMove = UnZigZag(v); break;
          case F_WINDOW: p.windowBits = static_cast<uint16_t>(v); break;
          case F_CLOCK: p.clock = static_cast<uint8_t>(v); break;
          case F_TOUCH_X: p.touchX = UnZigZag(v); break;
          default: p.touchY = UnZigZag(v); break;
        }
      }
      // The snapshot's pointer never leaves the frame.
      if (p.x < 0 || p.x >= 640 || p.y < 0 || p.y >= 480) return fail();
      r->poll = p;
      // previous moves on only after the whole run passes its checks, so a refused record leaves
      // it as it was.
      previous = p;
      return true;
    }
    case REC_CHECKPOINT: {
      uint8_t b[4];
      // All four checksum bytes must be present after the frame varint.
      if (!Varint(&r->frame) || size - at < 4) return fail();
      std::memcpy(b, data + at, 4);
      at += 4;
      r->checksum = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
      return true;
    }
    case REC_BOX: {
      if (at >= size) return fail();
      r->answer = static_cast<int8_t>(data[at++]);
      // Only -1, 0 and 1 are accepted.
      if (r->answer < -1 || r->answer > 1) return fail();
      return true;
    }
    case REC_LEFT:
      return true;
    case REC_END:
      if (!Varint(&r->frame)) return fail();
      return true;
    // An unknown kind byte is damage, not an end.
    default:
      return fail();
  }
}
