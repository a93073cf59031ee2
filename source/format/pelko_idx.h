// What a Pelko raw-data index adds to a standard one. A chunk of Pelko data is one block for each
// raw buffer; a block is a run of samples of the buffer's width; and scaler records say where in
// a sample a channel's value lies. After the standard fields the record goes on with
//
//   recordCount:u32  scaler records  bufferCount:u32  width:u32...
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "source/format/bytes.h"

namespace vuxo {

// In place of the length with which a standard index record begins.
inline constexpr uint32_t kPelkoFormatChangingTag = 0x1269;
inline constexpr uint32_t kPelkoDigitalLineTag = 0x126A;

// A number in a sample.
struct vuxFCScaler {
  uint32_t elementType;  // as the scaler factory numbers them
  uint32_t rawBuffer;
  uint32_t byteOffset;
  uint32_t bitLayout;
  uint32_t scale;  // the number of the scale that this record stands for
};

// One bit of a sample: bit line % 8 of the byte at byteOffset + line / 8.
struct vuxDLScaler {
  uint32_t rawBuffer;
  uint32_t byteOffset;
  uint32_t line;
  uint8_t invert;
  uint32_t scale;
};

class vuxPelkoFCIdx;
class vuxPelkoDLIdx;

// Never changes once it is made, so that the indexes of many segments can share one. Its numbers
// are as the file gave them: whoever uses a record checks it against the widths.
class vuxPelkoIdx {
 public:
  // Reads the rest of a record that began with `tag`.
  static std::shared_ptr<const vuxPelkoIdx> InitFromBuf(uint32_t tag, ByteReader& reader);
  virtual ~vuxPelkoIdx() = default;

  virtual uint32_t tag() const = 0;
  void updateFlatBuffer(ByteWriter& flat) const;

  // One of the two is null.
  virtual const vuxPelkoFCIdx* AsFormatChanging() const { return nullptr; }
  virtual const vuxPelkoDLIdx* AsDigitalLine() const { return nullptr; }

  // The bytes of one sample in each raw buffer, and in all of them together.
  const std::vector<uint32_t>& widths() const { return m_widths; }
  uint64_t GetSampleWidth() const;

  // Same kind, records and widths.
  bool isIdentical(const vuxPelkoIdx& other) const;

 protected:
  explicit vuxPelkoIdx(std::vector<uint32_t> widths) : m_widths(std::move(widths)) {}

 private:
  // `other` is of this kind.
  virtual bool HasSameScalers(const vuxPelkoIdx& other) const = 0;
  virtual void SetValToBufForScalerVect(ByteWriter& flat) const = 0;

  std::vector<uint32_t> m_widths;
};

class vuxPelkoFCIdx final : public vuxPelkoIdx {
 public:
  vuxPelkoFCIdx(std::vector<vuxFCScaler> scalers, std::vector<uint32_t> widths)
      : vuxPelkoIdx(std::move(widths)), m_scalers(std::move(scalers)) {}

  uint32_t tag() const override { return kPelkoFormatChangingTag; }
  const vuxPelkoFCIdx* AsFormatChanging() const override { return this; }
  const std::vector<vuxFCScaler>& scalers() const { return m_scalers; }

 private:
  bool HasSameScalers(const vuxPelkoIdx& other) const override;
  void SetValToBufForScalerVect(ByteWriter& flat) const override;

  std::vector<vuxFCScaler> m_scalers;
};

class vuxPelkoDLIdx final : public vuxPelkoIdx {
 public:
  vuxPelkoDLIdx(std::vector<vuxDLScaler> scalers, std::vector<uint32_t> widths)
      : vuxPelkoIdx(std::move(widths)), m_scalers(std::move(scalers)) {}

  uint32_t tag() const override { return kPelkoDigitalLineTag; }
  const vuxPelkoDLIdx* AsDigitalLine() const override { return this; }
  const std::vector<vuxDLScaler>& scalers() const { return m_scalers; }

 private:
  bool HasSameScalers(const vuxPelkoIdx& other) const override;
  void SetValToBufForScalerVect(ByteWriter& flat) const override;

  std::vector<vuxDLScaler> m_scalers;
};

}  // namespace vuxo
