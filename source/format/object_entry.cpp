/*
 * Reads and writes one object entry of a metadata block, in the fixed order path, index,
 * properties. Reading and writing have to keep the same order, since nothing in the entry marks
 * where a field begins.
 */
#include "source/format/object_entry.h"

namespace vuxo {
namespace {

void ReadIdxField(ByteReader& reader, ObjEntry& entry) {
  // Only peeked at, because a word that is neither marker already belongs to the record, which
  // InitFromBuf reads from its start.
  const uint32_t word = reader.Peek<uint32_t>();
  if (word == kIdxNoRawData || word == kIdxSameAsLast) {
    reader.Take(sizeof word);
    entry.repeatsLastIdx = word == kIdxSameAsLast;
  } else {
    entry.idx = vuxIdx::InitFromBuf(reader);
  }
}

}  // namespace

ObjEntry ReadObjEntry(ByteReader& reader) {
  ObjEntry entry;
  const std::string_view path = vuxReadStringFromBuf(reader);
  // Without a zero byte, find gives npos and the whole path is kept.
  entry.path = path.substr(0, path.find('\0'));
  ReadIdxField(reader, entry);
  // The count reserves nothing: a false one runs into the end of the block.
  for (uint32_t left = reader.Read<uint32_t>(); left > 0; --left) {
    entry.props.Append(vuxCreatePropFromBuf(reader));
  }
  return entry;
}

void WriteObjEntry(ByteWriter& flat, std::string_view path, const vuxIdx* idx,
                   const vuxIdx* previous, const vuxPropList& props) {
  flat.WriteText(path);
  if (idx == nullptr) {
    flat.Write(kIdxNoRawData);
  } else {
    idx->updateFlatBuffer(flat, previous);
  }
  flat.Write(props.size());
  for (const PropPtr& prop : props) prop->updateFlatBuffer(flat);
}

}  // namespace vuxo
