// MemBlock and PixelBuffer: owning, borrowing, reuse and failure.
#include <gtest/gtest.h>

#include <cstdlib>

#include "services/errors.h"
#include "gfx/surface.h"

namespace {

TEST(MemBlock, AllocKeepsAnOwnedBlockOfTheSameSize) {
  MemBlock block;
  // Alloc returns 0 on success.
  ASSERT_EQ(block.Alloc(10), 0);
  uint8_t* first = block.data;
  block.data[9] = 7;
  // A second Alloc of the same size keeps the same owned block and its contents, so data[9] is
  // still 7.
  ASSERT_EQ(block.Alloc(10), 0);
  EXPECT_EQ(block.data, first);
  EXPECT_EQ(block.data[9], 7);
  // A different size takes effect in size, and the block stays owned.
  ASSERT_EQ(block.Alloc(12), 0);
  EXPECT_EQ(block.size, 12);
  EXPECT_FALSE(block.Borrowed());
}

TEST(MemBlock, AdoptBorrowsAndNeverFrees) {
  auto* memory = static_cast<uint8_t*>(std::malloc(16));
  {
    MemBlock block;
    block.Adopt(memory, 16);
    EXPECT_TRUE(block.Borrowed());
    EXPECT_EQ(block.size, 16);
    // A borrowed block is never reused for an allocation of the same size.
    ASSERT_EQ(block.Alloc(16), 0);
    EXPECT_NE(block.data, memory);
    EXPECT_FALSE(block.Borrowed());
  }
  // The inner block is gone by now; writing to memory and freeing it here shows that the
  // destructor did not free adopted memory.
  memory[15] = 1;  // still ours (ASan would catch a free)
  std::free(memory);
}

TEST(MemBlock, FreeClearsEverything) {
  MemBlock block;
  ASSERT_EQ(block.Alloc(3), 0);
  block.Free();
  EXPECT_EQ(block.data, nullptr);
  EXPECT_EQ(block.size, 0);
  EXPECT_EQ(block.flags, 0);
}

TEST(MemBlock, NegativeSizeFailsAsOutOfMemory) {
  MemBlock block;
  // ErrorFlags is global, so it is cleared before the check and again after it, so that other
  // tests do not see ERR_NO_MEMORY.
  ErrorFlags = 0;
  EXPECT_EQ(block.Alloc(-1), -1);
  EXPECT_TRUE(ErrorFlags & ERR_NO_MEMORY);
  EXPECT_EQ(block.data, nullptr);
  ErrorFlags = 0;
}

TEST(PixelBuffer, CreateFillAndSurface) {
  PixelBuffer buffer;
  EXPECT_EQ(buffer.width, 0);
  // A fresh buffer has width 0 and pitch -1; GetSurface below is expected to hand over that -1
  // pitch unchanged after Create.
  EXPECT_EQ(buffer.pitch, -1);
  ASSERT_EQ(buffer.Create(640, 480), 0);
  buffer.Fill(16);
  Surface s;
  buffer.GetSurface(&s);
  EXPECT_EQ(s.pixels, buffer.pixels.data);
  EXPECT_EQ(s.left, 0);
  EXPECT_EQ(s.top, 0);
  EXPECT_EQ(s.width, 640);
  EXPECT_EQ(s.height, 480);
  EXPECT_EQ(s.pitch, -1);
  // The first and last of the 640*480 pixels show that Fill covered the whole block.
  EXPECT_EQ(s.pixels[0], 16);
  EXPECT_EQ(s.pixels[640 * 480 - 1], 16);
}

}  // namespace
