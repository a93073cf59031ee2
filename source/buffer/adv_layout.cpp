#include "source/buffer/adv_layout.h"

#include <algorithm>
#include <map>

#include "source/foundation/type_checks.h"

namespace vuxo {
namespace {

bool HasStagedIdx(const vuxObj& obj) { return obj.IsChannel() && obj.staged().idx() != nullptr; }

// One raw buffer for each group object, and a record for each channel in such a group.
struct GroupBuffers {
  std::vector<vuxObj*> groups;
  std::vector<uint32_t> widths;
  std::map<uint32_t, vuxFCScaler> records;  // by object id
  bool sharesSamples = false;               // some group has more than one channel
};

GroupBuffers PrepareAdvGroupStrides(const vuxObjLookUp& objects) {
  GroupBuffers buffers;
  for (vuxObj& group : objects) {
    if (group.GetKind() != vuxObjKindGroup) continue;
    const auto rawBuffer = static_cast<uint32_t>(buffers.groups.size());
    uint32_t width = 0;
    for (const uint32_t id : objects.GetChildIds(group.GetName())) {
      if (!HasStagedIdx(objects.GetObj(id))) continue;
      const vuxIdx& idx = *objects.GetObj(id).staged().idx();
      const auto elementType = static_cast<uint32_t>(GetScalerRawDataType(idx.type()));
      buffers.records[id] = {elementType, rawBuffer, width, 0, vuxScaleInputRaw};
      buffers.sharesSamples = buffers.sharesSamples || width != 0;
      width += idx.typeSize();
    }
    buffers.groups.push_back(&group);
    buffers.widths.push_back(width);
  }
  return buffers;
}

}  // namespace

PelkoIndexes ConvertToPelkoIdx(const vuxObjLookUp& objects, IdxMode mode) {
  const GroupBuffers buffers =
      mode == IdxMode::kInterleaved ? PrepareAdvGroupStrides(objects) : GroupBuffers();
  const bool converts = buffers.groups.size() > 1 && buffers.sharesSamples;

  PelkoIndexes indexes;
  for (const vuxObj& channel : objects) {
    if (!HasStagedIdx(channel)) continue;
    const vuxIdx* inFile = channel.GetIdxList().GetLastIdx();
    if (inFile != nullptr && IsPelkoFCIdxWithScalers(inFile) != converts) {
      ThrowVuxError(vuxErrLayout);
    }
    if (!converts) continue;
    const auto record = buffers.records.find(channel.id());
    if (record == buffers.records.end()) ThrowVuxError(vuxErrLayout);
    indexes.resize(size_t{channel.id()} + 1);
    indexes.back() =
        std::make_shared<vuxPelkoFCIdx>(std::vector<vuxFCScaler>{record->second}, buffers.widths);
  }
  if (converts) {
    for (vuxObj* group : buffers.groups) group->AddAdvancedAPIScale();
  }
  return indexes;
}

void SortByDeclaration(std::vector<vuxObj*>& objects, const std::vector<uint32_t>& declaredIds) {
  if (std::is_sorted(declaredIds.begin(), declaredIds.end())) return;
  std::map<uint32_t, size_t> ranks;  // an object that was not declared has rank 0
  for (const uint32_t id : declaredIds) ranks.emplace(id, ranks.size() + 1);
  const auto getKey = [&](const vuxObj* obj) {
    const auto rank = ranks.find(obj->id());
    return std::pair(rank != ranks.end() ? rank->second : 0, obj->id());
  };
  std::sort(objects.begin(), objects.end(),
            [&](const vuxObj* a, const vuxObj* b) { return getKey(a) < getKey(b); });
}

}  // namespace vuxo
