// Ogg Vorbis encoding with libvorbisenc: variable bit rate at a fixed
// quality, a fixed stream serial number, the title as the only comment.
#include "tools/musicgen/vorbis_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>

namespace music {
namespace {

// Writes one Ogg page as its header bytes followed by its body bytes, and is false if either write
// comes up short.
bool WritePage(std::FILE* f, const ogg_page& page) {
  return std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), f) ==
             static_cast<size_t>(page.header_len) &&
         std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), f) == static_cast<size_t>(page.body_len);
}

}  // namespace

bool WriteOggVorbis(const std::string& path, const Stereo& audio, const std::string& title, uint32_t serial,
                    float quality) {
  // Encodes into path plus ".part" and renames it over path only at the end, so a failed encode
  // never leaves a partial file under path.
  std::string temporary = path + ".part";
  std::FILE* f = std::fopen(temporary.c_str(), "wb");
  if (!f) {
    std::perror(temporary.c_str());
    return false;
  }
  vorbis_info info;
  vorbis_info_init(&info);
  // Two channels at audio.rate. A nonzero return leaves no encoder state yet, so only the file and
  // info need undoing here.
  if (vorbis_encode_init_vbr(&info, 2, audio.rate, quality) != 0) {
    std::fclose(f);
    std::remove(temporary.c_str());
    vorbis_info_clear(&info);
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, "TITLE", title.c_str());
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  // The caller's serial goes into every page, so a given serial and set of samples always give the
  // same stream.
  ogg_stream_init(&stream, static_cast<int>(serial));

  bool ok = true;
  ogg_packet header, headerComment, headerCodebooks;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCodebooks);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCodebooks);
  ogg_page page;
  // The audio starts on a page of its own, as the format asks.
  while (ok && ogg_stream_flush(&stream, &page) != 0) ok = WritePage(f, page);

  // The length comes from the left channel alone, so the right channel must hold at least as many
  // samples.
  const size_t total = audio.left.size();
  const size_t step = 4096;
  size_t done = 0;
  bool finished = false, ended = false;
  while (ok && !ended) {
    // With 10000 samples the passes feed 4096, 4096 and 1808. The next pass gets count 0 and marks
    // the end. If the end-of-stream page has still not appeared, a further zero pass breaks out.
    size_t count = std::min(step, total - done);
    if (count == 0) {
      if (finished) break;
      vorbis_analysis_wrote(&dsp, 0);  // end of stream
      finished = true;
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
      for (size_t i = 0; i < count; ++i) {
        buffer[0][i] = audio.left[done + i];
        buffer[1][i] = audio.right[done + i];
      }
      vorbis_analysis_wrote(&dsp, static_cast<int>(count));
      done += count;
    }
    // Drains every block the encoder has ready. pageout only releases full pages, and writing the
    // end-of-stream page sets ended, which stops the outer loop.
    while (ok && vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (ok && vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        while (ok && ogg_stream_pageout(&stream, &page) != 0) {
          ok = WritePage(f, page);
          if (ogg_page_eos(&page)) ended = true;
        }
      }
    }
  }

  while (ok && ogg_stream_flush(&stream, &page) != 0) ok = WritePage(f, page);

  // All encoder and stream state is released whether or not encoding succeeded.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  // A failed close counts as failure, since buffered bytes may not have reached the file.
  if (std::fclose(f) != 0) ok = false;
  // On any failure the temporary file is removed, and path is left as it was.
  if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace music
