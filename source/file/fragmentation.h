#pragma once

#include <cstdint>

namespace vuxo {

// When a file counts as fragmented.
class FragmentationLimits {
 public:
  // A ratio outside 0 to 1 stands for 0.5, and a segment count of 0 for 100.
  FragmentationLimits(uint64_t minDataSize, double maxIndexRatio, uint64_t maxSgmts)
      : m_minDataSize(minDataSize),
        m_maxIndexRatio(maxIndexRatio >= 0.0 && maxIndexRatio <= 1.0 ? maxIndexRatio : 0.5),
        m_maxSgmts(maxSgmts != 0 ? maxSgmts : 100) {}

  bool IsTooSmallToMatter(uint64_t dataSize) const { return dataSize <= m_minDataSize; }

  // `sgmtCnt` counts the segments before the first with Pelko data, which cannot be rewritten.
  // `indexSize` is 0 without an index file.
  bool IsExceeded(uint64_t sgmtCnt, uint64_t dataSize, uint64_t indexSize) const {
    if (IsTooSmallToMatter(dataSize)) return false;
    const double ratio = static_cast<double>(indexSize) / static_cast<double>(dataSize);
    return (sgmtCnt > 1 && ratio > m_maxIndexRatio) || sgmtCnt > m_maxSgmts;
  }

 private:
  uint64_t m_minDataSize;
  double m_maxIndexRatio;
  uint64_t m_maxSgmts;
};

}  // namespace vuxo
