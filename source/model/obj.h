// An object is the file itself, a group or a channel. It exists in two forms:
//
// - The file object, in the table of the open file, describes what the file holds.
// - A buffer object, in the table of one handle's buffer, is linked to the file object and holds
//   what that handle has staged or has read. A flush merges it into the file object.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "source/format/base_obj.h"
#include "source/format/idx_list.h"
#include "source/format/prop_list.h"
#include "source/model/write_buffer.h"

namespace vuxo {

class ScalerChain;
class ScaleWriter;
class vuxFile;
class vuxSgmt;

// The part of its path that a rename changes, while the rename is not flushed.
inline constexpr uint32_t kPathUpdateGroup = 0x1;
inline constexpr uint32_t kPathUpdateChannel = 0x2;

// Which of a channel's values a read counts through and delivers.
enum class ValueSource { kFile, kStaged, kFileThenStaged };

// The text lasts for the call only.
using StringVisitor = std::function<void(std::string_view text)>;

class vuxObj : public vuxBaseObj {
 public:
  // Objects are made by a table, which also gives them their path and id.
  explicit vuxObj(vuxFile* file) : vuxBaseObj({}), m_file(file) {}
  vuxObj(const vuxObj&) = delete;

  uint32_t id() const { return m_id; }
  vuxFile& file() const { return *m_file; }

  // The kind is what the creator said; the level is what the path says.
  vuxObjKind GetKind() const { return m_kind; }
  void SetKind(vuxObjKind kind);  // of the file object too
  bool IsChannel() const { return m_kind == vuxObjKindChannel; }
  bool IsGroupOrChannel() const { return m_kind == vuxObjKindGroup || IsChannel(); }
  vuxObjKind level() const { return stored().m_stored.level; }
  void SetLevel(vuxObjKind level) { m_stored.level = level; }

  // The name of a group or channel. That of the file is its property kPropName, if it has one.
  std::string GetObjName() const;

  uint32_t pathUpdateBits() const { return m_pathUpdateBits; }
  void AddPathUpdate(uint32_t bits) noexcept;  // to the file object too
  void ClearPathUpdate() noexcept;

  // ---- The two forms ---------------------------------------------------------------------------

  // Both are null for a file object.
  vuxObj* GetFileObj() const { return m_copy.fileObj; }
  vuxSgmt* sgmt() const { return m_copy.sgmt; }

  // The file object: this one, or the one that it is linked to.
  vuxObj& stored() { return m_copy.fileObj != nullptr ? *m_copy.fileObj : *this; }
  const vuxObj& stored() const { return m_copy.fileObj != nullptr ? *m_copy.fileObj : *this; }

  // Makes a new object a buffer object. The file object must outlive the link.
  void SetFileObj(vuxObj& fileObj, vuxSgmt* sgmt) noexcept;

  // Of a file object: whether a segment mentions it, whether the object list of the segment last
  // written holds it, and whether buffer objects are linked to it.
  bool isWritten() const { return stored().m_stored.written; }
  bool isListed() const { return stored().m_stored.listed; }
  bool hasCopies() const { return m_stored.copyCnt != 0; }
  void SetListed(bool listed) { m_stored.listed = listed; }

  // Of a buffer object: whether it is selected, and that it was asked for rather than just read.
  bool IsActive() const { return m_copy.active; }
  void SetActive(bool active) { m_copy.active = active; }
  void SetCreated() { m_copy.created = true; }

  // ---- Properties ------------------------------------------------------------------------------

  const vuxPropList& GetProps() const { return m_props; }
  // For reserving, and for a rewrite, whose file objects nobody else sees.
  vuxPropList& EditProps() { return m_props; }

  // Stages one property, or all of a list or none of it. The list is left empty. After
  // EditProps().ReserveFor(props), SetProps cannot fail.
  void SetProp(PropPtr prop);
  void SetProps(vuxPropList& props);

  // Bring properties of the file object into a buffer object, or up to date there: all of them, or
  // the named ones. What the buffer has staged stays.
  void AddMissingPropsFromFileObj();
  void CopyPropsFromFileObj(const std::vector<std::string>& names);

  // Whether the stored values are scaled already, so that no scale is applied or added.
  bool IsAlreadyScaled() const;

  // ---- Raw data --------------------------------------------------------------------------------

  // What the file holds. Only a file object has indexes of its own.
  const vuxIdxList& GetIdxList() const { return stored().m_stored.idxList; }
  vuxIdxList& EditIdxList() { return m_stored.idxList; }

  const WriteBuffer& staged() const { return m_staged; }
  WriteBuffer& staged() { return m_staged; }

  // The index of what is staged, else the last one in the file, else null.
  const vuxIdx* GetLastIdx() const;
  // vuxTypeVoid without an index.
  vuxDataType GetRawType() const;

  // The values staged or declared; and those together with the values in the file.
  uint64_t GetLastIdxValueCnt() const;
  uint64_t GetRawCntAll() const { return GetIdxList().GetValueCnt() + GetLastIdxValueCnt(); }
  uint64_t GetRawSizeAll() const { return GetIdxList().GetTotalSize(); }
  uint64_t GetChunkCntAll() const { return GetIdxList().GetRunCnt() + m_staged.idxCnt(); }

  // ---- Flushing --------------------------------------------------------------------------------

  // Whether the buffer object adds anything to its file object, and which properties.
  bool IsSameAsFileObj() const;
  bool HasPropChanges() const;
  vuxPropList GetChangedProps() const;

  // The same without regard to what the file holds: whether the handle has created the object or
  // set a property on it, and all the properties that it has set.
  bool IsStated() const;
  vuxPropList GetStatedProps() const;

  // Of a file object: a segment has mentioned it, with these properties. The list is left empty,
  // and EditProps().ReserveFor(props) must have been called.
  void MergeFrom(vuxPropList& props) noexcept;

  // Of a file object: trades what the file holds of it with an object of another table.
  void SwapStoredState(vuxObj& other) noexcept;

  // ---- Minimum buffer size (source/file/min_buf_size.cpp) --------------------------------------

  // A size of 0 means that of the group, and for a group that of the file object.
  uint32_t GetMinBufSize() const;
  void SetMinBufSize(uint32_t size);

  // A channel that stages values, but fewer than its minimum buffer size.
  bool IsHeldBackByMinBufSize() const;
  // Whether a flush leaves the object out. A forced one holds nothing back.
  bool CanSkipFlush(bool force) const;

  // ---- Reading (source/file/obj_reads.cpp) -----------------------------------------------------
  // The caller holds the I/O lock. Each returns the number of values delivered, at most `count`.

  // Numbers as they are stored, in processor order. CheckReadable comes first.
  uint32_t ReadRawValues(void* destination, uint64_t first, uint32_t count,
                         ValueSource source) const;
  // Raises what keeps the channel from being read as numbers.
  void CheckReadable(ValueSource source) const;

  uint32_t ReadStrings(uint64_t first, uint32_t count, ValueSource source,
                       const StringVisitor& visit) const;

  // The position of a value in the data file; for one past the last value, the size of the file.
  uint64_t GetRawOfstBySample(uint64_t value) const;

  // ---- Scaling (source/scaling/) ---------------------------------------------------------------

  // Each stages the properties of one more scale and returns its number.
  int32_t ScaleCreateLinear(uint32_t input, double slope, double yIntercept);
  int32_t ScaleCreatePolynomial(const double* coefficients, uint32_t count, uint32_t input);
  int32_t ScaleCreateTable(const double* scaled, uint32_t scaledCnt, const double* preScaled,
                           uint32_t preScaledCnt, uint32_t input);
  int32_t ScaleCreateThermocouple(uint32_t type, int32_t direction, uint32_t input);
  int32_t ScaleCreateRTD(int32_t configuration, uint32_t input, double current, double r0, double a,
                         double b, double c, double leadResistance);
  int32_t ScaleCreateStrain(uint32_t configuration, uint32_t input, double poissonRatio,
                            double gageResistance, double leadResistance, double initialVoltage,
                            double gageFactor, double gainAdjustment, double excitation);
  int32_t ScaleCreateThermistor(int32_t configuration, uint32_t excitationType, uint32_t input,
                                double excitation, double r1, double leadResistance, double a,
                                double b, double c, double temperatureOffset);
  int32_t ScaleCreateReciprocal(uint32_t input);
  void AddAdvancedAPIScale();

  // Whether a read goes through scales: some apply, and the values are not scaled already.
  bool IsReadScaled() const;

  // The rest build the chain on first use. The caller of a read holds the I/O lock.

  // The type that a scaled read delivers.
  vuxDataType GetScaledDataType();
  // ReadRawValues, scaled.
  uint32_t ReadScaledValues(void* destination, uint64_t first, uint32_t count, ValueSource source);
  // Replaces `count` raw values, which lie in memory large enough for either, by scaled ones.
  void ScaleRawValues(void* values, uint32_t count);
  // Reads a channel of vuxTypePelkoRaw from the file, scaled.
  uint32_t GetPelkoData(void* destination, uint64_t first, uint32_t count);

 private:
  friend class vuxObjLookUp;

  // Leaves a new object, but for the memory that makes its next use cheap.
  void Clear() noexcept;

  bool IsChange(const vuxPropAbs& prop) const;
  void DropOutdatedCopies() noexcept;
  void CopyPropFromFileObj(const vuxPropAbs& inFile);

  // source/scaling/
  uint32_t NewScaleIndex();
  int32_t StageScale(ScaleWriter& scale);
  const vuxIdx* GetScaledIdx() const;
  const vuxObj* FindScaleOwner() const;
  ScalerChain& BuildScalers();

  struct StoredState {
    vuxIdxList idxList;
    vuxObjKind level = vuxObjKindUnset;
    uint32_t copyCnt = 0;
    uint32_t minBufSize = 0;  // as set on this very object
    bool written = false;
    bool listed = false;
  };

  struct CopyState {
    vuxObj* fileObj = nullptr;
    vuxSgmt* sgmt = nullptr;
    bool active = false;
    bool created = false;
    bool propsDiffer = false;              // a property was set to something that the file lacked
    std::optional<bool> alreadyScaled;     // when the buffer has staged a status of its own
    std::shared_ptr<ScalerChain> scalers;  // once they are built
  };

  vuxFile* m_file;
  uint32_t m_id = vuxNoId;
  vuxObjKind m_kind = vuxObjKindUnset;
  uint32_t m_pathUpdateBits = 0;
  vuxPropList m_props;
  StoredState m_stored;
  CopyState m_copy;
  WriteBuffer m_staged;
};

}  // namespace vuxo
