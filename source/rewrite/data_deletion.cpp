#include "source/rewrite/data_deletion.h"

#include <algorithm>
#include <set>

#include "source/format/object_path.h"
#include "source/rewrite/waveform.h"

namespace vuxo {
namespace {

const vuxObj& GetExisting(const FileObjects& objs, const std::string& path, vuxObjKind level) {
  const vuxObj* obj = objs.Find(path);
  // With an empty name, the path is that of the object above.
  if (obj == nullptr || obj->level() != level) ThrowVuxError(vuxErrObjectNotFound);
  return *obj;
}

std::set<uint32_t> FindChannelIds(const FileObjects& objs, const vuxDataDeleteSpec& deletion) {
  std::set<uint32_t> ids;
  for (const std::string& name : deletion.channelNames) {
    ids.insert(GetExisting(objs, CreateObjPath(deletion.groupName, name), vuxObjKindChannel).id());
  }
  return ids;
}

KeptObj DeleteValues(vuxObj& channel, const vuxDataDeleteSpec& deletion) {
  KeptObj kept = KeptObj::Whole(channel);
  const uint64_t deletedCnt = deletion.count == vuxDataDeleteSpec::kAllValues
                                  ? kept.count
                                  : std::min(deletion.count, kept.count);
  if (deletedCnt == 0) return kept;
  kept.first = deletion.fromEnd ? 0 : deletedCnt;
  kept.count -= deletedCnt;
  AdjustWaveformProps(channel.EditProps(), kept.first, kept.count);
  return kept;
}

}  // namespace

std::vector<KeptObj> PlanDataDeletion(vuxFile& source, const vuxDataDeleteSpec& deletion) {
  FileObjects& objs = source.objects();
  const std::string groupPath = CreateObjPath(deletion.groupName);
  const std::vector<uint32_t> children = objs.GetChildIds(groupPath);
  // Channels created by their paths imply their group, which need then have no object of its own.
  // A group with neither is not there.
  const vuxObj* const group =
      children.empty() ? &GetExisting(objs, groupPath, vuxObjKindGroup) : objs.Find(groupPath);
  std::set<uint32_t> selected = FindChannelIds(objs, deletion);
  if (selected.empty()) selected.insert(children.begin(), children.end());

  std::vector<KeptObj> plan;
  size_t droppedCnt = 0;
  for (vuxObj& obj : objs) {
    const bool isSelected = selected.count(obj.id()) != 0;
    const KeptObj kept = isSelected ? DeleteValues(obj, deletion) : KeptObj::Whole(obj);
    if (isSelected && kept.count == 0 && !deletion.keepObjects) {
      ++droppedCnt;
    } else {
      plan.push_back(kept);
    }
  }

  // A file that never had raw data keeps its groups.
  if (group != nullptr && !deletion.keepObjects && droppedCnt == children.size() &&
      source.HasRawData()) {
    const auto isGroup = [&](const KeptObj& kept) { return kept.obj == group; };
    plan.erase(std::find_if(plan.begin(), plan.end(), isGroup));
  }
  return plan;
}

}  // namespace vuxo
