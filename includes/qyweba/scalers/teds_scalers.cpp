// The calibrations that a transducer's electronic data sheet (TEDS) describes.
#include <algorithm>
#include <cmath>

#include "includes/qyweba/scalers/pieces.h"
#include "includes/qyweba/scalers/scaler_factory.h"
#include "includes/qyweba/scalers/single_input_scaler.h"

namespace nVUXO_15_2::nQYWEBA100 {
namespace {

class tInputTEDSLinearScaler final : public tSingleInputScaler {
 public:
  tInputTEDSLinearScaler(int32_t mapMethod, double m, double b, tScalerPtr input)
      : tSingleInputScaler(kGeneral, std::move(input)), m_mapMethod(mapMethod), m_m(m), m_b(b) {}

 private:
  enum tMapMethod : int32_t { kLinear, kInverseOfSum, kInversePlusOffset, kInverseOfInverse };

  void Transform(const tDoubles& block) override {
    switch (m_mapMethod) {
      case kLinear:
        return TransformInPlace(block, [this](double x) { return x * m_m + m_b; });
      case kInverseOfSum:
        return TransformInPlace(block, [this](double x) { return m_m / (x + m_b); });
      case kInversePlusOffset:
        return TransformInPlace(block, [this](double x) { return m_m / x + m_b; });
      case kInverseOfInverse:
        return TransformInPlace(block, [this](double x) { return 1 / (m_m / x + m_b); });
      default:
        return block.status.Fail(kStatusUnknownMapMethod);
    }
  }

  const int32_t m_mapMethod;
  const double m_m;
  const double m_b;
};

// Without pieces it leaves the values as they are. A further bound may close the last piece.
class tInputTEDSPieceWisePolynomialScaler final : public tSingleInputScaler {
 public:
  tInputTEDSPieceWisePolynomialScaler(std::vector<tTEDSPolynomial> pieces,
                                      std::vector<double> bounds, tScalerPtr input)
      : tSingleInputScaler(kGeneral, std::move(input)),
        m_pieces(std::move(pieces)),
        m_bounds(std::move(bounds)) {}

 private:
  void Transform(const tDoubles& block) override {
    if (m_pieces.empty()) return;
    TransformInPlace(block, [this](double x) {
      const size_t piece = std::min(FindPiece(m_bounds, x), m_pieces.size() - 1);
      double y = 0;
      for (const tTEDSTerm& term : m_pieces[piece])
        y += term.coefficient * std::pow(x, term.exponent);
      return y;
    });
  }

  const std::vector<tTEDSPolynomial> m_pieces;
  const std::vector<double> m_bounds;
};

}  // namespace
}  // namespace nVUXO_15_2::nQYWEBA100

namespace nQYZORQ100 {

using namespace nVUXO_15_2::nQYWEBA100;

tScalerPtr tScalerFactory::createInputTEDSLinearScaler(int32_t mapMethod, double m, double b,
                                                       tScalerPtr input) {
  return std::make_unique<tInputTEDSLinearScaler>(mapMethod, m, b, std::move(input));
}

tScalerPtr tScalerFactory::createInputTEDSPieceWisePolynomialScaler(
    std::vector<tTEDSPolynomial> pieces, std::vector<double> bounds, tScalerPtr input) {
  RequireParameters(pieces.empty() || (!bounds.empty() && bounds.size() <= pieces.size() + 1));
  return std::make_unique<tInputTEDSPieceWisePolynomialScaler>(std::move(pieces), std::move(bounds),
                                                               std::move(input));
}

}  // namespace nQYZORQ100
