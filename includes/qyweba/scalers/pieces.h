// Choosing the piece of a piece-wise function.
#pragma once

#include <cstddef>
#include <vector>

namespace nQYZORQ100 {

// The last of the bounds that is not above x, or the first when all are. There must be one.
inline size_t FindPiece(const std::vector<double>& bounds, double x) {
  size_t piece = bounds.size() - 1;
  while (piece > 0 && x < bounds[piece]) --piece;
  return piece;
}

}  // namespace nQYZORQ100
