/*
 * Turns the scale properties of an object into a tree of scalers, by recursion from the last scale
 * towards the raw data. BuildScaler wraps a scale in a Source, and the build function of its type
 * calls back through BuildInput for what lies beneath. A branch ends in a scaler of the raw type
 * or in a PelkoLeaf. All branches draw on the same two counters, which are not reset between calls
 * of Build.
 */
#include "source/scaling/chain_builder.h"

#include <memory>

#include "includes/qyweba/scalers/scaler_factory.h"
#include "source/foundation/errors.h"
#include "source/foundation/type_checks.h"
#include "source/scaling/scale_names.h"
#include "source/scaling/scale_types.h"

namespace vuxo {
namespace {

using nQYZORQ100::tScalerPtr;

// Thousands of copies of a long table would take time and memory out of all proportion to the
// file, so the properties that a build reads are limited as well.
constexpr uint64_t kFreeReads = uint64_t{64} * ChainBuilder::kMaxScalers;
// With 10 properties the budget is 64 * 4096 + 16 * 10 = 262304 reads.
constexpr uint64_t kReadsPerProp = 16;

tScalerPtr vuxCheckScalerCreated(tScalerPtr scaler) {
  if (scaler == nullptr) ThrowVuxError(vuxErrScalerNotBuilt);
  return scaler;
}

}  // namespace

class ChainBuilder::Source final : public ScaleSource {
 public:
  Source(ChainBuilder& builder, uint32_t scale, uint32_t depth)
      : ScaleSource(builder.m_props, scale), m_builder(builder), m_depth(depth) {}

  bool isPelko() const override { return m_builder.m_rawType == vuxTypePelkoRaw; }

 private:
  tScalerPtr BuildInput(uint32_t source) override {
    return m_builder.BuildScaler(source, m_depth + 1);
  }

  ChainBuilder& m_builder;
  const uint32_t m_depth;
};

ChainBuilder::ChainBuilder(const vuxPropList& props, vuxDataType rawType, const vuxPelkoIdx* layout)
    : m_props(props),
      m_rawType(rawType),
      m_layout(layout),
      m_readsLeft(kFreeReads + kReadsPerProp * props.size()) {}

// A count of 0 wraps around to vuxScaleInputRaw, just as --scale does below scale 0, so an object
// without scales gets the plain raw scaler.
tScalerPtr ChainBuilder::Build() { return BuildScaler(GetScaleCnt(m_props) - 1, 0); }

tScalerPtr ChainBuilder::BuildScaler(uint32_t scale, uint32_t depth) {
  // Depth 64 and the 4096th scaler still pass. Leaves count too, and the test precedes the work,
  // so a chain that branches widely stops early.
  if (depth > kMaxDepth || ++m_scalers > kMaxScalers) ThrowVuxError(vuxErrBadScaleProperty);

  // Such a scale stands for the one before it, and before scale 0 comes the raw data.
  for (; scale != vuxScaleInputRaw && IsAdvancedAPIScale(m_props, scale); --scale) CountReads(1);
  if (scale == vuxScaleInputRaw) return CreateRawScaler();

  Source source(*this, scale, depth);
  const auto type = source.GetType();
  // A scale without a type is not an error for Pelko data, where a record of the index describes
  // it.
  if (!type) return CreatePelkoScaler(scale);
  tScalerPtr scaler = vuxCheckScalerCreated(BuildScalerOfType(*type, source));
  // The number of reads is known only once the scale is built. Its inputs have charged their own
  // by then.
  CountReads(source.valuesRead());
  return scaler;
}

tScalerPtr ChainBuilder::CreateRawScaler() const {
  const int32_t type = GetScalerRawDataType(m_rawType);
  if (type < 0) ThrowVuxError(vuxErrNotSupported);
  return vuxCheckScalerCreated(nQYZORQ100::tScalerFactory::createInputFormatChangingScaler(
      static_cast<uint32_t>(type), 0, 0));
}

tScalerPtr ChainBuilder::CreatePelkoScaler(uint32_t scale) {
  if (m_rawType != vuxTypePelkoRaw || m_layout == nullptr) ThrowVuxError(vuxErrBadScaleProperty);
  auto leaf = std::make_unique<PelkoLeaf>(scale, *m_layout);
  // The tree owns the leaf. The list holds a plain pointer, valid only as long as the tree lives.
  m_pelkoLeaves.push_back(leaf.get());
  return leaf;
}

void ChainBuilder::CountReads(uint64_t count) {
  // Comparing before subtracting keeps the unsigned budget from wrapping.
  if (count > m_readsLeft) ThrowVuxError(vuxErrBadScaleProperty);
  m_readsLeft -= count;
}

}  // namespace vuxo
