#include "source/file/segment_loader.h"

#include <algorithm>
#include <cstring>

#include "source/file/cached_reader.h"
#include "source/file/metadata_reader.h"

namespace vuxo {
namespace {

// Small segments are read a long stretch at a time; of large ones, little more than the header.
constexpr uint64_t kLongStretch = uint64_t{1024} * 1024;
constexpr uint64_t kShortStretch = uint64_t{4} * 1024;
constexpr uint64_t kSmallSgmtSize = uint64_t{32} * 1024;

class SegmentLoader {
 public:
  // `index` is null when the data file is the source.
  SegmentLoader(vuxFile& file, vuxFileHandle* index, const LoadOptions& options)
      : m_options(options),
        m_data(file.data()),
        m_fromIndex(index != nullptr),
        m_sourceSize(m_fromIndex ? index->GetFileSize() : options.dataSize),
        m_source(m_fromIndex ? *index : m_data, m_sourceSize),
        m_readAhead(m_fromIndex ? kLongStretch : kShortStretch),
        m_result(file),
        m_metadata(m_result.objects, m_result.layout, options.renameUnique) {}

  LoadResult Load() {
    while (HasNextSgmt() && LoadSgmt()) ReportProgress();
    if (m_fromIndex) {
      CheckIndexDescribesData();
    } else if (!m_data.IsPartial()) {
      ExamineTail();
    }
    m_result.objects.SkipSubObjs();
    if (m_result.objects.HasSubObjs()) m_result.layout = {};  // it may name removed objects
    return std::move(m_result);
  }

 private:
  const ChainEnd& end() const { return m_result.end; }
  uint64_t position() const { return m_fromIndex ? end().indexSize : end().dataSize; }

  // Zero bytes after a segment, such as space set aside for the file, end the chain.
  bool HasNextSgmt() {
    if (position() == 0) return true;
    if (position() == m_sourceSize || end().nextSgmtOffset == kOpenSegment) return false;
    return *m_source.View(position(), 1, m_readAhead) != 0;
  }

  // False when partial storage ends inside the segment.
  bool LoadSgmt() {
    const uint64_t dataLeft = m_options.dataSize - end().dataSize;
    if (std::min(dataLeft, m_sourceSize - position()) < kLeadInSize) {
      if (m_data.IsPartial()) return false;
      ThrowUnlogged(vuxErrDamaged);
    }
    const vuxLeadIn leadIn = ReadLeadIn();

    const uint64_t available = dataLeft - kLeadInSize;
    const bool isCut = leadIn.nextSgmtOffset != kOpenSegment && leadIn.nextSgmtOffset > available;
    if (m_data.IsPartial() && (isCut || leadIn.rawDataOffset > available)) return false;
    if (leadIn.rawDataOffset > available) ThrowVuxError(vuxErrTooLarge);
    if (leadIn.rawDataOffset > leadIn.nextSgmtOffset) ThrowVuxError(vuxErrDamaged);
    if (isCut && m_fromIndex) ThrowUnlogged(vuxErrDamaged);

    const uint64_t headerSize = kLeadInSize + leadIn.rawDataOffset;
    const uint8_t* header = m_source.View(position(), headerSize, m_readAhead);
    const uint64_t size = kLeadInSize + std::min(leadIn.nextSgmtOffset, available);
    m_result.end.Append(leadIn, size);
    const bool isPadded = ReadMetaData(leadIn, header + kLeadInSize);
    CountValues(leadIn, isPadded);

    if (m_options.onHeader) m_options.onHeader({header, static_cast<size_t>(headerSize)});
    if (!m_fromIndex) m_readAhead = size <= kSmallSgmtSize ? kLongStretch : kShortStretch;
    return true;
  }

  vuxLeadIn ReadLeadIn() {
    vuxLeadIn leadIn;
    const uint8_t* bytes = m_source.View(position(), kLeadInSize, m_readAhead);
    // The first lead-in tells an index file from a data file.
    if (m_fromIndex || position() != 0) {
      leadIn.InitFromBufOrThrow(bytes);
    } else {
      leadIn.InitFromDataFileOrThrow(bytes);
    }
    if (m_result.version == 0) m_result.version = leadIn.version;
    if (leadIn.version != m_result.version) ThrowVuxError(vuxErrNotSupported);
    m_sawPelkoData = m_sawPelkoData || leadIn.Has(kTocPelkoRawData);
    if (!m_sawPelkoData) ++m_result.plainSgmtCnt;
    return leadIn;
  }

  // Brings the layout up to date and tells whether padding follows the metadata.
  bool ReadMetaData(const vuxLeadIn& leadIn, const uint8_t* bytes) {
    SegmentLayout& layout = m_result.layout;
    ByteReader block(bytes, static_cast<size_t>(leadIn.rawDataOffset), leadIn.order());
    if (leadIn.Has(kTocNewObjList)) layout.members().clear();
    const bool followsShortChunk = layout.TakeShortChunkLayout();
    if (leadIn.Has(kTocMetaData)) m_metadata.ParseObjList(block);

    const uint32_t form = leadIn.toc & (kTocInterleaved | kTocBigEndian);
    if (leadIn.Has(kTocMetaData | kTocNewObjList) || form != m_lastForm || followsShortChunk) {
      if (!layout.Arrange(leadIn.Has(kTocInterleaved), leadIn.order())) {
        ThrowVuxError(vuxErrDamaged);
      }
      layout.Reserve();
      layout.DeclareIndexes();
    }
    m_lastForm = form;
    return block.remaining() != 0;
  }

  void CountValues(const vuxLeadIn& leadIn, bool isPadded) {
    SegmentLayout& layout = m_result.layout;
    const uint64_t rawSize = leadIn.nextSgmtOffset - leadIn.rawDataOffset;
    const uint64_t presentSize = end().dataSize - end().rawStart;
    const bool isOpen = leadIn.nextSgmtOffset == kOpenSegment;
    const bool mayEndShort = leadIn.version >= vuxVersion4713;
    if (presentSize != 0) layout.Reserve();
    layout.Begin(end().rawStart);

    if (isOpen ? m_options.ownsOpenSgmt : presentSize == rawSize) {
      layout.CountChunks(presentSize, mayEndShort);
      return;
    }
    m_result.lastSgmtIncomplete = true;
    if (isOpen && isPadded && !layout.isInterleaved()) {
      // Advanced I/O wrote this. Its last bytes may be a short chunk or the start of a whole one,
      // and the wrong guess would hand one channel's values to another.
      layout.CountChunks(presentSize, false);
    } else {
      layout.CountCutChunks(rawSize, presentSize, mayEndShort);
    }
  }

  void ReportProgress() const {
    if (!m_options.onProgress) return;
    m_options.onProgress(static_cast<double>(position()) / static_cast<double>(m_sourceSize));
  }

  void CheckIndexDescribesData() {
    if (end().indexSize != m_sourceSize || end().dataSize != m_options.dataSize) {
      ThrowUnlogged(vuxErrDamaged);
    }
    const auto size = static_cast<size_t>(end().rawStart - end().markDataSize);
    CachedReader data(m_data, m_options.dataSize);
    const uint8_t* original = data.View(end().markDataSize, size);
    const uint8_t* copy = m_source.View(end().markIndexSize, size);
    vuxLeadIn().InitFromBufOrThrow(original);
    const size_t tagSize = kDataTag.size();
    if (std::memcmp(original + tagSize, copy + tagSize, size - tagSize) != 0) {
      ThrowUnlogged(vuxErrDamaged);
    }
  }

  // A new segment goes where the chain ends, but never over anything that might be data.
  void ExamineTail() {
    for (uint64_t at = position(); at < m_sourceSize; at += kLongStretch) {
      const uint64_t size = std::min(kLongStretch, m_sourceSize - at);
      const uint8_t* bytes = m_source.View(at, size);
      if (std::any_of(bytes, bytes + size, [](uint8_t byte) { return byte != 0; })) {
        m_result.lastSgmtIncomplete = true;
        return;
      }
    }
    m_result.end.hasZeroTail = position() < m_sourceSize;
  }

  const LoadOptions& m_options;
  vuxFileHandle& m_data;
  const bool m_fromIndex;
  const uint64_t m_sourceSize;
  CachedReader m_source;
  uint64_t m_readAhead;

  LoadResult m_result;
  MetadataReader m_metadata;
  uint32_t m_lastForm = 0;
  bool m_sawPelkoData = false;
};

}  // namespace

LoadResult LoadFromDataFile(vuxFile& file, const LoadOptions& options) {
  return SegmentLoader(file, nullptr, options).Load();
}

LoadResult LoadFromIndexFile(vuxFile& file, vuxFileHandle& index, const LoadOptions& options) {
  return SegmentLoader(file, &index, options).Load();
}

}  // namespace vuxo
