/*
 * Reads a whole file through the library in several ways and raises std::logic_error where the
 * answers contradict each other. ReadContents opens the file and hands the handle to a Reader,
 * whose ReadAll goes through the properties, then each object alone, then all channels together,
 * and finally group by group. The values read alone are the reference for the later passes. Error
 * codes are accepted on the way, and an object that gives one simply keeps no values.
 */
#include "tests/fuzz/contents.h"

#include <algorithm>
#include <filesystem>

#include "tests/support/caller_values.h"

namespace vuxo::test {
namespace {

// Memory for exactly the values that are due, so that the sanitizer sees one byte too many.
class Destination {
 public:
  // At least one byte is allocated, so that data() points at something even when no value is due.
  Destination(size_t count, size_t valueSize, char fill)
      : m_bytes(std::max<size_t>(count * valueSize, 1), fill), m_valueSize(valueSize) {}

  void* data() { return m_bytes.data(); }

  // Copies the first `count` values out as bytes; `count` must not exceed the number the memory
  // was made for.
  Values Take(size_t count) const {
    Values values;
    for (size_t i = 0; i < count; ++i) values.emplace_back(&m_bytes[i * m_valueSize], m_valueSize);
    return values;
  }

 private:
  std::vector<char> m_bytes;
  size_t m_valueSize;
};

// Both ends are clamped to the size: of 5 values, a slice of 3 from position 4 holds one, and a
// slice from position 9 holds none.
Values Slice(const Values& values, size_t first, size_t count) {
  const auto at = [&](size_t position) {
    return values.begin() + static_cast<ptrdiff_t>(std::min(position, values.size()));
  };
  return {at(first), at(first + count)};
}

class Reader {
 public:
  Reader(uint32_t handle, uint64_t fileSize) : m_handle(handle), m_fileSize(fileSize) {}
  // The handle is also closed when a failed Require unwinds through ReadAll.
  ~Reader() { VuxFileClose_NT(m_handle); }

  Contents ReadAll() {
    uint32_t status = 0;
    VuxFileBufRead(0, &status, m_handle);
    Contents contents;
    // Properties come first because they set m_hasGpsScale, which decides how strictly the values
    // are compared afterwards.
    for (const uint32_t id : ListActive()) ReadProps(id);
    for (const uint32_t id : ListActive()) {
      // The entry is made before the read, so an object whose read fails is still listed, with no
      // values, and ReadTogether can look it up.
      Values& values = contents[TextFrom(VuxFileBufGetObjPathU, m_handle, id)];
      CodeOf([&] { values = ReadWholeAndInWindows(id); });
    }

    // All channels together, and then group by group.
    ReadTogether(contents);
    if (VuxFileBufIteratorSetU_NT(vuxIteratorByGroup, nullptr, m_handle) != vuxOk) return contents;
    // Each group holds an object of its own or a channel, and the read after the last fails.
    size_t groupCnt = 0;
    while (ReadTogether(contents)) {
      Require(++groupCnt <= contents.size(), "the group iterator does not end");
    }
    return contents;
  }

 private:
  std::vector<uint32_t> ListActive() const {
    const uint32_t count = ValueFrom(VuxFileBufGetObjCnt, m_handle);
    std::vector<uint32_t> ids;
    for (int32_t id = ValueFrom(VuxFileBufGetFirstObjId, m_handle); id != -1;
         id = ValueFrom(VuxFileBufGetNextObjId, m_handle, id)) {
      // A damaged file could link the ids in a circle, so the walk may not give more ids than the
      // count announces.
      Require(ids.size() < count, "the walk over the ids does not end");
      ids.push_back(static_cast<uint32_t>(id));
    }
    return ids;
  }

  void ReadProps(uint32_t id) {
    // Tests and then decrements: a count of 3 visits 2, 1 and 0, and a count of 0 visits nothing.
    for (uint32_t propId = ValueFrom(VuxObjGetPropCnt, m_handle, id); propId-- > 0;) {
      // Each property has its own CodeOf, so that one that cannot be read does not hide the
      // others.
      CodeOf([&] {
        const vuxDataType type = PropInfo(m_handle, id, propId).second;
        if (type == vuxTypeString) return NoteText(TextFrom(VuxPropGetU, m_handle, id, propId));
        VuxPropGetU(Destination(1, SizeOf(type), 0).data(), m_handle, id, propId);
      });
    }
  }

  // With position 0, rfind looks only at the start of the text. Once set, the flag stays set for
  // the rest of the file.
  void NoteText(const std::string& text) { m_hasGpsScale |= text.rfind("GPSOffset", 0) == 0; }

  // A GPS scale follows the change of year, so its values depend on what was read before.
  bool Agree(const Values& a, const Values& b) const {
    return m_hasGpsScale ? a.size() == b.size() : a == b;
  }

  // Each kind of read starts from another `fill`, so that a value which is not delivered shows.
  Values Read(uint32_t id, uint32_t first, uint32_t count, char fill) const {
    const vuxDataType type = ValueFrom(VuxObjRawGetType, m_handle, id);
    if (type == vuxTypeString) return ReadStrings(m_handle, id, first, count);
    // The number due is asked for first and sizes the destination exactly. The read is then given
    // the full `count`, which may be UINT32_MAX, so it has to stop by itself at the last value.
    uint32_t due = count;
    VuxObjRawGetCnt(&due, first, true, m_handle, id);
    Destination destination(due, SizeOf(type), fill);
    VuxObjRawGet(destination.data(), first, &count, m_handle, id, true);
    Require(count == due, "a read delivers another number of values than are counted");
    return destination.Take(count);
  }

  Values ReadWholeAndInWindows(uint32_t id) const {
    const uint64_t total = ValueFrom(VuxObjRawGetCntAll, m_handle, id);
    // Checked before anything is allocated, since a damaged file can announce an enormous count.
    Require(total <= m_fileSize, "a channel has more values than the file has bytes");
    // With 10 values a third is 4, and the windows start at 1, 4 and 8; the last one asks for more
    // than is left. With no values a third is still 1, so that no window asks for zero values.
    const auto third = static_cast<uint32_t>(total / 3 + 1);
    const Values all = Read(id, 0, UINT32_MAX, 1);
    for (const uint32_t first : {1u, third, 2 * third}) {
      Values window;
      const int32_t code = CodeOf([&] { window = Read(id, first, third, 2); });
      Require(code == vuxOk && Agree(window, Slice(all, first, third)), "a window differs");
    }
    return all;
  }

  // False when the buffer cannot be filled, as after the last group.
  bool ReadTogether(const Contents& contents) const {
    constexpr uint32_t kFirst = 1, kCount = 100;
    uint32_t status = 0;
    VuxFileBufClear(m_handle);
    if (VuxFileBufReadEx_NT(vuxReadChannelsOnly, &status, m_handle) != vuxOk) return false;

    // An error code from the joint read is accepted and the result is still true, because only a
    // buffer that cannot be filled ends the walk over the groups.
    CodeOf([&] {
      const std::vector<uint32_t> ids = ListActive();
      std::vector<Destination> destinations;
      std::vector<void*> pointers;
      destinations.reserve(ids.size());
      for (const uint32_t id : ids) {
        uint32_t due = kCount;
        VuxObjRawGetCnt(&due, kFirst, true, m_handle, id);
        destinations.emplace_back(due, SizeOf(ValueFrom(VuxObjRawGetType, m_handle, id)), 3);
        pointers.push_back(destinations.back().data());
      }
      // The pointers have to be in the order of the active objects, which is why they were
      // collected along the same list of ids.
      VuxFileBufReadMulti(pointers.data(), kFirst, kCount, m_handle);
      for (size_t i = 0; i < ids.size(); ++i) {
        const std::string path = TextFrom(VuxFileBufGetObjPathU, m_handle, ids[i]);
        // A path that the first walk did not list makes at() raise std::out_of_range, which is a
        // std::logic_error too.
        const Values alone = Slice(contents.at(path), kFirst, kCount);
        Require(Agree(destinations[i].Take(alone.size()), alone), "a multi-channel read differs");
      }
    });
    return true;
  }

  const uint32_t m_handle;
  const uint64_t m_fileSize;
  bool m_hasGpsScale = false;
};

}  // namespace

std::optional<Contents> ReadContents(const char* path) {
  uint32_t handle = vuxNoId;
  if (VuxFileOpenU_NT(path, vuxOpenModeRead, 0, &handle) != vuxOk) return std::nullopt;
  return Reader(handle, std::filesystem::file_size(path)).ReadAll();
}

}  // namespace vuxo::test
