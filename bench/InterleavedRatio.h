#pragma once
// Gated ratios of our code against the raw library. The machine is shared and noisy, so a ratio
// is the median over repetitions that alternate the two sides (ours, raw, ours, raw …), each
// repetition giving its own ratio, and the spread (largest over smallest of those ratios) says
// how much one run may be trusted:
//   RESULT <name> <median ratio> x
//   RESULT <name>_spread <max/min> x
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

struct RatioRuns {
  double ratio = 0;       ///< median of the repetitions' ratios
  double spread = 0;      ///< largest ratio over smallest
  double oursMedian = 0;  ///< median of our side's measures
  double rawMedian = 0;   ///< median of the raw side's measures
};

inline double MedianOf(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) * 0.5;
}

/// Runs `repetitions` rounds of ours() then raw() (each returns its measure, e.g. seconds).
inline RatioRuns InterleavedRatio(int repetitions, const std::function<double()>& ours, const std::function<double()>& raw) {
  std::vector<double> o, r, ratios;
  for (int i = 0; i < repetitions; ++i) {
    o.push_back(ours());
    r.push_back(raw());
    ratios.push_back(r.back() > 0 ? o.back() / r.back() : 0);
  }
  RatioRuns out;
  out.ratio = MedianOf(ratios);
  auto [lo, hi] = std::minmax_element(ratios.begin(), ratios.end());
  out.spread = *lo > 0 ? *hi / *lo : 0;
  out.oursMedian = MedianOf(o);
  out.rawMedian = MedianOf(r);
  return out;
}

inline void PrintRatio(const char* name, const RatioRuns& r) {
  std::printf("RESULT %s %.3f x\n", name, r.ratio);
  std::printf("RESULT %s_spread %.3f x\n", name, r.spread);
}
