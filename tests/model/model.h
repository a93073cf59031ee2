// What a file and its handles should hold, kept in plain containers. It knows nothing of segments.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "interface/vuxo.h"

namespace vuxo::test {

// Of the file when both are empty, of a group when the channel is.
struct Name {
  bool isChannel() const { return !channel.empty(); }
  bool isGroup() const { return !group.empty() && channel.empty(); }
  bool operator==(const Name& other) const {
    return group == other.group && channel == other.channel;
  }
  std::string path() const;

  std::string group;
  std::string channel;
};

// Every value is its bytes in processor order.
using Property = std::pair<vuxDataType, std::string>;

struct Contents {
  bool operator==(const Contents& other) const {
    return std::tie(props, type, values) == std::tie(other.props, other.type, other.values);
  }

  std::map<std::string, Property> props;
  vuxDataType type = vuxTypeVoid;
  std::vector<std::string> values;
};

using FileContents = std::map<std::string, Contents>;  // by path

class Model {
 public:
  struct Object {
    Name name;
    Contents contents;
    uint32_t minBufSize = 0;
    bool written = false;
  };

  // An object in the buffer of a handle.
  struct Copy {
    Object* object;
    Name name;
    Contents staged;
    bool created = false;
    bool hasOwnRename = false;
    std::string movedTo;  // the group that it joins before groups are renamed
  };
  using Buffer = std::list<Copy>;

  Model(uint32_t firstVersion, std::string title)
      : version(firstVersion), m_title(std::move(title)) {}

  FileContents GetFlushed() const;
  const Object* Find(const Name& name) const;
  // Whether the group has an object, or a channel that implies it.
  bool HasGroup(const std::string& group) const;
  bool HasUnwrittenObjects() const;
  bool HasRenames(int handle);
  bool Holds(int handle, const Name& name);
  const Buffer& buffer(int handle) { return m_buffers[handle]; }

  // Whether the call should give vuxErrPathExists.
  bool IsCreationRefused(int handle, const Name& name);
  bool IsRenameRefused(int handle, const Copy& copy, const Name& newName);

  Copy& CreateOrGet(int handle, const Name& name);
  void LoadAll(int handle);
  void Rename(int handle, Copy& copy, const Name& newName);

  // The two return the code that the call should give, and change nothing unless that is vuxOk.
  static int32_t Append(Copy& copy, vuxDataType type, const std::vector<std::string>& values);
  // Copies that have nothing more to write may stay in the buffer; `isStillHeld` tells.
  int32_t Flush(int handle, bool force, const std::function<bool(const Name&)>& isStillHeld);

  void Clear(int handle);
  void Close(int handle);

  // With every handle closed.
  void ForgetSettings();
  void DeleteValues(const std::string& group, const std::vector<std::string>& channels,
                    bool fromEnd, size_t count, bool keepObjects);
  void ConvertToOtherVersion(const std::string& newNameForName);

  uint32_t version;

 private:
  bool IsBeingRenamed(const Name& name) const;
  bool IsTaken(int handle, const Name& name);
  Copy& AddCopy(int handle, Object& object);
  uint32_t GetMinBufSize(const Object& object) const;
  bool IsHeldBack(const Copy& copy) const;
  void ApplyRenames(Buffer& buffer);
  void DropAbandonedObjects();

  std::string m_title;
  std::list<Object> m_objects;
  std::map<int, Buffer> m_buffers;
};

}  // namespace vuxo::test
