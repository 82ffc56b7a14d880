// PackArchive: archives made by the toolkit's pac writer, searched by path,
// and damaged archives that must fail cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

#include "gfx/archive.h"
#include "platform/headless/headless.h"
#include "tests/gfx/gfx_fixtures.h"

namespace {
using gfxtest::Bytes;
namespace fs = std::filesystem;

// Loads path from an open archive: the bytes, or "NOT FOUND" / "UNREADABLE".
std::string LoadText(PackArchive& archive, const char* path) {
  // Load returns PACK_NOT_FOUND for a path missing from the directory and null for a member it
  // found but could not read, so the sentinel is tested first. Starting the size at a non-zero
  // value means "Data\\empty.txt" only comes back as "" if Load really writes a size of 0.
  uint32_t size = 12345;
  uint8_t* block = archive.Load(path, &size);
  if (block == PACK_NOT_FOUND) return "NOT FOUND";
  if (!block) return "UNREADABLE";
  std::string text(reinterpret_cast<const char*>(block), size);
  // The block is released with std::free, so a successful Load hands ownership of it to the
  // caller.
  std::free(block);
  return text;
}

// Folds both failures, absent and unreadable, into *found == false with no bytes; tests that must
// tell them apart use LoadText.
Bytes LoadBytes(PackArchive& archive, const char* path, bool* found) {
  uint32_t size = 0;
  uint8_t* block = archive.Load(path, &size);
  *found = block != PACK_NOT_FOUND && block != nullptr;
  if (!*found) return {};
  Bytes bytes(block, block + size);
  std::free(block);
  return bytes;
}

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Writes every entry of files under <temp>/src/Data, packs that folder with the toolkit writer,
// saves it as data.pac and opens it, so each test starts with an open archive and the bytes it was
// built from.
class PackedTree : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    fs::path data = dir.Path() / "src" / "Data";
    // Keys are paths below Data with '/' separators. The set covers a large member that
    // compresses, noise that should not, an empty member, "SYS" beside "sys.v12" for prefix
    // matching, mixed case, nested and sibling folders, and a name at the path-length limit.
    files = {
        {"sys.v12", gfxtest::PatternBytes(70000)},
        {"noise.bin", gfxtest::NoiseBytes(5000, 1)},
        {"empty.txt", {}},
        {"SYS", Text("short name")},
        {"MixedCase.Txt", Text("mixed")},
        {"Sub/y.bin", Text("in sub")},
        {"Sub/deep/x.bin", gfxtest::PatternBytes(3000)},
        {"A/a.txt", Text("in A")},
        {"B/f", Text("in B")},
        {std::string(254, 'L'), Text("longest")},  // "Data\\" + 254 = 259 characters
    };
    for (const auto& [name, bytes] : files) gfxtest::WriteBytes(data / name, bytes);
    archiveBytes = gfxtest::MakePack(data);
    archivePath = dir.Path() / "data.pac";
    gfxtest::WriteBytes(archivePath, archiveBytes);
    // Open returns 0 on success; an ASSERT failing in SetUp stops the test before its body runs.
    ASSERT_EQ(archive.Open(archivePath.c_str(), FILE_READ), 0);
  }
  void TearDown() override { archive.Close(); }

  gfxtest::TempDir dir;
  std::map<std::string, Bytes> files;
  Bytes archiveBytes;
  fs::path archivePath;
  PackArchive archive;
};

TEST_F(PackedTree, EveryMemberComesBackByteForByte) {
  for (const auto& [name, bytes] : files) {
    std::string path = "Data\\" + name;
    // Paths inside the archive use backslashes, so the map keys are converted before each lookup.
    for (char& c : path)
      if (c == '/') c = '\\';
    bool found = false;
    Bytes loaded = LoadBytes(archive, path.c_str(), &found);
    ASSERT_TRUE(found) << path;
    EXPECT_EQ(loaded, bytes) << path;
  }
}

TEST_F(PackedTree, PacksWhatShrinksAndStoresWhatDoesNot) {
  // The 70000-byte pattern and the deep pattern shrink; the noise is stored.
  size_t raw = 0;
  for (const auto& [name, bytes] : files) raw += bytes.size();
  // raw is 70000 + 5000 + 3000 + 36 bytes of short text = 78036, so the archive must come in under
  // 18036 bytes, which needs the two pattern members to shrink a great deal.
  EXPECT_LT(archiveBytes.size(), raw - 60000);
  // The 5000 noise bytes are stored as they are, so the archive can never be smaller than they
  // are.
  EXPECT_GT(archiveBytes.size(), 5000u);
}

// An archive written as a beginning and a tail (the browser fetches the tail
// after the rest): the beginning alone reads every other member, the tail's
// members read as unreadable, never as absent or as wrong bytes, and the two
// files together read everything.
TEST_F(PackedTree, ArchiveWithoutItsTailReadsAllButTheTailMembers) {
  // Members that BuildPack must place in the separate tail, in this order; the noise comes last.
  const std::vector<std::string> last = {"Data\\Sub\\deep\\x.bin", "Data\\noise.bin"};
  Bytes head, tail;
  std::string error;
  ASSERT_TRUE(toolkit::BuildPack((dir.Path() / "src" / "Data").string(), &head, &error, last, &tail)) << error;
  // The noise is stored as it is, and comes last.
  const Bytes& noise = files["noise.bin"];
  ASSERT_GE(tail.size(), noise.size());
  // The noise is the last thing in the tail and is stored unpacked, so the tail's final 5000 bytes
  // must equal it.
  EXPECT_TRUE(std::equal(noise.begin(), noise.end(), tail.end() - static_cast<long>(noise.size())));

  archive.Close();
  gfxtest::WriteBytes(archivePath, head);
  // Reopens from the head alone; its directory still lists the tail members.
  ASSERT_EQ(archive.Open(archivePath.c_str(), FILE_READ), 0);
  for (const auto& [name, bytes] : files) {
    std::string path = "Data\\" + name;
    for (char& c : path)
      if (c == '/') c = '\\';
    const bool inTail = std::find(last.begin(), last.end(), path) != last.end();
    // A tail member is listed but its bytes lie past the end of the file, so it must read as
    // UNREADABLE, never as NOT FOUND and never as other bytes.
    EXPECT_EQ(LoadText(archive, path.c_str()), inTail ? "UNREADABLE" : std::string(bytes.begin(), bytes.end())) << path;
  }
  archive.Close();
  // The tail is appended directly to the head, so the offsets written into the head's directory
  // must already point into the tail.
  Bytes whole = head;
  whole.insert(whole.end(), tail.begin(), tail.end());
  gfxtest::WriteBytes(archivePath, whole);
  ASSERT_EQ(archive.Open(archivePath.c_str(), FILE_READ), 0);
  for (const std::string& path : last) EXPECT_NE(LoadText(archive, path.c_str()), "UNREADABLE") << path;
  EXPECT_EQ(LoadText(archive, "Data\\noise.bin"), std::string(noise.begin(), noise.end()));

  // A tail path that names no member makes BuildPack fail, and its error text names the missing
  // path; head and tail are not checked after the failure.
  EXPECT_FALSE(toolkit::BuildPack((dir.Path() / "src" / "Data").string(), &head, &error, {"Data\\nothere"}, &tail));
  EXPECT_NE(error.find("nothere"), std::string::npos) << error;
}

struct SearchCase {
  const char* path;
  const char* expected;
};

// Reuses PackedTree's SetUp, so each search case runs against a freshly built and opened archive.
class PackedSearch : public PackedTree, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(PackedSearch, FindsByPath) { EXPECT_EQ(LoadText(archive, GetParam().path), GetParam().expected) << GetParam().path; }

// Test names come from the case index because the paths hold backslashes, which gtest does not
// allow in test names.
INSTANTIATE_TEST_SUITE_P(
    Paths, PackedSearch,
    ::testing::Values(SearchCase{"Data\\SYS", "short name"}, SearchCase{"data\\sys", "short name"},
                      // A stored name that is a prefix of the request is no match.
                      SearchCase{"Data\\SYS.V12X", "NOT FOUND"}, SearchCase{"Data\\SY", "NOT FOUND"},
                      SearchCase{"Data\\mixedcase.txt", "mixed"}, SearchCase{"DATA\\MIXEDCASE.TXT", "mixed"},
                      SearchCase{"Data\\empty.txt", ""}, SearchCase{"Data\\Sub\\y.bin", "in sub"},
                      SearchCase{"dAtA\\sUb\\Y.BIN", "in sub"}, SearchCase{"Data\\A\\a.txt", "in A"},
                      SearchCase{"Data\\B\\f", "in B"},
                      // Only the root folder is searched at the top.
                      SearchCase{"Other\\SYS", "NOT FOUND"}, SearchCase{"SYS", "NOT FOUND"},
                      SearchCase{"Sub\\y.bin", "NOT FOUND"}, SearchCase{"Dat\\SYS", "NOT FOUND"},
                      SearchCase{"DataX\\SYS", "NOT FOUND"},
                      // A file is looked for only in its own folder.
                      SearchCase{"Data\\y.bin", "NOT FOUND"}, SearchCase{"Data\\Sub\\SYS", "NOT FOUND"},
                      SearchCase{"Data\\Sub\\x.bin", "NOT FOUND"},
                      // A's sub-folder block is empty: B after it is its sibling, not its child.
                      SearchCase{"Data\\A\\B\\f", "NOT FOUND"}, SearchCase{"Data\\Sub\\B\\f", "NOT FOUND"},
                      SearchCase{"Data\\Nope\\f", "NOT FOUND"}, SearchCase{"Data\\", "NOT FOUND"},
                      SearchCase{"", "NOT FOUND"}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return "case" + std::to_string(info.index); });

// Goes deep, back to the root folder, then deep again, so every Load has to start its search at
// the root rather than where the previous search stopped.
TEST_F(PackedTree, SearchesRepeatAndTheCursorRestarts) {
  EXPECT_EQ(LoadText(archive, "Data\\Sub\\y.bin"), "in sub");
  EXPECT_EQ(LoadText(archive, "Data\\SYS"), "short name");
  EXPECT_EQ(LoadText(archive, "Data\\Sub\\y.bin"), "in sub");
}

TEST_F(PackedTree, LongPathsAreCutAt259Characters) {
  // Five characters of "Data\\" plus 254 gives 259, the stored path length.
  std::string longest = "Data\\" + std::string(254, 'L');
  EXPECT_EQ(LoadText(archive, longest.c_str()), "longest");
  // Characters after the 259th are ignored, so the longer request still matches.
  EXPECT_EQ(LoadText(archive, (longest + "beyond the cut").c_str()), "longest");
  // 258 characters are a prefix of the stored name, and a prefix is not a match.
  EXPECT_EQ(LoadText(archive, longest.substr(0, 258).c_str()), "NOT FOUND");
}

// A default-constructed archive has never been opened: Load answers NOT FOUND and ReadDirectory
// returns -1.
TEST(PackArchive, ClosedArchiveFindsNothing) {
  PackArchive archive;
  EXPECT_FALSE(archive.IsOpen());
  EXPECT_EQ(LoadText(archive, "Data\\SYS"), "NOT FOUND");
  EXPECT_EQ(archive.ReadDirectory(), -1);
}

// --- hand-made archives --------------------------------------------------------

void Put32(Bytes* b, uint32_t v) {
  // Writes v little-endian, lowest byte first.
  for (int i = 0; i < 4; ++i) b->push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Folder record layout: name length, three zero bytes, the byte size of its file-record block, the
// byte size of its sub-folder block, then the name; "Data" takes 12 + 4 = 16 bytes.
Bytes FolderRecord(const std::string& name, uint32_t fileBlock, uint32_t subBlock) {
  Bytes r{static_cast<uint8_t>(name.size()), 0, 0, 0};
  Put32(&r, fileBlock);
  Put32(&r, subBlock);
  r.insert(r.end(), name.begin(), name.end());
  return r;
}

// File record layout: name length, storage method, two zero bytes, unpacked size, stored size,
// data offset, then the name; a one-letter name takes 16 + 1 = 17 bytes.
Bytes FileRecord(const std::string& name, uint8_t method, uint32_t size, uint32_t stored, uint32_t offset) {
  Bytes r{static_cast<uint8_t>(name.size()), method, 0, 0};
  Put32(&r, size);
  Put32(&r, stored);
  Put32(&r, offset);
  r.insert(r.end(), name.begin(), name.end());
  return r;
}

// Builds an archive by hand: a 16-byte header of magic, packed directory size, unpacked directory
// size and a zero word, then the LZSS-packed directory with each byte scrambled, then the member
// data.
Bytes Assemble(const Bytes& directory, const Bytes& data) {
  Bytes packed = toolkit::LzssEncode(directory);
  for (uint8_t& b : packed) b = toolkit::ScrambleByte(b);
  Bytes a;
  Put32(&a, PACK_MAGIC);
  Put32(&a, static_cast<uint32_t>(packed.size()));
  Put32(&a, static_cast<uint32_t>(directory.size()));
  Put32(&a, 0);
  a.insert(a.end(), packed.begin(), packed.end());
  a.insert(a.end(), data.begin(), data.end());
  return a;
}

// Root "Data" holding "a" (stored "hello") and "b" (packed pattern), with
// whatever one record is changed by the case.
struct Handmade {
  Bytes packedB;
  // The 600-byte pattern that member b must decode back to; packedB is its LZSS form.
  Bytes plainB = gfxtest::PatternBytes(600);
  uint32_t directorySize = 0;

  Handmade() { packedB = toolkit::LzssEncode(plainB); }

  // The root folder's file block holds both records (17 + 17 = 34 bytes) and it has an empty
  // sub-folder block.
  Bytes Directory(const Bytes& fileA, const Bytes& fileB) const {
    Bytes d = FolderRecord("Data", static_cast<uint32_t>(fileA.size() + fileB.size()), 0);
    d.insert(d.end(), fileA.begin(), fileA.end());
    d.insert(d.end(), fileB.begin(), fileB.end());
    return d;
  }
  // The unpacked directory length: 16 for the "Data" record plus 17 for each file record, 50 in
  // all; the member offsets below are computed from it.
  uint32_t DirSize() const { return 12 + 4 + 17 + 17; }
  // Method 0 with equal size and stored size; the offset is 16 + 50 = 66 before offsetShift is
  // added.
  Bytes RecordA(uint32_t size = 5, uint8_t method = 0, int32_t offsetShift = 0) const {
    return FileRecord("a", method, size, size, 16 + DirSize() + offsetShift);
  }
  Bytes RecordB(uint32_t size, uint32_t stored, uint8_t method = 1) const {
    // b's data starts 5 bytes after a's, just past "hello", at 71.
    return FileRecord("b", method, size, stored, 16 + DirSize() + 5);
  }
  // Lays out the data in the order and at the distances the two records' offsets assume.
  Bytes Data() const {
    Bytes d = Text("hello");
    d.insert(d.end(), packedB.begin(), packedB.end());
    return d;
  }
};

class HandmadeArchive : public ::testing::Test {
 protected:
  void SetUp() override { headless::Reset(); }
  // Writes the bytes to data.pac and returns Open's result, 0 on success.
  int OpenBytes(const Bytes& bytes) {
    fs::path path = dir.Path() / "data.pac";
    gfxtest::WriteBytes(path, bytes);
    return archive.Open(path.c_str(), FILE_READ);
  }
  void TearDown() override { archive.Close(); }

  gfxtest::TempDir dir;
  PackArchive archive;
  Handmade h;
};

TEST_F(HandmadeArchive, ValidOneReadsBothMembers) {
  uint32_t packedSize = static_cast<uint32_t>(h.packedB.size());
  ASSERT_EQ(OpenBytes(Assemble(h.Directory(h.RecordA(), h.RecordB(600, packedSize)), h.Data())), 0);
  EXPECT_EQ(LoadText(archive, "Data\\a"), "hello");
  bool found = false;
  EXPECT_EQ(LoadBytes(archive, "DATA\\B", &found), h.plainB);
  EXPECT_TRUE(found);
}

// One record is damaged per case. storedShiftB moves b's stored size away from packedB's real
// length; expectB "PLAIN" means b must decode to plainB.
struct MemberCase {
  const char* what;
  uint32_t sizeA;
  uint8_t methodA;
  int32_t offsetShiftA;
  uint32_t sizeB;
  int32_t storedShiftB;
  uint8_t methodB;
  const char* expectA;
  const char* expectB;
};

class DamagedMember : public HandmadeArchive, public ::testing::WithParamInterface<MemberCase> {};

TEST_P(DamagedMember, FailsAsUnreadable) {
  const MemberCase& c = GetParam();
  // The shift is added as a signed value so that -1 gives one byte less, then it is stored back as
  // unsigned.
  uint32_t stored = static_cast<uint32_t>(static_cast<int32_t>(h.packedB.size()) + c.storedShiftB);
  Bytes bytes = Assemble(h.Directory(h.RecordA(c.sizeA, c.methodA, c.offsetShiftA), h.RecordB(c.sizeB, stored, c.methodB)), h.Data());
  // Damage inside a member record must not stop the archive from opening; it shows up only when
  // that member is loaded.
  ASSERT_EQ(OpenBytes(bytes), 0) << c.what;
  std::string a = LoadText(archive, "Data\\a");
  EXPECT_EQ(a, c.expectA) << c.what;
  std::string b = LoadText(archive, "Data\\b");
  if (std::string(c.expectB) == "PLAIN") {
    EXPECT_EQ(Bytes(b.begin(), b.end()), h.plainB) << c.what;
  } else {
    EXPECT_EQ(b, c.expectB) << c.what;
  }
}

// Each case damages one member and expects the other to read normally. A negative offset shift
// wraps on the unsigned add: 66 - 100000 is stored as 4294867362.
INSTANTIATE_TEST_SUITE_P(
    Members, DamagedMember,
    ::testing::Values(
        MemberCase{"valid", 5, 0, 0, 600, 0, 1, "hello", "PLAIN"},
        MemberCase{"packed member decodes short", 5, 0, 0, 601, 0, 1, "hello", "UNREADABLE"},
        MemberCase{"packed member decodes long", 5, 0, 0, 599, 0, 1, "hello", "UNREADABLE"},
        MemberCase{"packed member stored size past the end", 5, 0, 0, 600, 1, 1, "hello", "UNREADABLE"},
        MemberCase{"packed member cut short by its stored size", 5, 0, 0, 600, -1, 1, "hello", "UNREADABLE"},
        MemberCase{"unknown storage method", 5, 0, 0, 600, 0, 2, "hello", "UNREADABLE"},
        MemberCase{"stored member offset before the file", 5, 0, -100000, 600, 0, 1, "UNREADABLE", "PLAIN"},
        MemberCase{"stored member offset past the end", 5, 0, 100000, 600, 0, 1, "UNREADABLE", "PLAIN"},
        MemberCase{"stored member size past the end", 5000, 0, 0, 600, 0, 1, "UNREADABLE", "PLAIN"},
        MemberCase{"stored member of huge size", 0xFFFFFFF0u, 0, 0, 600, 0, 1, "UNREADABLE", "PLAIN"},
        MemberCase{"packed member of impossible growth", 5, 0, 0, 0x7FFFFFF0u, 0, 1, "hello", "UNREADABLE"}),
    [](const ::testing::TestParamInfo<MemberCase>& info) { return "case" + std::to_string(info.index); });

// make builds the whole archive from the shared Handmade; these captureless lambdas convert to the
// plain function pointer.
struct DirectoryCase {
  const char* what;
  Bytes (*make)(const Handmade& h);
};

class DamagedDirectory : public HandmadeArchive, public ::testing::WithParamInterface<DirectoryCase> {};

TEST_P(DamagedDirectory, FailsToOpen) {
  EXPECT_EQ(OpenBytes(GetParam().make(h)), -1) << GetParam().what;
  EXPECT_FALSE(archive.IsOpen());
  // Of all directory damage, only a wrong magic shows a message box, so none of these cases may
  // leave one.
  EXPECT_TRUE(headless::Boxes().empty()) << "only a wrong magic has a box of its own";
}

Bytes ValidBytes(const Handmade& h) {
  return Assemble(h.Directory(h.RecordA(), h.RecordB(600, static_cast<uint32_t>(h.packedB.size()))), h.Data());
}

// Overwrites the little-endian header word at byte offset at: 4 is the packed directory size, 8
// the unpacked size.
Bytes WithHeaderWord(Bytes b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
  return b;
}

// Replaces the unpacked directory (the data stays where the offsets say).
Bytes WithDirectory(const Handmade& h, Bytes directory) { return Assemble(directory, h.Data()); }

// Header cases first (10 bytes is shorter than the 16-byte header, 20 leaves 4 bytes of packed
// directory), then directory cases that change one field of the 50-byte unpacked directory.
INSTANTIATE_TEST_SUITE_P(
    Directories, DamagedDirectory,
    ::testing::Values(
        DirectoryCase{"empty file", [](const Handmade&) { return Bytes{}; }},
        DirectoryCase{"truncated header", [](const Handmade& h) { Bytes b = ValidBytes(h); b.resize(10); return b; }},
        DirectoryCase{"directory cut off by the end of the file",
                      [](const Handmade& h) { Bytes b = ValidBytes(h); b.resize(20); return b; }},
        DirectoryCase{"stored directory size beyond the file",
                      [](const Handmade& h) { Bytes b = ValidBytes(h); return WithHeaderWord(b, 4, static_cast<uint32_t>(b.size())); }},
        DirectoryCase{"stored directory size enormous",
                      [](const Handmade& h) { return WithHeaderWord(ValidBytes(h), 4, 0xFFFFFFF0u); }},
        DirectoryCase{"unpacked size enormous", [](const Handmade& h) { return WithHeaderWord(ValidBytes(h), 8, 0xFFFFFFF0u); }},
        DirectoryCase{"unpacked size one more than the stream gives",
                      [](const Handmade& h) { return WithHeaderWord(ValidBytes(h), 8, h.DirSize() + 1); }},
        DirectoryCase{"unpacked size one less than the stream gives",
                      [](const Handmade& h) { return WithHeaderWord(ValidBytes(h), 8, h.DirSize() - 1); }},
        DirectoryCase{"root name longer than the directory",
                      [](const Handmade& h) {
                        // b's stored size is left at 1 because opening must already fail.
                        Bytes d = h.Directory(h.RecordA(), h.RecordB(600, 1));
                        // A root name length of 200 is longer than the 50 directory bytes.
                        d[0] = 200;
                        return WithDirectory(h, d);
                      }},
        DirectoryCase{"file block beyond the directory",
                      [](const Handmade& h) {
                        Bytes d = h.Directory(h.RecordA(), h.RecordB(600, 1));
                        // The low byte of the root's file block size goes from 34 to 255, far past
                        // the 34 bytes that follow the root record.
                        d[4] = 0xFF;
                        return WithDirectory(h, d);
                      }},
        DirectoryCase{"sub-folder block beyond the directory",
                      [](const Handmade& h) {
                        Bytes d = h.Directory(h.RecordA(), h.RecordB(600, 1));
                        // A one-byte sub-folder block would start at byte 16 + 34 = 50, where the
                        // directory already ends.
                        d[8] = 1;
                        return WithDirectory(h, d);
                      }},
        DirectoryCase{"file name running out of its block",
                      [](const Handmade& h) {
                        Bytes d = h.Directory(h.RecordA(), h.RecordB(600, 1));
                        // Byte 33 (16 for the root record plus 17 for a's) begins b's record; a
                        // length of 2 runs its name one byte past the file block.
                        d[16 + 17] = 2;  // b's name length
                        return WithDirectory(h, d);
                      }},
        DirectoryCase{"file records not filling their block",
                      [](const Handmade& h) {
                        Bytes d = h.Directory(h.RecordA(), h.RecordB(600, 1));
                        // A file block of 33 ends one byte before b's record does, so the records
                        // do not fit their block exactly.
                        d[4] = static_cast<uint8_t>(d[4] - 1);
                        d.push_back(0);  // keep the sizes of the rest in place
                        return WithDirectory(h, d);
                      }},
        DirectoryCase{"sub-folder record cut short by its parent's block",
                      [](const Handmade& h) {
                        // A folder record needs at least 12 bytes, so an 8-byte sub-folder block
                        // of zeros cannot hold one.
                        Bytes d = FolderRecord("Data", 0, 8);
                        d.resize(d.size() + 8, 0);
                        return WithDirectory(h, d);
                      }},
        DirectoryCase{"sub-folder reaching past its parent's block",
                      [](const Handmade& h) {
                        // The root's 13-byte sub-folder block holds S's record exactly (12 + 1),
                        // but S claims a 16-byte block of its own that lies outside the root's;
                        // the 16 zero bytes at the end keep the directory itself long enough, so
                        // only the nesting is wrong.
                        Bytes d = FolderRecord("Data", 0, 13);
                        Bytes sub = FolderRecord("S", 0, 16);
                        d.insert(d.end(), sub.begin(), sub.end());
                        Bytes inner = FolderRecord("T", 0, 0);
                        d.insert(d.end(), inner.begin(), inner.end());
                        d.resize(d.size() + 16, 0);
                        return WithDirectory(h, d);
                      }}),
    [](const ::testing::TestParamInfo<DirectoryCase>& info) { return "case" + std::to_string(info.index); });

// Changing the first byte breaks the magic, which gives exactly one box with this text, caption
// and type 0.
TEST_F(HandmadeArchive, WrongMagicShowsTheFormatBox) {
  Bytes b = ValidBytes(h);
  b[0] = 'X';
  EXPECT_EQ(OpenBytes(b), -1);
  ASSERT_EQ(headless::Boxes().size(), 1u);
  EXPECT_EQ(headless::Boxes()[0].text, "ファイル形式が違います！");
  EXPECT_EQ(headless::Boxes()[0].caption, "Box");
  EXPECT_EQ(headless::Boxes()[0].type, 0u);
}

TEST_F(HandmadeArchive, EmptyDirectoryOpensAndFindsNothing) {
  // A zero-length directory still opens; it simply holds no root folder to search.
  ASSERT_EQ(OpenBytes(Assemble({}, {})), 0);
  EXPECT_EQ(LoadText(archive, "Data\\a"), "NOT FOUND");
}

// A second top-level folder and one junk byte follow the root; only the root is searched, so
// neither is ever parsed and "Other\\a" is not found.
TEST_F(HandmadeArchive, BytesAfterTheRootFolderAreNeverSearched) {
  Bytes d = h.Directory(h.RecordA(), h.RecordB(600, static_cast<uint32_t>(h.packedB.size())));
  Bytes other = FolderRecord("Other", 0, 0);
  d.insert(d.end(), other.begin(), other.end());
  d.push_back(0xFF);  // junk, never read
  ASSERT_EQ(OpenBytes(Assemble(d, h.Data())), 0);
  EXPECT_EQ(LoadText(archive, "Other\\a"), "NOT FOUND");
}

}  // namespace
