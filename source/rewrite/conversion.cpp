/*
 * Moves object names between the kPropName property and the object path, on objects in memory.
 * ConvertTo4712 copies names into properties. ConvertTo4713 takes them out again, either into a
 * property of another name or as renames, which are gathered while the objects are walked and
 * applied together afterwards.
 */
#include "source/rewrite/conversion.h"

#include "source/format/object_path.h"

namespace vuxo {
namespace {

void AddNameProp(vuxPropList& props, std::string_view name) {
  if (props.Find(kPropName) == nullptr) props.Insert(0, vuxCreateStringProp(kPropName, name));
}

void ReplaceNameProp(vuxPropList& props, const std::string& replacementName) {
  if (props.Find(replacementName) != nullptr) ThrowVuxError(vuxErrPathExists);
  // The next open would take these for renames, which could even keep the file from opening.
  if (replacementName == kPropUpdateGroupName || replacementName == kPropUpdateChannelName) {
    ThrowVuxError(vuxErrBadArgument);
  }
  const uint32_t position = props.FindPosition(kPropName);
  // The clone goes in at the old position and pushes kPropName one further, so the order of the
  // properties stays. From position 2, the clone lands at 2 and the old property is removed at 3.
  props.Insert(position, props.At(position).CloneAs(replacementName));
  props.Remove(position + 1);
}

void RenameFromNameProp(vuxObj& obj, std::vector<vuxRename>& renames) {
  vuxPropList& props = obj.EditProps();
  const uint32_t position = props.FindPosition(kPropName);
  const std::string_view text = props.At(position).getText();
  // Text after a null character is not part of the name; without one, find returns npos and the
  // whole text is kept.
  const std::string_view name = text.substr(0, text.find('\0'));
  if (!name.empty() && name != obj.GetObjName()) {
    const std::string& path = obj.GetName();
    const std::string newPath =
        obj.IsChannel() ? BuildChannelPath(path, name) : CreateObjPath(name);
    renames.push_back({path, newPath, obj.GetKind()});
  }
  // Removed even when no rename was recorded, because the text was empty or already the name.
  props.Remove(position);
}

}  // namespace

void ConvertTo4712(vuxFile& file) {
  for (vuxObj& obj : file.objects()) {
    if (obj.IsGroupOrChannel()) AddNameProp(obj.EditProps(), obj.GetObjName());
  }
}

void ConvertTo4713(vuxFile& file, const std::string& replacementName) {
  std::vector<vuxRename> renames;
  for (vuxObj& obj : file.objects()) {
    const bool hasName = obj.GetProps().Find(kPropName) != nullptr;
    if (!obj.IsGroupOrChannel()) {
      if (!hasName) obj.EditProps().Set(vuxCreateStringProp(kPropName, file.GetFileTitle()));
    } else if (hasName && replacementName.empty()) {
      RenameFromNameProp(obj, renames);
    } else if (hasName) {
      ReplaceNameProp(obj.EditProps(), replacementName);
    }
  }
  ReKeyTransaction transaction;
  // Applied only after the loop, so that no path changes while the objects are being walked.
  file.objects().ApplyRenames(renames, /*unique=*/true, transaction);
  transaction.Commit();
}

}  // namespace vuxo
