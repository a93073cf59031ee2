// Linear interpolation between the points of a table, clamped at both ends.
#include <algorithm>

#include "includes/qyweba/scalers/arithmetic.h"
#include "includes/qyweba/scalers/scaler_factory.h"
#include "includes/qyweba/scalers/single_input_scaler.h"

namespace nVUXO_15_2::nQYWEBA100 {
namespace {

class tInputTableScaler final : public tSingleInputScaler {
 public:
  tInputTableScaler(std::vector<double> x, std::vector<double> y, tScalerPtr input)
      : tSingleInputScaler(kGeneral, std::move(input)),
        m_x(std::move(x)),
        m_y(std::move(y)),
        m_direction(m_x.front() < m_x.back() ? 1 : -1) {
    double reach = -HUGE_VAL;
    for (size_t k = 1; k < m_x.size(); ++k) {
      reach = std::isnan(m_x[k]) ? HUGE_VAL : std::max(reach, m_direction * m_x[k]);
      m_reach.push_back(reach);
    }
  }

 private:
  void Transform(const tDoubles& block) override {
    WithFastFma([&] { TransformInPlace(block, [this](double x) { return LookUp(x); }); });
  }

  double LookUp(double x) const {
    const double along = m_direction * x;
    if (m_reach.empty() || along <= m_direction * m_x.front()) return m_y.front();
    if (along >= m_direction * m_x.back()) return m_y.back();

    const auto segment = std::lower_bound(m_reach.begin(), m_reach.end(), along);
    const auto k = static_cast<size_t>(segment - m_reach.begin());
    const double t = (x - m_x[k]) / (m_x[k + 1] - m_x[k]);
    return std::fma(t, m_y[k + 1] - m_y[k], m_y[k]);
  }

  const std::vector<double> m_x;
  const std::vector<double> m_y;
  const double m_direction;  // 1 when the inputs ascend, else -1
  // How far in that direction the table has come at the end of each segment. This is sorted even
  // when a stored table is not, so a binary search always finds the first segment that reaches x.
  std::vector<double> m_reach;
};

}  // namespace
}  // namespace nVUXO_15_2::nQYWEBA100

namespace nQYZORQ100 {

using namespace nVUXO_15_2::nQYWEBA100;

tScalerPtr tScalerFactory::createInputTableScaler(std::vector<double> inputColumn,
                                                  std::vector<double> outputColumn,
                                                  tScalerPtr input) {
  RequireParameters(!inputColumn.empty() && inputColumn.size() == outputColumn.size());
  return std::make_unique<tInputTableScaler>(std::move(inputColumn), std::move(outputColumn),
                                             std::move(input));
}

}  // namespace nQYZORQ100
