/*
 * Reads staged and stored values for a buffer, for one object or for all channels at once. A
 * single read picks its path by source, raw data kind and scaling. The read of all channels first
 * checks and collects its objects, then loads their file values together and completes each from
 * what is staged. Whatever touches the file runs under its I/O lock, while purely staged reads go
 * without.
 */
#include <algorithm>
#include <optional>

#include "source/buffer/sgmt.h"
#include "source/file/raw_reader.h"

namespace vuxo {
namespace {

bool HoldsPelkoRawData(const vuxObj& obj) {
  const vuxIdx* inFile = obj.GetIdxList().GetLastIdx();
  return inFile != nullptr && inFile->type() == vuxTypePelkoRaw;
}

// Raises vuxErrMixedRawData when only some are.
bool AreActiveChannelsPelko(const vuxObjLookUp& objects) {
  bool sawPelko = false;
  bool sawPlain = false;
  for (const vuxObj& obj : objects) {
    // Inactive objects and those without an index in the file count for neither side, so a channel
    // with staged values only can stand beside a Pelko one.
    if (!obj.IsActive() || obj.GetIdxList().empty()) continue;
    (HoldsPelkoRawData(obj) ? sawPelko : sawPlain) = true;
  }
  if (sawPelko && sawPlain) ThrowVuxError(vuxErrMixedRawData);
  return sawPelko;
}

// Unlike the check above, this counts inactive channels too.
bool HasPelkoScaledChannel(const vuxObjLookUp& objects) {
  for (const vuxObj& obj : objects) {
    if (obj.IsChannel() && IsPelkoFCIdxWithScalers(obj.GetIdxList().GetLastIdx())) return true;
  }
  return false;
}

// One multi-channel read. Every check comes before the first value is delivered.
class MultiChannelRead {
 public:
  MultiChannelRead(uint64_t first, uint32_t count) : m_first(first), m_count(count) {}

  void Add(vuxObj& obj, void* const* destinations, size_t place) {
    obj.CheckReadable(ValueSource::kFileThenStaged);
    if (obj.GetIdxList().isDamaged()) ThrowVuxError(vuxErrDamaged);
    const uint32_t count = Clip(obj.GetRawCntAll());
    // Comes before the destination check: an object with nothing in range may have a null
    // destination.
    if (count == 0) return;
    if (destinations == nullptr || destinations[place] == nullptr) ThrowVuxError(vuxErrBadArgument);

    const Target target{&obj, destinations[place], count, obj.IsReadScaled()};
    // The result is dropped; what matters is that an error comes here, before values are
    // delivered.
    if (target.isScaled) obj.GetScaledDataType();
    if (HoldsPelkoRawData(obj)) {
      m_pelkoTargets.push_back(target);
      return;
    }
    m_records.emplace_back(obj.GetIdxList(), m_first, count, target.destination);
    // Declared values have no bytes yet.
    if (count > m_records.back().countLeft() && obj.staged().isDeclared()) {
      ThrowVuxError(vuxErrRead);
    }
    // Pushed in step with its record, because Run pairs the two vectors by index.
    m_targets.push_back(target);
  }

  void Run(vuxFileHandle& data) {
    // The caller holds the I/O lock. Loading comes first, since Complete puts the staged values at
    // the record's destination and then scales both parts.
    LoadRawData(data, m_records.data(), m_records.size());
    for (size_t i = 0; i < m_targets.size(); ++i) Complete(m_targets[i], m_records[i]);
    for (const Target& target : m_pelkoTargets) {
      target.obj->GetPelkoData(target.destination, m_first, target.count);
    }
  }

 private:
  struct Target {
    vuxObj* obj;
    void* destination;
    uint32_t count;
    bool isScaled;
  };

  // How many of the wanted values there are among the first `total`.
  uint32_t Clip(uint64_t total) const {
    // The inner minimum keeps the subtraction from wrapping. With first 90 and count 20, a total
    // of 100 gives 10 and a total of 50 gives 0.
    return static_cast<uint32_t>(std::min<uint64_t>(m_count, total - std::min(m_first, total)));
  }

  // Adds the staged values to those from the file, and scales them all.
  void Complete(const Target& target, const vuxLoadRec& record) const {
    const uint64_t inFile = target.obj->GetIdxList().GetValueCnt();
    // With 100 values in the file, a read of 20 from 90 takes 10 staged values from staged
    // position 0; a read from 105 takes all its values from staged position 5.
    const auto firstStaged = static_cast<uint32_t>(m_first - std::min(m_first, inFile));
    target.obj->staged().ReadBufferedValues(record.destination(), firstStaged,
                                            target.count - Clip(inFile));
    if (target.isScaled) target.obj->ScaleRawValues(target.destination, target.count);
  }

  const uint64_t m_first;
  const uint32_t m_count;
  std::vector<Target> m_targets;
  std::vector<vuxLoadRec> m_records;  // one for each of those
  std::vector<Target> m_pelkoTargets;
};

}  // namespace

vuxDataType vuxSgmt::GetDeliveredType(uint32_t id) const {
  vuxObj& obj = GetObj(id);
  return obj.IsReadScaled() ? obj.GetScaledDataType() : obj.GetRawType();
}

uint32_t vuxSgmt::ReadValues(void* destination, uint64_t first, uint32_t count, uint32_t id,
                             ValueSource source) const {
  vuxObj& obj = GetObj(id);
  obj.CheckReadable(source);
  std::optional<vuxFileScopedLock> lock;
  if (source != ValueSource::kStaged) {
    lock.emplace(*m_locks);
    // Asked only when the file is a source: a staged read must not end up in file data because the
    // last index there is Pelko.
    if (HoldsPelkoRawData(obj)) return obj.GetPelkoData(destination, first, count);
  }
  return obj.IsReadScaled() ? obj.ReadScaledValues(destination, first, count, source)
                            : obj.ReadRawValues(destination, first, count, source);
}

// `visit` must not read the file itself: the I/O lock may be held around it and is not recursive.
uint32_t vuxSgmt::ReadStrings(uint64_t first, uint32_t count, uint32_t id, ValueSource source,
                              const StringVisitor& visit) const {
  const vuxObj& obj = GetObj(id);
  std::optional<vuxFileScopedLock> lock;
  if (source != ValueSource::kStaged) lock.emplace(*m_locks);
  return obj.ReadStrings(first, count, source, visit);
}

void vuxSgmt::ReadAllChannels(void* const* destinations, uint64_t first, uint32_t count) const {
  const bool involvesPelko = AreActiveChannelsPelko(m_objects) || HasPelkoScaledChannel(m_objects);
  MultiChannelRead read(first, count);
  size_t place = 0;
  for (vuxObj& obj : m_objects) {
    // An object passed to Add uses up a place even if it has no values in range. For an active
    // group followed by channels A and B, A has place 0 without Pelko data and place 1 with it.
    if (obj.IsActive() && (involvesPelko || obj.IsChannel())) read.Add(obj, destinations, place++);
  }
  const vuxFileScopedLock lock(*m_locks);
  read.Run(m_file.data());
}

}  // namespace vuxo
