// The six ways a CV12 frame reaches a Surface. Every clipped variant shares one
// row walk and differs only in its store; the scaled pair has its own walk.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "gfx/bytes.h"
#include "gfx/v12.h"

namespace {


// A frame as the walkers need it. LoadBank checks every bank it loads, but a
// bank can be attached from other bytes too, so the record and every row are
// checked against the end of the bank here: a damaged bank draws less, never
// reads or writes out of bounds.
struct FrameView {
  int width = 0;
  int height = 0;
  int top = 0;
  int rows = 0;               // stored rows
  const uint8_t* firstRow = nullptr;
  const uint8_t* end = nullptr;  // one past the bank's last byte
};

bool OpenFrame(const CV12& bank, int frame, FrameView* out) {
  const uint8_t* record = bank.FrameRecord(frame);
  if (!record) return false;
  out->width = Read16(record + 4);
  out->height = Read16(record + 6);
  out->top = record[11];
  out->rows = out->height - out->top - record[12];
  if (out->top >= out->height || out->rows <= 0) return false;
  out->firstRow = record + V12_FRAME_HEADER_SIZE;
  out->end = bank.End();
  return true;
}

// One stored row: its body and the body's length, or false when the row runs
// past the bank's end.
bool RowBody(const uint8_t* row, const uint8_t* end, const uint8_t** body, uint32_t* length) {
  if (end - row < 2) return false;
  *length = Read16(row);
  if (static_cast<uint32_t>(end - row - 2) < *length) return false;
  *body = row + 2;
  return true;
}

// Walks one row body and hands every visible piece of a run to the store:
// frame columns a .. b-1 are visible and frame column 0 lands on column x0 of
// the destination line. The walk ends at the right limit or, for rows that do
// not add up to the frame's width, when the body's bytes are used up.
template <class Store>
inline void WalkRow(const uint8_t* body, uint32_t length, int a, int b, uint8_t* line, ptrdiff_t x0, Store store) {
  if (length < 2) return;
  uint32_t pos = 2;
  int c = Read16(body);
  while (c < b) {
    if (length - pos < 2) return;
    const int n = Read16(body + pos);
    pos += 2;
    if (length - pos < static_cast<uint32_t>(n)) return;
    const uint8_t* src = body + pos;
    pos += static_cast<uint32_t>(n);
    const int k = std::min(n, b - c);
    if (c + k > a) {
      const int from = std::max(c, a);
      store(line + (x0 + from), src + (from - c), c + k - from);
    }
    c += n;
    if (c >= b || length - pos < 2) return;
    c += Read16(body + pos);
    pos += 2;
  }
}

struct CopyStore {
  void operator()(uint8_t* dst, const uint8_t* src, int n) const { std::memcpy(dst, src, static_cast<size_t>(n)); }
};
struct MapStore {
  const uint8_t* table;
  void operator()(uint8_t* dst, const uint8_t* src, int n) const {
    for (int i = 0; i < n; ++i) dst[i] = table[src[i]];
  }
};
struct ShadowStore {
  const uint8_t* table;
  void operator()(uint8_t* dst, const uint8_t*, int n) const {
    for (int i = 0; i < n; ++i) dst[i] = table[dst[i]];
  }
};

// The clip walk of every clipped operation. The clip rectangle is also cut to
// the target picture, which changes nothing for a clip inside the target and
// keeps every other call from writing outside it.
template <class Store>
void ClippedDraw(const FrameView& f, const Surface* target, int64_t L, int64_t T, int64_t R, int64_t B, int x, int y,
                 Store store) {
  if (!target || !target->pixels || target->width <= 0 || target->height <= 0) return;
  L = std::max<int64_t>(L, 0);
  T = std::max<int64_t>(T, 0);
  R = std::min<int64_t>(R, target->width);
  B = std::min<int64_t>(B, target->height);
  const int64_t x0 = x;
  const int64_t y0 = static_cast<int64_t>(y) + f.top;
  const int64_t W = f.width;
  if (T >= y0 + f.rows || B <= y0 || L >= x0 + W || R <= x0 || L >= R || T >= B) return;
  const int a = L > x0 ? static_cast<int>(L - x0) : 0;
  const int b = R < x0 + W ? static_cast<int>(R - x0) : f.width;

  const uint8_t* row = f.firstRow;
  const uint8_t* body = nullptr;
  uint32_t length = 0;
  int64_t ty = y0;
  if (T > y0) {
    for (int64_t skip = T - y0; skip > 0; --skip) {
      if (!RowBody(row, f.end, &body, &length)) return;
      row = body + length;
    }
    ty = T;
  }
  const int64_t stop = std::min(B, y0 + f.rows);
  const int32_t stride = target->width;
  for (; ty < stop; ++ty) {
    if (!RowBody(row, f.end, &body, &length)) return;
    WalkRow(body, length, a, b, target->pixels + ty * stride, static_cast<ptrdiff_t>(x0), store);
    row = body + length;
  }
}

// Writes count copies of v from column p of a destination row, only where the
// columns fall inside the row.
inline void WriteSpan(uint8_t* line, int32_t width, int64_t p, int64_t count, uint8_t v) {
  const int64_t from = std::max<int64_t>(p, 0);
  const int64_t to = std::min<int64_t>(p + count, width);
  if (to > from) std::memset(line + from, v, static_cast<size_t>(to - from));
}

// One stored row of the scaled draw: sx thousandths of a destination pixel per
// source pixel, carried in a across gaps and runs. Source columns past the
// frame's width (only a damaged row has them) are left out.
void ScaleRow(const uint8_t* body, uint32_t length, int frameWidth, int64_t sx, uint8_t* line, int32_t width,
              int64_t p) {
  if (length < 2) return;
  int64_t a = 0;
  int64_t column = 0;
  uint32_t pos = 0;
  bool gap = true;
  while (length - pos >= 2 && column < frameWidth) {
    uint32_t count = Read16(body + pos);
    pos += 2;
    if (gap) {
      a += static_cast<int64_t>(count) * sx;
      p += a / 1000;
      a %= 1000;
      column += count;
    } else {
      if (length - pos < count) return;
      const uint8_t* src = body + pos;
      pos += count;
      if (count > frameWidth - column) count = static_cast<uint32_t>(frameWidth - column);
      column += count;
      for (uint32_t i = 0; i < count; ++i) {
        a += sx;
        if (a < 1000) continue;
        if (a < 2000) {
          // One target pixel for this source pixel: the common case of
          // shrinking and of drawing at the frame's own size.
          if (p >= 0 && p < width) line[p] = src[i];
          ++p;
          a -= 1000;
        } else {
          WriteSpan(line, width, p, a / 1000, src[i]);
          p += a / 1000;
          a %= 1000;
        }
      }
      if (count > 0 && a >= 255) WriteSpan(line, width, p, 1, src[count - 1]);
    }
    gap = !gap;
  }
}

}  // namespace

void CV12::Draw(const Surface* target, const Surface* clip, int x, int y, int frame) const {
  FrameView f;
  if (!clip || !OpenFrame(*this, frame, &f)) return;
  ClippedDraw(f, target, clip->left, clip->top, static_cast<int64_t>(clip->left) + clip->width,
              static_cast<int64_t>(clip->top) + clip->height, x, y, CopyStore{});
}

void CV12::DrawMapped(const Surface* target, const Surface* clip, int x, int y, int frame,
                      const uint8_t* table) const {
  if (!table) {
    Draw(target, clip, x, y, frame);
    return;
  }
  FrameView f;
  if (!clip || !OpenFrame(*this, frame, &f)) return;
  ClippedDraw(f, target, clip->left, clip->top, static_cast<int64_t>(clip->left) + clip->width,
              static_cast<int64_t>(clip->top) + clip->height, x, y, MapStore{table});
}

void CV12::DrawShadow(const Surface* target, const Surface* clip, int x, int y, int frame,
                      const uint8_t* table) const {
  FrameView f;
  // With no table every target pixel would map to itself.
  if (!table || !clip || !OpenFrame(*this, frame, &f)) return;
  ClippedDraw(f, target, clip->left, clip->top, static_cast<int64_t>(clip->left) + clip->width,
              static_cast<int64_t>(clip->top) + clip->height, x, y, ShadowStore{table});
}

// Full-screen backgrounds come through here. Cutting to the target costs a few
// comparisons per frame and per row, and a frame that fits gives exactly the
// pixels of the plain run-by-run copy.
void CV12::DrawFast(const Surface* target, int x, int y, int frame) const {
  FrameView f;
  if (!target || !OpenFrame(*this, frame, &f)) return;
  ClippedDraw(f, target, 0, 0, target->width, target->height, x, y, CopyStore{});
}

void CV12::DrawScaled(int w, int h, const Surface* target, int x, int y, int frame) const {
  FrameView f;
  if (w <= 0 || h <= 0 || !target || !target->pixels || !OpenFrame(*this, frame, &f)) return;
  if (f.width == 0 || target->width <= 0 || target->height <= 0) return;
  const int64_t sx = static_cast<int64_t>(w) * 1000 / f.width;
  const int64_t sy = static_cast<int64_t>(h) * 1000 / f.height;
  const int64_t top = static_cast<int64_t>(y) + f.top * sy / 1000;
  if (top + f.rows <= 0 || top >= target->height || static_cast<int64_t>(x) + f.width <= 0 || x >= target->width)
    return;

  int64_t acc = 0;
  int64_t dst = top;
  const uint8_t* row = f.firstRow;
  for (int k = 0; k < f.rows; ++k) {
    const uint8_t* body = nullptr;
    uint32_t length = 0;
    if (!RowBody(row, f.end, &body, &length)) return;
    acc += sy;
    while (acc >= 1000) {
      acc -= 1000;
      if (dst >= 0) ScaleRow(body, length, f.width, sx, target->pixels + dst * target->width, target->width, x);
      if (++dst > target->height - 1) return;
    }
    row = body + length;
  }
}

void CV12::DrawScaledCentred(int w, int h, const Surface* target, int x, int y, int frame) const {
  FrameView f;
  if (!OpenFrame(*this, frame, &f)) return;
  DrawScaled(w, h, target, x + (f.width - w) / 2, y + (f.height - h) / 2, frame);
}
