// Indexed-colour PNG files through libpng, and palettes from .pal or PNG files.
#include <png.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "tools/toolkit/toolkit.h"

namespace toolkit {
namespace {
// libpng reports errors by longjmp; nothing with a destructor may live in the
// frames it jumps across, so the raw work happens in plain C-style helpers
// that only touch this record.
struct PngJob {
  FILE* file = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  // OnPngError or a caller fills this before failing. Reason uses a generic text instead while its
  // first byte is zero.
  char message[256] = {};
};

// libpng calls this as its error handler, with the job as error pointer. It keeps the text (cut to
// 255 characters) and jumps back to the setjmp of whichever helper is running, and that helper
// returns false.
void OnPngError(png_structp png, png_const_charp text) {
  auto* job = static_cast<PngJob*>(png_get_error_ptr(png));
  std::snprintf(job->message, sizeof job->message, "%s", text);
  png_longjmp(png, 1);
}
// Warnings are dropped, so libpng prints nothing and the read or write goes on.
void OnPngWarning(png_structp, png_const_charp) {}

struct ReadResult {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int colourType = 0;
  int paletteCount = 0;
  png_color palette[256] = {};
};

// Reads the header; false (with job->message) on a broken file or one that is
// not palette-coloured.
bool ReadHeader(PngJob* job, ReadResult* result) {
  // setjmp returns nonzero when OnPngError jumps back. A jump target must be in a frame that is
  // still active, so each helper sets its own.
  if (setjmp(png_jmpbuf(job->png))) return false;
  png_init_io(job->png, job->file);
  png_read_info(job->png, job->info);
  int bitDepth = 0;
  png_get_IHDR(job->png, job->info, &result->width, &result->height, &bitDepth, &result->colourType, nullptr,
               nullptr, nullptr);
  if (result->colourType != PNG_COLOR_TYPE_PALETTE) {
    std::snprintf(job->message, sizeof job->message, "not an indexed-colour (palette) PNG");
    return false;
  }
  png_colorp colours = nullptr;
  int count = 0;
  // A palette PNG without PLTE leaves paletteCount 0, which ReadPalette later reports as having no
  // palette. The cap keeps the copy within the 256-entry array.
  if (png_get_PLTE(job->png, job->info, &colours, &count) && colours) {
    if (count > 256) count = 256;
    std::memcpy(result->palette, colours, sizeof(png_color) * static_cast<size_t>(count));
    result->paletteCount = count;
  }
  // Depths 1, 2 and 4 pack several indexes per byte. Packing expands them to one byte each, e.g. a
  // 4-bit row of width 5 becomes 5 bytes instead of 3, which matches the width-byte rows the
  // caller allocates.
  if (bitDepth < 8) png_set_packing(job->png);
  png_read_update_info(job->png, job->info);
  return true;
}

// Kept apart from ReadHeader because the caller builds the std::vector row table between the two
// calls. That keeps destructors out of every frame libpng may jump across.
bool ReadRows(PngJob* job, png_bytepp rows) {
  if (setjmp(png_jmpbuf(job->png))) return false;
  png_read_image(job->png, rows);
  png_read_end(job->png, nullptr);
  return true;
}

bool WriteAll(PngJob* job, const IndexedImage* image, png_bytepp rows, const png_color* palette,
              const png_byte* alpha, int alphaCount) {
  if (setjmp(png_jmpbuf(job->png))) return false;
  png_init_io(job->png, job->file);
  png_set_IHDR(job->png, job->info, static_cast<png_uint_32>(image->width), static_cast<png_uint_32>(image->height),
               8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(job->png, job->info, palette, image->paletteSize);
  // tRNS gives alpha only for entries 0 to alphaCount-1, and later entries stay opaque, so the
  // list can stop at the transparent index.
  if (alphaCount > 0) png_set_tRNS(job->png, job->info, alpha, alphaCount, nullptr);
  png_write_info(job->png, job->info);
  png_write_image(job->png, rows);
  png_write_end(job->png, nullptr);
  return true;
}

std::string Reason(const PngJob& job, const char* fallback) {
  return job.message[0] ? std::string(job.message) : std::string(fallback);
}
}  // namespace

// On failure, out may already hold width, height and pixels from a partial read. palette,
// paletteSize and transparent are set only on success.
bool ReadIndexedPng(const std::string& path, IndexedImage* out, std::string* error) {
  PngJob job;
  job.file = std::fopen(path.c_str(), "rb");
  if (!job.file) {
    *error = std::strerror(errno);
    return false;
  }
  uint8_t signature[8] = {};
  // Checked before libpng is involved, so a non-PNG file gets its own message instead of a libpng
  // error.
  if (std::fread(signature, 1, 8, job.file) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
    std::fclose(job.file);
    *error = "not a PNG file";
    return false;
  }
  // libpng is not told that eight signature bytes were consumed, so it must read the signature
  // again from the start.
  std::rewind(job.file);
  // &job becomes the error pointer that OnPngError reads, so job must outlive every libpng call
  // below.
  job.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job, OnPngError, OnPngWarning);
  job.info = job.png ? png_create_info_struct(job.png) : nullptr;
  bool ok = job.png && job.info;
  ReadResult result;
  ok = ok && ReadHeader(&job, &result);
  // At most 65535 x 65535 = 4294836225 pixels, which still fits in 32 bits, and each side still
  // converts exactly to int.
  if (ok && (result.width > 65535 || result.height > 65535)) {
    std::snprintf(job.message, sizeof job.message, "picture larger than 65535 x 65535");
    ok = false;
  }
  if (ok) {
    out->width = static_cast<int>(result.width);
    out->height = static_cast<int>(result.height);
    out->pixels.assign(static_cast<size_t>(result.width) * result.height, 0);
    std::vector<png_bytep> rows(result.height);
    // Row pointers aim straight into out->pixels, width bytes apart, so libpng decodes in place
    // without a copy.
    for (png_uint_32 y = 0; y < result.height; ++y) rows[y] = out->pixels.data() + static_cast<size_t>(y) * result.width;
    ok = ReadRows(&job, rows.data());
  }
  if (ok) {
    // Entries past paletteCount stay black, e.g. a 16-colour PLTE fills bytes 0-47 and leaves
    // 48-767 zero.
    out->palette.fill(0);
    for (int i = 0; i < result.paletteCount; ++i) {
      out->palette[3 * i] = result.palette[i].red;
      out->palette[3 * i + 1] = result.palette[i].green;
      out->palette[3 * i + 2] = result.palette[i].blue;
    }
    out->paletteSize = result.paletteCount;
    out->transparent = -1;
  } else {
    *error = Reason(job, "cannot read PNG");
  }
  // Passing null for a struct that was never created lets this one call clean up after a failure
  // at any stage.
  png_destroy_read_struct(job.png ? &job.png : nullptr, job.info ? &job.info : nullptr, nullptr);
  std::fclose(job.file);
  return ok;
}

bool WriteIndexedPng(const std::string& path, const IndexedImage& image, std::string* error) {
  if (image.width <= 0 || image.height <= 0 || image.pixels.size() != static_cast<size_t>(image.width) * image.height) {
    *error = "a PNG needs a non-empty picture whose pixels match its size";
    return false;
  }
  if (image.paletteSize < 1 || image.paletteSize > 256) {
    *error = "palette size must be 1-256";
    return false;
  }
  png_color palette[256];
  // All 256 entries are converted even when paletteSize is smaller; only the first paletteSize go
  // into PLTE.
  for (int i = 0; i < 256; ++i) palette[i] = png_color{image.palette[3 * i], image.palette[3 * i + 1], image.palette[3 * i + 2]};
  png_byte alpha[256];
  int alphaCount = 0;
  // An index outside 0 to paletteSize-1, including -1, writes no tRNS. E.g. transparent 3 gives
  // alphaCount 4 with alphas 255, 255, 255, 0.
  if (image.transparent >= 0 && image.transparent < image.paletteSize) {
    std::memset(alpha, 255, sizeof alpha);
    alpha[image.transparent] = 0;
    alphaCount = image.transparent + 1;
  }
  std::vector<png_bytep> rows(static_cast<size_t>(image.height));
  for (int y = 0; y < image.height; ++y)
    rows[static_cast<size_t>(y)] = const_cast<png_bytep>(image.pixels.data() + static_cast<size_t>(y) * image.width);

  // The PNG is written to path.part and renamed only after both the write and the close succeed.
  // On any failure the .part file is removed, so nothing half-written is left at path.
  std::string temporary = path + ".part";
  PngJob job;
  job.file = std::fopen(temporary.c_str(), "wb");
  if (!job.file) {
    *error = std::strerror(errno);
    return false;
  }
  job.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &job, OnPngError, OnPngWarning);
  job.info = job.png ? png_create_info_struct(job.png) : nullptr;
  bool ok = job.png && job.info && WriteAll(&job, &image, rows.data(), palette, alpha, alphaCount);
  png_destroy_write_struct(job.png ? &job.png : nullptr, job.info ? &job.info : nullptr);
  // The close is checked even after a clean write because buffered bytes are flushed there. A
  // close failure leaves job.message empty, so the error reads "cannot write PNG".
  ok = (std::fclose(job.file) == 0) && ok;
  if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::snprintf(job.message, sizeof job.message, "%s", std::strerror(errno));
    ok = false;
  }
  if (!ok) {
    *error = Reason(job, "cannot write PNG");
    std::remove(temporary.c_str());
  }
  return ok;
}

bool ReadPalette(const std::string& path, Palette* out, std::string* error) {
  Bytes bytes;
  if (!ReadFile(path, &bytes, error)) return false;
  static const uint8_t PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The format is chosen by the first eight bytes, not the file name, and a PNG is then read a
  // second time by path.
  if (bytes.size() >= 8 && std::memcmp(bytes.data(), PNG_SIGNATURE, 8) == 0) {
    IndexedImage image;
    if (!ReadIndexedPng(path, &image, error)) return false;
    if (image.paletteSize == 0) {
      *error = "PNG has no palette";
      return false;
    }
    *out = image.palette;
    return true;
  }
  // E.g. 48 bytes fill entries 0-15 and leave the rest black, while 10 or 771 bytes are refused.
  if (bytes.empty() || bytes.size() > 768 || bytes.size() % 3 != 0) {
    *error = "a .pal file holds 1 to 256 (red, green, blue) triplets: 3 to 768 bytes";
    return false;
  }
  out->fill(0);
  std::copy(bytes.begin(), bytes.end(), out->begin());
  return true;
}

}  // namespace toolkit
