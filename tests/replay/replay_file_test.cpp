// The recording file on its own: headers that come back as written, headers
// refused with their reason, runs of snapshots that decode to what was
// encoded, and a stream cut or damaged anywhere that the reader stops on.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "services/replay_file.h"

namespace {

// Every field is set and the save is not empty, so a field the encoder drops or swaps shows in the
// round trip; each test below starts from this header and changes one thing.
ReplayHeader SampleHeader() {
  ReplayHeader h;
  h.edition = 1;
  h.programVersion = "1.50TC";
  h.seed = 0xDEADBEEF;
  h.options = 5;
  h.hasSave = true;
  // The save bytes i * 7 run 0, 7, 14 and wrap past 255 (i = 37 gives 259, kept as 3), so they
  // differ from one another and a shifted copy would not compare equal.
  for (int i = 0; i < 88; ++i) h.save.push_back(static_cast<uint8_t>(i * 7));
  return h;
}

// Recordings of the first format, made before a save on leaving was kept,
// are read as they always were.
TEST(ReplayHeader, ComesBackAsWritten) {
  // The oldest and the current format, each with and without a save: four round trips.
  for (uint16_t version : {REPLAY_OLDEST_FORMAT_VERSION, REPLAY_FORMAT_VERSION})
  for (bool withSave : {true, false}) {
    ReplayHeader h = SampleHeader();
    h.formatVersion = version;
    // The save bytes are emptied as well, so the decoder must hand back an empty save, not bytes
    // left over.
    if (!withSave) {
      h.hasSave = false;
      h.save.clear();
    }
    std::vector<uint8_t> bytes = EncodeReplayHeader(h);
    // With one byte past the header, used must come back as bytes.size() - 1: the decoder stops at
    // the header's own end instead of taking everything it was given.
    bytes.push_back('E');  // the stream follows the header
    ReplayHeader back;
    size_t used = 0;
    std::string reason;
    ASSERT_TRUE(DecodeReplayHeader(bytes.data(), bytes.size(), &back, &used, &reason)) << reason;
    EXPECT_EQ(used, bytes.size() - 1);
    EXPECT_EQ(back.formatVersion, version);
    EXPECT_EQ(back.edition, h.edition);
    EXPECT_EQ(back.programVersion, h.programVersion);
    EXPECT_EQ(back.seed, h.seed);
    EXPECT_EQ(back.options, h.options);
    EXPECT_EQ(back.hasSave, h.hasSave);
    EXPECT_EQ(back.save, h.save);
  }
}

TEST(ReplayHeader, IsRefusedWithItsReason) {
  // Every refused case below is cut from or altered in this one encoding, which carries a save.
  const std::vector<uint8_t> good = EncodeReplayHeader(SampleHeader());
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reasonHas;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}, "not a KORVEL recording"});
  // 88 bytes, all 1, the size of the sample's save, are refused at their start as no recording.
  cases.push_back({"a save file", std::vector<uint8_t>(88, 1), "not a KORVEL recording"});
  std::vector<uint8_t> v = good;
  v[8] = 9;  // format version
  cases.push_back({"another format", v, "format 9"});
  v = good;
  v[20] ^= 0x40;  // inside the seed
  cases.push_back({"a flipped bit", v, "damaged"});
  v = good;
  v.back() ^= 1;  // the checksum itself
  cases.push_back({"a wrong checksum", v, "damaged"});
  // Byte 40 falls inside the save, and two bytes short of the end the checksum is incomplete; both
  // are reported as cut short, not as damaged.
  cases.push_back({"cut in the save", std::vector<uint8_t>(good.begin(), good.begin() + 40), "cut short"});
  cases.push_back({"cut before its checksum", std::vector<uint8_t>(good.begin(), good.end() - 2), "cut short"});
  for (const Case& c : cases) {
    ReplayHeader h;
    size_t used = 0;
    std::string reason;
    EXPECT_FALSE(DecodeReplayHeader(c.bytes.data(), c.bytes.size(), &h, &used, &reason)) << c.name;
    EXPECT_NE(reason.find(c.reasonHas), std::string::npos) << c.name << ": " << reason;
    // Each reason must hold no line break.
    EXPECT_EQ(reason.find('\n'), std::string::npos) << c.name;
  }
}

std::vector<ReplayRecord> SampleRecords() {
  std::vector<ReplayRecord> out;
  // A fixed seed gives the same 300 runs every time, so a failure repeats.
  std::mt19937 random(7);
  // p is kept across the loop: each run changes one group of fields of the last poll, so
  // consecutive polls share most fields and are encoded against the previous one.
  ReplayPoll p;
  for (int i = 0; i < 300; ++i) {
    ReplayRecord r;
    r.kind = REC_POLLS;
    switch (random() % 6) {
      case 0: p.x = static_cast<int32_t>(random() % 640); p.y = static_cast<int32_t>(random() % 480); break;
      case 1: p.keys = static_cast<uint16_t>(random()); break;
      case 2: p.dirs = static_cast<uint16_t>(random()); break;
      case 3: p.pad = static_cast<uint32_t>(random()); p.touchDown = static_cast<int32_t>(random() % 3) - 1; break;
      case 4: p.windowBits = static_cast<uint16_t>(random() & REPLAY_WINDOW_BITS); p.touchMove = 1; p.touchX = static_cast<int32_t>(random() % 700) - 30; p.touchY = static_cast<int32_t>(random() % 500); break;
      default: p.clock = static_cast<uint8_t>(random() % 4); break;
    }
    r.poll = p;
    // Runs are 1 to 60 long, except at i = 0, 50, ..., 250, where a count up to 1000000 tests
    // large counts.
    r.count = 1 + static_cast<uint32_t>(random() % (i % 50 == 0 ? 1000000 : 60));
    out.push_back(r);
    // A checkpoint after the runs i = 39, 79, ..., 279.
    if (i % 40 == 39) {
      ReplayRecord c;
      c.kind = REC_CHECKPOINT;
      c.frame = static_cast<uint32_t>(i * 100);
      c.checksum = static_cast<uint32_t>(random());
      out.push_back(c);
    }
    // A leaving after the runs i = 5, 66, 127, 188 and 249.
    if (i % 61 == 5) {
      ReplayRecord left;
      left.kind = REC_LEFT;
      out.push_back(left);
    }
    // A box after the runs i = 3, 100, 197 and 294, its answer -1, 0 or 1.
    if (i % 97 == 3) {
      ReplayRecord b;
      b.kind = REC_BOX;
      b.answer = static_cast<int8_t>(static_cast<int>(random() % 3) - 1);
      out.push_back(b);
    }
  }
  // The end mark comes last, as in a recording closed cleanly.
  ReplayRecord end;
  end.kind = REC_END;
  end.frame = 123456;
  out.push_back(end);
  return out;
}

std::vector<uint8_t> Encode(const std::vector<ReplayRecord>& records) {
  std::vector<uint8_t> bytes;
  // One previous poll for the whole stream, handed to the encoder record after record in order.
  ReplayPoll previous;
  for (const ReplayRecord& r : records) EncodeReplayRecord(r, &previous, &bytes);
  return bytes;
}

// Compares only the fields each kind carries; i names the record in a failure.
void ExpectSame(const ReplayRecord& a, const ReplayRecord& b, size_t i) {
  EXPECT_EQ(a.kind, b.kind) << i;
  switch (a.kind) {
    case REC_POLLS:
      EXPECT_TRUE(a.poll == b.poll) << i;
      EXPECT_EQ(a.count, b.count) << i;
      break;
    case REC_CHECKPOINT:
      EXPECT_EQ(a.frame, b.frame) << i;
      EXPECT_EQ(a.checksum, b.checksum) << i;
      break;
    case REC_BOX:
      EXPECT_EQ(a.answer, b.answer) << i;
      break;
    case REC_LEFT:
      break;
    case REC_END:
      EXPECT_EQ(a.frame, b.frame) << i;
      break;
  }
}

TEST(ReplayStream, DecodesWhatWasEncoded) {
  std::vector<ReplayRecord> records = SampleRecords();
  std::vector<uint8_t> bytes = Encode(records);
  ReplayStreamReader reader(bytes.data(), bytes.size());
  ReplayRecord r;
  size_t i = 0;
  while (reader.Next(&r)) {
    ASSERT_LT(i, records.size());
    ExpectSame(records[i], r, i);
    ++i;
  }
  // Exactly as many records as were written come back, and the stream ends on a boundary, so the
  // reader is not broken.
  EXPECT_EQ(i, records.size());
  EXPECT_FALSE(reader.Broken());
}

TEST(ReplayStream, ARunOfEqualSnapshotsCostsAFewBytes) {
  ReplayRecord r;
  r.kind = REC_POLLS;
  r.poll.x = 320;
  r.poll.y = 240;
  r.count = 100000;
  std::vector<uint8_t> bytes = Encode({r});
  // 100000 equal polls are a single record whose count takes a few bytes, not one per frame.
  EXPECT_LE(bytes.size(), 10u);
}

TEST(ReplayStream, ACutAtAnyByteKeepsTheWholeRecordsBeforeIt) {
  std::vector<ReplayRecord> records = SampleRecords();
  std::vector<uint8_t> bytes = Encode(records);
  // Where each record ends.
  std::vector<size_t> ends;
  {
    ReplayStreamReader reader(bytes.data(), bytes.size());
    ReplayRecord r;
    while (reader.Next(&r)) ends.push_back(reader.Offset());
  }
  // ends[k] is the offset just past the k-th record of the whole stream.
  ASSERT_EQ(ends.size(), records.size());
  // Every prefix from empty to one byte short: only the records ending at or before the cut may
  // decode.
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    ReplayStreamReader reader(bytes.data(), cut);
    ReplayRecord r;
    size_t n = 0;
    while (reader.Next(&r)) {
      ExpectSame(records[n], r, n);
      ++n;
    }
    size_t whole = 0;
    while (whole < ends.size() && ends[whole] <= cut) ++whole;
    ASSERT_EQ(n, whole) << "cut at " << cut;
    // A cut on a record's boundary is a clean end; inside one, a break.
    bool onBoundary = cut == 0 || (whole > 0 && ends[whole - 1] == cut);
    // With records ending at 5 and 12, a cut at 12 keeps two records cleanly, while a cut at 9
    // keeps one and is broken; an empty stream is a clean end.
    EXPECT_EQ(reader.Broken(), !onBoundary) << "cut at " << cut;
  }
}

TEST(ReplayStream, NonsenseStopsTheReader) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  const std::vector<Case> cases = {
      {"unknown record", {'Z', 0, 0}},
      {"run of none", {'P', 0x00, 0x00}},
      {"unknown field", {'P', 0x80, 0x04, 0x01}},
      {"keys above 16 bits", {'P', 0x04, 0x01, 0xFF, 0xFF, 0x07}},
      {"pointer off the frame", {'P', 0x01, 0x01, 0x80, 0x0A}},
      {"varint beyond 32 bits", {'P', 0x10, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
      {"box answer 5", {'B', 5}},
      {"unknown clock bits", {'P', 0x80, 0x02, 0x01, 0x04}},
  };
  // Each stream goes wrong in its first record, so the reader yields nothing, marks itself broken
  // and leaves its offset at 0, the start of the record it refused.
  for (const Case& c : cases) {
    ReplayStreamReader reader(c.bytes.data(), c.bytes.size());
    ReplayRecord r;
    EXPECT_FALSE(reader.Next(&r)) << c.name;
    EXPECT_TRUE(reader.Broken()) << c.name;
    EXPECT_EQ(reader.Offset(), 0u) << c.name;
  }
}

}  // namespace
