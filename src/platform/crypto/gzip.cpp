/*
 * Compresses a buffer to gzip in one zlib call and inflates gzip or zlib data chunk by chunk under
 * an output limit.
 */
#include "platform/crypto/gzip.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace platform::crypto {

// An empty result means failure, since even empty input compresses to a gzip header and trailer.
Bytes GzipCompress(ByteView data) {
  z_stream zs{};
  // 15 window bits + 16 selects the gzip wrapper.
  if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) !=
      Z_OK) {
    return {};
  }
  // Sized for the worst case, so a single deflate call with Z_FINISH can complete the stream.
  Bytes out(deflateBound(&zs, static_cast<uLong>(data.size())) + 32);
  zs.next_in = const_cast<Bytef*>(data.data());
  zs.avail_in = static_cast<uInt>(data.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  int rc = deflate(&zs, Z_FINISH);
  size_t produced = zs.total_out;
  deflateEnd(&zs);
  if (rc != Z_STREAM_END) return {};
  out.resize(produced);
  return out;
}

std::optional<Bytes> GzipDecompress(ByteView data, std::size_t maxOutput) {
  if (data.empty()) return std::nullopt;
  z_stream zs{};
  // 15 + 32: detect a gzip or zlib header by itself.
  if (inflateInit2(&zs, 15 + 32) != Z_OK) return std::nullopt;
  Bytes out;
  Bytes chunk(64 * 1024);
  size_t offset = 0;
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    if (zs.avail_in == 0 && offset < data.size()) {
      // avail_in is a uInt, so larger input is handed over in pieces.
      size_t n = std::min<size_t>(data.size() - offset, UINT_MAX);
      zs.next_in = const_cast<Bytef*>(data.data() + offset);
      zs.avail_in = static_cast<uInt>(n);
      offset += n;
    }
    zs.next_out = chunk.data();
    zs.avail_out = static_cast<uInt>(chunk.size());
    rc = inflate(&zs, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) break;
    size_t got = chunk.size() - zs.avail_out;
    // Checked before the append, so out never grows past maxOutput. Changing rc makes the final
    // test fail even if the stream had just ended.
    if (out.size() + got > maxOutput) {
      rc = Z_MEM_ERROR;
      break;
    }
    out.insert(out.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got));
    // Input used up without the end of the stream: the data was cut short.
    if (rc == Z_OK && zs.avail_in == 0 && offset >= data.size() && got == 0) {
      // The got == 0 test matters: with all input taken, inflate may still hold output for another
      // round.
      rc = Z_DATA_ERROR;
      break;
    }
  }
  // Each way out of the loop comes through here, so zlib's state is released on errors too.
  inflateEnd(&zs);
  if (rc != Z_STREAM_END) return std::nullopt;
  return out;
}

}  // namespace platform::crypto
