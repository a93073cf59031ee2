// Linear, polynomial and piece-wise polynomial scales. Every multiply-add in them is fused.
#include "includes/qyweba/scalers/arithmetic.h"
#include "includes/qyweba/scalers/pieces.h"
#include "includes/qyweba/scalers/scaler_factory.h"
#include "includes/qyweba/scalers/single_input_scaler.h"

namespace nVUXO_15_2::nQYWEBA100 {
namespace {

// Horner's scheme, from the highest power down: with coefficients {1, 2, 3} and x = 2, y goes 3, 3
// * 2 + 2 = 8, 8 * 2 + 1 = 17. An empty list gives 0. Each fma rounds once, so a separate multiply
// and add could change the last bits of a result.
double EvaluateFused(const tCoefficients& coefficients, double x) {
  double y = 0;
  for (auto c = coefficients.rbegin(); c != coefficients.rend(); ++c) y = std::fma(y, x, *c);
  return y;
}

class tInputLinearScaler final : public tSingleInputScaler {
 public:
  tInputLinearScaler(double slope, double yIntercept, tScalerPtr input)
      : tSingleInputScaler(kGeneral, std::move(input)), m_slope(slope), m_yIntercept(yIntercept) {}

 private:
  void Transform(const tDoubles& block) override {
    // Copies of the parameters stay in registers, since no store to the block can change them.
    const auto line = [m = m_slope, b = m_yIntercept](double x) { return std::fma(x, m, b); };
    WithFastFma([&] { TransformInPlace(block, line); });
  }

  const double m_slope;
  const double m_yIntercept;
};

class tInputPolynomialScaler final : public tSingleInputScaler {
 public:
  tInputPolynomialScaler(tCoefficients coefficients, tScalerPtr input)
      : tSingleInputScaler(kGeneral, std::move(input)), m_coefficients(std::move(coefficients)) {}

 private:
  void Transform(const tDoubles& block) override {
    // The lambda reads the coefficients through `this`, because TransformInPlace takes its formula
    // by value and a captured vector would be copied along.
    const auto polynomial = [this](double x) { return EvaluateFused(m_coefficients, x); };
    WithFastFma([&] { TransformInPlace(block, polynomial); });
  }

  const tCoefficients m_coefficients;
};

class tInputPieceWisePolynomialScaler final : public tSingleInputScaler {
 public:
  tInputPieceWisePolynomialScaler(std::vector<tCoefficients> pieces, std::vector<double> bounds,
                                  tScalerPtr input)
      : tSingleInputScaler(kGeneral, std::move(input)),
        m_pieces(std::move(pieces)),
        m_bounds(std::move(bounds)) {}

 private:
  void Transform(const tDoubles& block) override {
    // The piece is looked up for each value. With bounds {0, 10, 20}, 10 uses piece 1, and -5 uses
    // piece 0, which also covers what lies below the first bound. A NaN compares false and stays
    // with the last piece.
    const auto pieceWise = [this](double x) {
      return EvaluateFused(m_pieces[FindPiece(m_bounds, x)], x);
    };
    WithFastFma([&] { TransformInPlace(block, pieceWise); });
  }

  const std::vector<tCoefficients> m_pieces;
  // In ascending order, since FindPiece searches from the end and stops at the first bound not
  // above x.
  const std::vector<double> m_bounds;
};

}  // namespace
}  // namespace nVUXO_15_2::nQYWEBA100

namespace nQYZORQ100 {

using namespace nVUXO_15_2::nQYWEBA100;

tScalerPtr tScalerFactory::createInputLinearScaler(double slope, double yIntercept,
                                                   tScalerPtr input) {
  return std::make_unique<tInputLinearScaler>(slope, yIntercept, std::move(input));
}

tScalerPtr tScalerFactory::createInputPolynomialScaler(tCoefficients coefficients,
                                                       tScalerPtr input) {
  return std::make_unique<tInputPolynomialScaler>(std::move(coefficients), std::move(input));
}

tScalerPtr tScalerFactory::createInputPieceWisePolynomialScaler(std::vector<tCoefficients> pieces,
                                                                std::vector<double> bounds,
                                                                tScalerPtr input) {
  // FindPiece starts at size() - 1, which would wrap around without a bound. Its result indexes
  // the pieces, so each bound needs one; with 2 bounds and 3 pieces the third is never chosen.
  RequireParameters(!bounds.empty() && bounds.size() <= pieces.size());
  return std::make_unique<tInputPieceWisePolynomialScaler>(std::move(pieces), std::move(bounds),
                                                           std::move(input));
}

}  // namespace nQYZORQ100
