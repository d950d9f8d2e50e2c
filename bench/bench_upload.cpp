// A phone photo brought in: a 4096 x 3072 JPEG decoded on the worker thread and shrunk to a
// shorter side of 1024, while the main thread keeps running frames that only poll the job and,
// at the end, take the picture and put it on the preview.
//   RESULT upload_decode_4096_ms <ms> ms    (target <= 500 ms)
//   RESULT upload_frame_max_ms <ms> ms      (target: no frame over 20 ms)
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "engine/render/Jpeg.h"
#include "engine/render/PictureFile.h"
#include "engine/ui/Sprite.h"

int main() {
  using Clock = std::chrono::steady_clock;
  // A photo-like picture: smooth gradients with fine detail, so it compresses like one.
  eng::Image photo(4096, 3072);
  std::vector<uint8_t>& px = photo.MutablePixels();
  for (int y = 0; y < 3072; ++y)
    for (int x = 0; x < 4096; ++x) {
      uint8_t* p = &px[(size_t(y) * 4096 + size_t(x)) * 4];
      p[0] = uint8_t(x * 255 / 4095), p[1] = uint8_t(y * 255 / 3071), p[2] = uint8_t((x * 7 + y * 13) & 255), p[3] = 255;
    }
  const std::vector<uint8_t> bytes = eng::EncodeJpeg(photo, 88, 6);
  const auto path = (std::filesystem::temp_directory_path() / "physbox_bench_photo.jpg").string();
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  double best = 1e9, worstFrame = 0;
  for (int run = 0; run < 3; ++run) {
    eng::PictureLoadOptions o;
    o.maxShorterSide = 1024;
    const auto t0 = Clock::now();
    auto job = eng::PictureLoadJob::Start(path, o);
    eng::ui::SpritePtr shown;
    while (!shown) {
      const auto f0 = Clock::now();
      if (job->Ready()) {
        eng::PictureLoadResult r = job->Take();
        if (!r.Ok()) {
          std::fprintf(stderr, "decode failed: %s\n", r.detail.c_str());
          return 1;
        }
        shown = eng::ui::Sprites::FromImage(std::make_shared<eng::Image>(std::move(r.image)));
      }
      worstFrame = std::max(worstFrame, std::chrono::duration<double, std::milli>(Clock::now() - f0).count());
      if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    std::printf("run %d: %d x %d shown\n", run, shown->image->Width(), shown->image->Height());
  }
  std::filesystem::remove(path);
  std::printf("RESULT upload_decode_4096_ms %.1f ms\n", best);
  std::printf("RESULT upload_frame_max_ms %.2f ms\n", worstFrame);
  return 0;
}
