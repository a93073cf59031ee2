/*
 * Tracks what a file should hold while several handles change it. The objects in m_objects are the
 * state of the file, and each handle has a buffer of copies that point at them and carry staged
 * contents and new names. Staging touches one buffer, apart from adding objects that are not
 * written yet; Flush then merges copies into their objects and passes new names on to all buffers.
 * Since copies hold plain pointers, objects live in a list, whose elements stay in place, and an
 * object may go only when no copy points at it.
 */
#include "tests/model/model.h"

#include <algorithm>

namespace vuxo::test {
namespace {

// A quote inside the name is doubled, so a'b becomes /'a''b'.
std::string Quote(const std::string& name) {
  std::string quoted = "/'";
  for (const char c : name) quoted.append(c == '\'' ? 2 : 1, c);
  return quoted + "'";
}

// Void stands for a type that is not settled yet, so it agrees with every type.
bool Conflicts(vuxDataType a, vuxDataType b) {
  return a != vuxTypeVoid && b != vuxTypeVoid && a != b;
}

// A flush empties the staged values but leaves staged properties and the type in the copy, so
// these count as news only where they differ from the file. If p is staged as 1 and another handle
// then flushes p as 2, the copy has news again.
bool HasNews(const Model::Copy& copy) {
  const Contents& inFile = copy.object->contents;
  const Contents& staged = copy.staged;
  return !staged.values.empty() || (copy.created && !copy.object->written) ||
         (staged.type != vuxTypeVoid && staged.type != inFile.type) ||
         !std::includes(inFile.props.begin(), inFile.props.end(), staged.props.begin(),
                        staged.props.end());
}

}  // namespace

std::string Name::path() const {
  if (group.empty()) return "/";
  return Quote(group) + (isChannel() ? Quote(channel) : "");
}

FileContents Model::GetFlushed() const {
  FileContents contents;
  for (const Object& object : m_objects) {
    // Two objects on one path show as a path that no file has.
    const std::string path = object.name.path();
    if (object.written) contents[contents.count(path) ? path + " twice" : path] = object.contents;
  }
  return contents;
}

const Model::Object* Model::Find(const Name& name) const {
  for (const Object& object : m_objects) {
    if (object.name == name) return &object;
  }
  return nullptr;
}

bool Model::HasGroup(const std::string& group) const {
  return std::any_of(m_objects.begin(), m_objects.end(),
                     [&](const Object& obj) { return obj.name.group == group; });
}

bool Model::HasUnwrittenObjects() const {
  return std::any_of(m_objects.begin(), m_objects.end(), [](auto& obj) { return !obj.written; });
}

bool Model::HasRenames(int handle) {
  const Buffer& buffer = m_buffers[handle];
  return std::any_of(buffer.begin(), buffer.end(), [](auto& copy) { return copy.hasOwnRename; });
}

bool Model::Holds(int handle, const Name& name) {
  const Buffer& buffer = m_buffers[handle];
  return std::any_of(buffer.begin(), buffer.end(), [&](auto& copy) { return copy.name == name; });
}

// By the name that the file knows.
bool Model::IsBeingRenamed(const Name& name) const {
  for (const auto& [handle, buffer] : m_buffers) {
    for (const Copy& copy : buffer) {
      // A channel counts too when only its group was renamed, since Rename changes its name along
      // with the group's.
      if (copy.object->name == name && !(copy.name == name)) return true;
    }
  }
  return false;
}

// Until its rename is flushed, a group has two names.
bool Model::IsTaken(int handle, const Name& name) {
  // With group a renamed to b in this buffer, /'b'/'c' also stands for /'a'/'c' and the other way
  // round, so both spellings are looked up.
  Name alias = name;
  for (const Copy& copy : m_buffers[handle]) {
    if (!copy.name.isGroup()) continue;
    if (name.group == copy.name.group) alias.group = copy.object->name.group;
    if (name.group == copy.object->name.group) alias.group = copy.name.group;
  }
  return Find(name) || Holds(handle, name) || Find(alias) || Holds(handle, alias);
}

bool Model::IsCreationRefused(int handle, const Name& name) {
  if (Holds(handle, name)) return false;
  // The old name stays reserved while a buffer renames it, so even getting the existing object by
  // that name is refused.
  if (Find(name)) return IsBeingRenamed(name);
  for (const auto& [other, buffer] : m_buffers) {
    if (HasRenames(other)) return IsTaken(other, name);
  }
  return false;
}

bool Model::IsRenameRefused(int handle, const Copy& copy, const Name& newName) {
  if (newName == copy.name) return false;
  if (IsTaken(handle, newName)) return true;
  if (newName.isChannel()) {
    // ApplyRenames sends whatever is under a group's old name to its new one, so a channel must
    // not move to a name that is being given up.
    return newName.group != copy.name.group && IsBeingRenamed({newName.group, ""});
  }

  // A channel needs no group object, so the new name may have channels already.
  const auto wouldCollide = [&](const Name& name, const std::string& movingGroup) {
    // Renaming a to b is refused if both have a channel c, but not if b has only d.
    return name.group == movingGroup && IsTaken(handle, {newName.group, name.channel});
  };
  const std::string& groupInFile = copy.object->name.group;
  for (const Object& object : m_objects) {
    if (wouldCollide(object.name, groupInFile)) return true;
  }
  const Buffer& buffer = m_buffers[handle];
  // Held copies may already go by the name from an earlier rename, so the group's current name is
  // checked besides the one in the file.
  return std::any_of(buffer.begin(), buffer.end(), [&](const Copy& held) {
    return wouldCollide(held.name, groupInFile) || wouldCollide(held.name, copy.name.group);
  });
}

Model::Copy& Model::AddCopy(int handle, Object& object) {
  // Adding to a std::list leaves references to earlier copies valid, which Rename needs when it
  // creates a group halfway.
  return m_buffers[handle].emplace_back(Copy{&object, object.name, {}, false, false, {}});
}

Model::Copy& Model::CreateOrGet(int handle, const Name& name) {
  for (Copy& copy : m_buffers[handle]) {
    copy.created = copy.created || copy.name == name;
    if (copy.name == name) return copy;
  }
  // The search above went by names in the buffer, this one goes by names in the file. An object
  // added here is unwritten until a flush.
  auto* object = const_cast<Object*>(Find(name));
  Copy& copy = AddCopy(handle, object ? *object : m_objects.emplace_back(Object{name, {}}));
  // LoadAll leaves this false, so flushing a copy that was merely loaded does not mark another
  // handle's unwritten object as written.
  copy.created = true;
  if (name == Name{} && version == vuxVersion4713 && !copy.object->contents.props.count("name")) {
    copy.staged.props["name"] = {vuxTypeString, m_title};
  }
  return copy;
}

void Model::LoadAll(int handle) {
  const Buffer& buffer = m_buffers[handle];
  for (Object& object : m_objects) {
    // Compared by object, because a renamed copy no longer has the object's name.
    if (std::none_of(buffer.begin(), buffer.end(), [&](auto& c) { return c.object == &object; })) {
      AddCopy(handle, object);
    }
  }
}

void Model::Rename(int handle, Copy& copy, const Name& newName) {
  const Name oldName = copy.name;
  if (newName == oldName) return;
  copy.name = newName;
  copy.hasOwnRename = true;
  if (newName.group == oldName.group) return;

  Buffer& buffer = m_buffers[handle];
  if (newName.isChannel()) {
    copy.movedTo = newName.group;
    const Name group{newName.group, ""};
    if (!Find(group) && !Holds(handle, group)) CreateOrGet(handle, group);
    return;
  }
  // The group's own copy has the new name already and is passed over.
  for (Copy& child : buffer) {
    if (child.name.group != oldName.group) continue;
    child.name.group = newName.group;
    // Say a was renamed to b, and then g/d moved to b. When b becomes k, a/c joins a and simply
    // follows its group, but d joins b, so it needs the new target k and a rename of its own.
    const std::string& joined = child.movedTo.empty() ? child.object->name.group : child.movedTo;
    if (joined == copy.object->name.group) continue;
    child.movedTo = newName.group;
    child.hasOwnRename = true;
  }
}

int32_t Model::Append(Copy& copy, vuxDataType type, const std::vector<std::string>& values) {
  Contents& staged = copy.staged;
  // Without staged values the type in the file decides. Otherwise only the staged type is
  // compared, and a clash with the file shows in Flush.
  if (Conflicts(type, staged.values.empty() ? copy.object->contents.type : staged.type)) {
    return vuxErrTypeMismatch;
  }
  // Appending zero strings leaves the type alone, while appending zero values of another type
  // still sets it.
  if (type != vuxTypeString || !values.empty()) staged.type = type;
  staged.values.insert(staged.values.end(), values.begin(), values.end());
  return vuxOk;
}

uint32_t Model::GetMinBufSize(const Object& object) const {
  // The nearest setting other than zero wins: a channel with 0 in a group with 3 waits for 3
  // values, whatever the root has.
  for (const Object* owner : {&object, Find({object.name.group, ""}), Find({})}) {
    if (owner != nullptr && owner->minBufSize != 0) return owner->minBufSize;
  }
  return 0;
}

bool Model::IsHeldBack(const Copy& copy) const {
  return copy.name.isChannel() && copy.staged.values.size() < GetMinBufSize(*copy.object);
}

int32_t Model::Flush(int handle, bool force, const std::function<bool(const Name&)>& isStillHeld) {
  Buffer& buffer = m_buffers[handle];
  std::vector<Copy*> written;
  // Types are checked for all copies before one is merged, so a mismatch changes nothing. A copy
  // with its own rename is written even below its minimum.
  for (Copy& copy : buffer) {
    if (!force && !copy.hasOwnRename && IsHeldBack(copy)) continue;
    if (Conflicts(copy.staged.type, copy.object->contents.type)) return vuxErrTypeMismatch;
    written.push_back(&copy);
  }

  for (Copy* copy : written) {
    Contents& contents = copy->object->contents;
    for (const auto& [name, prop] : copy->staged.props) contents.props[name] = prop;
    if (copy->staged.type != vuxTypeVoid) contents.type = copy->staged.type;
    contents.values.insert(contents.values.end(), copy->staged.values.begin(),
                           copy->staged.values.end());
    copy->staged.values.clear();
    copy->object->written = copy->object->written || copy->created;
  }
  if (HasRenames(handle)) ApplyRenames(buffer);

  // What is held back must still be there, whatever the library says.
  buffer.remove_if([&](Copy& copy) { return !HasNews(copy) && !isStillHeld(copy.name); });
  DropAbandonedObjects();
  return vuxOk;
}

void Model::ApplyRenames(Buffer& buffer) {
  std::map<std::string, std::string> newGroupNames;
  for (Copy& copy : buffer) {
    if (copy.name.isGroup()) newGroupNames[copy.object->name.group] = copy.name.group;
    copy.object->name = copy.name;
    copy.hasOwnRename = false;
    copy.movedTo.clear();
  }
  // Objects without a copy in this buffer follow their group here, as do those created under its
  // old name.
  for (Object& object : m_objects) {
    const auto renamed = newGroupNames.find(object.name.group);
    if (renamed != newGroupNames.end()) object.name.group = renamed->second;
  }
  for (auto& [handle, copies] : m_buffers) {
    for (Copy& copy : copies) copy.name = copy.object->name;
  }
}

void Model::Clear(int handle) {
  Buffer& buffer = m_buffers[handle];
  // With a minimum of 3, a channel with two staged values survives and loses only its rename; with
  // three it would go.
  buffer.remove_if(
      [&](Copy& copy) { return copy.staged.type == vuxTypeVoid || !IsHeldBack(copy); });
  for (Copy& copy : buffer) {
    copy.name = copy.object->name;
    copy.hasOwnRename = false;
    copy.movedTo.clear();
  }
  DropAbandonedObjects();
}

void Model::Close(int handle) {
  m_buffers.erase(handle);
  DropAbandonedObjects();
}

void Model::DropAbandonedObjects() {
  m_objects.remove_if([&](const Object& object) {
    for (const auto& [handle, buffer] : m_buffers) {
      for (const Copy& copy : buffer) {
        if (copy.object == &object) return false;
      }
    }
    return !object.written;
  });
}

void Model::ForgetSettings() {
  for (Object& object : m_objects) object.minBufSize = 0;
}

void Model::DeleteValues(const std::string& group, const std::vector<std::string>& channels,
                         bool fromEnd, size_t count, bool keepObjects) {
  // Taken before values are erased, and over the whole file: if no object has a type, an emptied
  // group keeps its object.
  const bool hadRawData = std::any_of(m_objects.begin(), m_objects.end(), [](const Object& obj) {
    return obj.contents.type != vuxTypeVoid;
  });
  bool groupKeepsChannel = false;
  m_objects.remove_if([&](Object& object) {
    if (!object.name.isChannel() || object.name.group != group) return false;
    const bool isChosen =
        channels.empty() || std::count(channels.begin(), channels.end(), object.name.channel) != 0;
    std::vector<std::string>& values = object.contents.values;
    // Limited to what is there, so a huge count empties the channel. From 1, 2, 3, 4, a count of 3
    // at the end leaves 1.
    const auto gone = static_cast<ptrdiff_t>(isChosen ? std::min(count, values.size()) : 0);
    const auto first = fromEnd ? values.end() - gone : values.begin();
    values.erase(first, first + gone);
    const bool goes = isChosen && values.empty() && !keepObjects;
    groupKeepsChannel = groupKeepsChannel || !goes;
    return goes;
  });
  if (keepObjects || groupKeepsChannel || !hadRawData) return;
  m_objects.remove_if([&](const Object& object) { return object.name == Name{group, ""}; });
}

void Model::ConvertToOtherVersion(const std::string& newNameForName) {
  // Switched first, so the checks below are about the new version.
  version = version == vuxVersion4712 ? vuxVersion4713 : vuxVersion4712;
  for (Object& object : m_objects) {
    auto& props = object.contents.props;
    const Name& name = object.name;
    if (name == Name{}) {
      if (version == vuxVersion4713) props.insert({"name", {vuxTypeString, m_title}});
    } else if (version == vuxVersion4712) {
      props.insert({"name", {vuxTypeString, name.isChannel() ? name.channel : name.group}});
    } else if (auto prop = props.extract("name")) {
      // The property moves to the new key, and its old key is gone.
      props[newNameForName] = prop.mapped();
    }
  }
}

}  // namespace vuxo::test
