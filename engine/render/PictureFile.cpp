/*
 * Loads PNG and JPEG pictures from disk or memory and reports failures as a kind, a message for
 * the user and a technical detail. LoadPicture checks and reads the file, then hands the bytes to
 * DecodePicture, which picks the decoder from the signature and shrinks the result to the wanted
 * size. PictureLoadJob runs the same path on another thread: Start() launches it, Ready() polls
 * and Take() collects the result.
 */
#include "engine/render/PictureFile.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/render/Jpeg.h"

namespace eng {

// Goes by the leading bytes, so a file's extension plays no part. Null or too short data gives
// Unknown.
PictureFormat SniffPicture(const uint8_t* data, size_t size) {
  static const uint8_t png[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (data && size >= 8 && std::equal(png, png + 8, data)) return PictureFormat::Png;
  if (data && size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return PictureFormat::Jpeg;
  return PictureFormat::Unknown;
}

Image ApplyExifOrientation(const Image& src, int orientation) {
  if (orientation <= 1 || orientation > 8 || src.Empty()) return src;
  const int w = src.Width(), h = src.Height();
  // Orientations 5 to 8 exchange rows and columns, so the output's width and height change places.
  const bool swap = orientation >= 5;
  Image out(swap ? h : w, swap ? w : h);
  const int ow = out.Width(), oh = out.Height();
  // One RGBA pixel is moved as a single 32-bit value, so its channel order does not matter here.
  const uint32_t* in = reinterpret_cast<const uint32_t*>(src.Pixels().data());
  uint32_t* dst = reinterpret_cast<uint32_t*>(out.MutablePixels().data());
  for (int y = 0; y < oh; ++y)
    for (int x = 0; x < ow; ++x) {
      int sx = x, sy = y;
      // Each case maps an output pixel back to its source. For a 4 x 3 source and orientation 6
      // the output is 3 x 4, and its top-right pixel (2, 0) reads source (0, 0): a clockwise
      // quarter turn.
      switch (orientation) {
        case 2: sx = w - 1 - x; sy = y; break;
        case 3: sx = w - 1 - x; sy = h - 1 - y; break;
        case 4: sx = x; sy = h - 1 - y; break;
        case 5: sx = y; sy = x; break;
        case 6: sx = y; sy = h - 1 - x; break;
        case 7: sx = w - 1 - y; sy = h - 1 - x; break;
        case 8: sx = w - 1 - y; sy = x; break;
      }
      dst[size_t(y) * size_t(ow) + size_t(x)] = in[size_t(sy) * size_t(w) + size_t(sx)];
    }
  return out;
}

Image DownscaleToShorterSide(const Image& src, int maxShorterSide) {
  const int w = src.Width(), h = src.Height();
  if (src.Empty() || maxShorterSide <= 0 || std::min(w, h) <= maxShorterSide) return src;
  // Both sides shrink by the same factor. 4000 x 3000 with a limit of 1000 gives 1333 x 1000; the
  // shorter side takes the limit directly and the longer one is rounded, never below 1.
  const double f = double(maxShorterSide) / double(std::min(w, h));
  const int nw = w <= h ? maxShorterSide : std::max(1, int(std::lround(w * f)));
  const int nh = h < w ? maxShorterSide : std::max(1, int(std::lround(h * f)));
  Image out(nw, nh);
  const uint8_t* in = src.Pixels().data();
  uint8_t* dst = out.MutablePixels().data();
  // Each output pixel averages the source pixels of its footprint (at least one).
  std::vector<int> x0(size_t(nw) + 1);
  // Column x covers source columns x0[x] up to x0[x + 1]. The extra last entry equals w, so the
  // footprints cover the full width without gaps. The 64-bit product avoids overflow on wide
  // pictures.
  for (int x = 0; x <= nw; ++x) x0[size_t(x)] = int(int64_t(x) * w / nw);
  std::vector<uint32_t> acc(size_t(nw) * 4);
  for (int y = 0; y < nh; ++y) {
    const int ya = int(int64_t(y) * h / nh), yb = std::max(ya + 1, int(int64_t(y + 1) * h / nh));
    // The sums belong to one output row and must start from zero for each.
    std::fill(acc.begin(), acc.end(), 0u);
    for (int sy = ya; sy < yb; ++sy) {
      const uint8_t* row = in + size_t(sy) * size_t(w) * 4;
      for (int x = 0; x < nw; ++x) {
        const int xa = x0[size_t(x)], xb = std::max(xa + 1, x0[size_t(x) + 1]);
        uint32_t r = 0, g = 0, b = 0, a = 0;
        for (int sx = xa; sx < xb; ++sx) {
          const uint8_t* p = row + size_t(sx) * 4;
          r += p[0], g += p[1], b += p[2], a += p[3];
        }
        uint32_t* s = &acc[size_t(x) * 4];
        s[0] += r, s[1] += g, s[2] += b, s[3] += a;
      }
    }
    uint8_t* orow = dst + size_t(y) * size_t(nw) * 4;
    for (int x = 0; x < nw; ++x) {
      const int xa = x0[size_t(x)], xb = std::max(xa + 1, x0[size_t(x) + 1]);
      // The spans must match those used while summing, or the average would be off.
      const uint32_t n = uint32_t((xb - xa) * (yb - ya));
      // Adding half the divisor rounds to nearest: a sum of 10 over 4 pixels gives 3, where plain
      // division gives 2.
      for (int c = 0; c < 4; ++c) orow[size_t(x) * 4 + size_t(c)] = uint8_t((acc[size_t(x) * 4 + size_t(c)] + n / 2) / n);
    }
  }
  return out;
}

namespace {

PictureLoadResult Fail(PictureFailure f, std::string message, std::string detail) {
  PictureLoadResult r;
  r.failure = f;
  r.message = std::move(message);
  r.detail = std::move(detail);
  return r;
}

std::string TooLargeText(const PngLimits& limits) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "This picture is too large: at most %d pixels per side, %.1f million pixels and %zu MB.",
                limits.maxSide, double(limits.maxPixels) / 1e6, limits.maxFileBytes / (1024 * 1024));
  return buf;
}

}  // namespace

PictureLoadResult DecodePicture(const uint8_t* data, size_t size, const PictureLoadOptions& options) {
  // The size is tested before the signature, so an oversized file of any kind is reported as too
  // large.
  if (size > options.limits.maxFileBytes)
    return Fail(PictureFailure::TooLarge, TooLargeText(options.limits), std::to_string(size) + " bytes");
  const PictureFormat format = SniffPicture(data, size);
  if (format == PictureFormat::Unknown)
    return Fail(PictureFailure::NotAPicture, "This file is not a PNG or JPEG picture.", "unknown file signature");
  Image decoded;
  std::string detail;
  bool ok = false;
  if (format == PictureFormat::Png) {
    ok = DecodePng(data, size, decoded, &detail, options.limits);
  } else {
    JpegDecodeOptions jo;
    // The decoder may stop above this size, as its scale moves in steps of an eighth: 3000 can
    // become 1125 for a limit of 1000. DownscaleToShorterSide covers the rest.
    jo.minShorterSide = options.maxShorterSide;
    ok = DecodeJpeg(data, size, decoded, &detail, options.limits, jo);
  }
  if (!ok) {
    // The kind of failure is read from the decoder's text, so this phrase must match its wording;
    // otherwise oversized pictures would be reported as damaged.
    if (detail.find("over the limit") != std::string::npos)
      return Fail(PictureFailure::TooLarge, TooLargeText(options.limits), detail);
    return Fail(PictureFailure::Damaged, "This picture file is damaged or incomplete.", detail);
  }
  PictureLoadResult r;
  r.sourceWidth = decoded.Width();
  r.sourceHeight = decoded.Height();
  r.image = DownscaleToShorterSide(decoded, options.maxShorterSide);
  return r;
}

PictureLoadResult LoadPicture(const std::string& path, const PictureLoadOptions& options) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec))
    return Fail(PictureFailure::Unreadable, "This file cannot be read.", path + " is not a file");
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return Fail(PictureFailure::Unreadable, "This file cannot be read.", ec.message());
  // Checked before the buffer is allocated, so an oversized file costs no memory. DecodePicture
  // repeats the test for callers that bring their own bytes.
  if (size > options.limits.maxFileBytes)
    return Fail(PictureFailure::TooLarge, TooLargeText(options.limits), std::to_string(size) + " bytes");
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return Fail(PictureFailure::Unreadable, "This file cannot be read.", "cannot open " + path);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  // An empty file skips the read and ends in DecodePicture as not a picture.
  const size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  if (got != bytes.size()) return Fail(PictureFailure::Unreadable, "This file cannot be read.", "short read of " + path);
  return DecodePicture(bytes.data(), bytes.size(), options);
}

std::shared_ptr<PictureLoadJob> PictureLoadJob::Start(const std::string& path, const PictureLoadOptions& options) {
  auto job = std::make_shared<PictureLoadJob>();
  job->path_ = path;
  // The lambda copies path and options, since the caller's may be gone before the thread finishes.
  // The async policy matters: a deferred task would never show as ready in Ready(). Destroying the
  // job during a load waits for the load to end.
  job->future_ = std::async(std::launch::async, [path, options] { return LoadPicture(path, options); });
  return job;
}

bool PictureLoadJob::Ready() {
  // A zero wait only polls, so this can be called every frame.
  return future_.valid() && future_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

PictureLoadResult PictureLoadJob::Take() {
  if (!future_.valid()) return Fail(PictureFailure::Unreadable, "This file cannot be read.", "no load running");
  // Blocks until the load ends when called before Ready() is true, and rethrows an exception that
  // escaped the load.
  return future_.get();
}

}  // namespace eng
