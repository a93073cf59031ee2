// Whose scales apply to a channel, and reading its values through them.
#include <algorithm>
#include <cstring>
#include <memory>

#include "source/buffer/sgmt.h"
#include "source/format/data_type.h"
#include "source/format/object_path.h"
#include "source/foundation/errors.h"
#include "source/foundation/memory.h"
#include "source/model/obj.h"
#include "source/scaling/pelko_reader.h"
#include "source/scaling/scalable_type.h"
#include "source/scaling/scale_reader.h"
#include "source/scaling/scaler_chain.h"

namespace vuxo {
namespace {

// Enough values to make a system call worth its while, and few enough to stay in the cache.
constexpr uint32_t kValuesPerPiece = 32 * 1024;

// The marker that advanced I/O leaves on a group is no scale of its own.
bool HasOwnScales(const vuxObj& obj) {
  const uint32_t count = GetScaleCnt(obj.GetProps());
  return count > 1 || (count == 1 && !IsAdvancedAPIScale(obj.GetProps(), 0));
}

// The object as the handle of `reader` sees it, or null.
const vuxObj* FindSeenBy(const vuxObj& reader, std::string_view path) {
  const vuxObj* inBuffer = reader.sgmt() != nullptr ? reader.sgmt()->objects().Find(path) : nullptr;
  return inBuffer != nullptr ? inBuffer : reader.file().objects().Find(path);
}

// Plain values are the samples of a single raw buffer, and always become doubles.
void ScalePlainValues(ScalerChain& chain, void* destination, const uint8_t* raw, uint32_t count) {
  const nQYZORQ100::tRawBuffer buffer{raw, getTypeSizeFromWkType(chain.rawType())};
  chain.ScaleRawValues(destination, {&buffer, kHostOrder, 0, count});
}

}  // namespace

const vuxIdx* vuxObj::GetScaledIdx() const {
  const vuxIdx* inFile = GetIdxList().GetLastIdx();
  return inFile != nullptr ? inFile : m_staged.idx();
}

const vuxObj* vuxObj::FindScaleOwner() const {
  // Until its values have a type, nobody can tell whether scales will apply or what they will
  // deliver. Till then a channel has type vuxTypeVoid and no values, scaled or not.
  const vuxIdx* idx = GetScaledIdx();
  if (idx == nullptr || idx->type() == vuxTypeVoid || !IsScalableType(idx->type())) return nullptr;
  if (HasOwnScales(*this)) return this;

  const vuxObj* group = FindSeenBy(*this, GetGroupPath(GetName()));
  if (group != nullptr && HasOwnScales(*group)) return group;

  const vuxObj* root = FindSeenBy(*this, kRootPath);
  return root != nullptr && GetScaleCnt(root->GetProps()) != 0 ? root : nullptr;
}

bool vuxObj::IsReadScaled() const { return FindScaleOwner() != nullptr && !IsAlreadyScaled(); }

ScalerChain& vuxObj::BuildScalers() {
  // Another handle may have given the channel its type since this one staged values of another.
  const vuxIdx* idx = GetScaledIdx();
  if (m_staged.idx() != nullptr) m_staged.idx()->CheckMayFollow(idx);

  if (!m_copy.scalers || idx == nullptr || m_copy.scalers->rawType() != idx->type()) {
    const vuxObj* owner = FindScaleOwner();
    if (owner == nullptr) ThrowVuxError(vuxErrScalerNotBuilt);
    m_copy.scalers = std::make_shared<ScalerChain>(owner->GetProps(), idx);
  }
  return *m_copy.scalers;
}

vuxDataType vuxObj::GetScaledDataType() { return BuildScalers().scaledType(); }

uint32_t vuxObj::ReadScaledValues(void* destination, uint64_t first, uint32_t count,
                                  ValueSource source) {
  CheckReadable(source);
  ScalerChain& chain = BuildScalers();
  if (chain.rawType() == vuxTypePelkoRaw) {
    return source == ValueSource::kStaged ? 0 : GetPelkoData(destination, first, count);
  }

  ByteBuffer raw(uint64_t{std::min(count, kValuesPerPiece)} *
                 getTypeSizeFromWkType(chain.rawType()));
  uint32_t done = 0;
  uint32_t got = 0;
  do {
    got = ReadRawValues(raw.data(), first + done, std::min(count - done, kValuesPerPiece), source);
    ScalePlainValues(chain, static_cast<uint8_t*>(destination) + done * sizeof(double), raw.data(),
                     got);
    done += got;
  } while (got == kValuesPerPiece);
  return done;
}

void vuxObj::ScaleRawValues(void* values, uint32_t count) {
  ScalerChain& chain = BuildScalers();
  if (count == 0) return;
  if (chain.rawType() == vuxTypePelkoRaw) ThrowVuxError(vuxErrMixedRawData);
  // At the far end of the memory, the raw values stay ahead of the scaled ones that replace them.
  const size_t rawSize = size_t{count} * getTypeSizeFromWkType(chain.rawType());
  uint8_t* const raw = static_cast<uint8_t*>(values) + (count * sizeof(double) - rawSize);
  if (raw != values) std::memmove(raw, values, rawSize);
  ScalePlainValues(chain, values, raw, count);
}

uint32_t vuxObj::GetPelkoData(void* destination, uint64_t first, uint32_t count) {
  if (GetIdxList().isDamaged()) ThrowVuxError(vuxErrDamaged);
  if (!IsReadScaled()) ThrowVuxError(vuxErrScalerNotBuilt);
  return PelkoReader(file().data(), GetIdxList(), BuildScalers()).Read(destination, first, count);
}

}  // namespace vuxo
