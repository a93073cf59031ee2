/*
 * Compares what the library reads with what a model says it should read. ExpectReads checks the
 * written contents object by object and then with a multi-channel read, ExpectBufferHolds checks
 * changes that are still staged, and ExpectFreshOpensRead repeats the first on a copy of the file,
 * with and without its index. Positions and lengths are drawn from `random`, so repeated calls
 * reach different windows. Values are compared as raw bytes, one string for each.
 */
#include "tests/model/comparison.h"

namespace vuxo::test {
namespace {

using Values = std::vector<std::string>;

// `size` must not be 0 unless `bytes` is empty, or the loop would not end. A remainder becomes a
// shorter last value and so shows up as a difference.
Values Split(const std::string& bytes, size_t size) {
  Values values;
  for (size_t at = 0; at < bytes.size(); at += size) values.push_back(bytes.substr(at, size));
  return values;
}

Values Window(const Values& values, size_t first, size_t count) {
  // Clamped first, so that the subtraction below cannot wrap: of 5 values, a window from 7 is
  // empty, and 3 from position 4 give one.
  first = std::min(first, values.size());
  const auto begin = values.begin() + static_cast<ptrdiff_t>(first);
  return {begin, begin + static_cast<ptrdiff_t>(std::min(count, values.size() - first))};
}

Values ReadValues(uint32_t handle, uint32_t id, uint32_t first, uint32_t count) {
  const vuxDataType type = ValueFrom(VuxObjRawGetType, handle, id);
  if (type == vuxTypeString) return ReadStrings(handle, id, first, count);
  return Split(ReadBytes(handle, id, first, count), SizeOf(type));
}

// Staged values, which with `fromFile` come after those in the file.
Values ReadWithStaged(uint32_t handle, uint32_t id, uint32_t first, uint32_t count, bool fromFile) {
  const vuxDataType type = ValueFrom(VuxObjRawGetType, handle, id);
  if (type == vuxTypeString) {
    char** texts = nullptr;
    VuxObjRawGetStringU(&texts, nullptr, first, &count, handle, id, fromFile);
    return TakeTexts(texts, nullptr, count);
  }
  std::string bytes(count * SizeOf(type), '\0');
  VuxObjRawGetIM(bytes.data(), first, &count, handle, id, fromFile, true);
  // `count` goes in as the room available and comes back as the number delivered, so the unused
  // end is cut off.
  return Split(bytes.substr(0, count * SizeOf(type)), SizeOf(type));
}

std::map<std::string, Property> ReadProps(uint32_t handle, uint32_t id) {
  const vuxObjKind kind = ValueFrom(VuxObjGetType, handle, id);
  const bool hasImplicitName = ValueFrom(VuxFileVersionGetById, handle) == vuxVersion4713 &&
                               (kind == vuxObjKindGroup || kind == vuxObjKindChannel);
  std::map<std::string, Property> props;
  // The flag counts as 1 and skips the first property, the name that groups and channels have by
  // themselves in this version and that the model does not list.
  for (uint32_t i = hasImplicitName; i < ValueFrom(VuxObjGetPropCnt, handle, id); ++i) {
    const auto [name, type] = PropInfo(handle, id, i);
    std::string value(SizeOf(type), '\0');
    if (type == vuxTypeString) {
      value = TextFrom(VuxPropGetU, handle, id, i);
    } else {
      VuxPropGetU(value.data(), handle, id, i);
    }
    props[name] = {type, value};
  }
  return props;
}

void ExpectCopyReads(uint32_t handle, uint32_t id, const Model::Copy& copy, Random& random) {
  const Contents& staged = copy.staged;
  const Contents& inFile = copy.object->contents;
  if (!staged.props.empty()) {
    // Other properties may be there as well, so only the staged ones are compared. A staged one
    // that is absent is created empty by the lookup and fails the comparison.
    auto props = ReadProps(handle, id);
    for (const auto& [name, prop] : staged.props) EXPECT_EQ(props[name], prop) << name;
  }
  if (!staged.values.empty()) {
    const auto count = static_cast<uint32_t>(staged.values.size());
    // Asks for one more value than is staged, so that a surplus value would show.
    EXPECT_EQ(ReadWithStaged(handle, id, 0, count + 1, false), staged.values);
  }

  const vuxDataType type = ValueFrom(VuxObjRawGetType, handle, id);
  // A staged type counts before that of the file; without one, the file's type has to be reported.
  ASSERT_EQ(type, staged.type != vuxTypeVoid ? staged.type : inFile.type);
  if (inFile.type != vuxTypeVoid && inFile.type != type) return;  // another handle was first
  // The file's values come first and the staged ones after them, and the random window may span
  // the border between the two.
  Values all = inFile.values;
  all.insert(all.end(), staged.values.begin(), staged.values.end());
  EXPECT_EQ(ValueFrom(VuxObjRawGetCntAll, handle, id), all.size());
  if (all.empty()) return;
  const uint32_t first = random.Below(all.size());
  EXPECT_EQ(ReadWithStaged(handle, id, first, 20, true), Window(all, first, 20));
}

void ExpectObjectReads(uint32_t handle, uint32_t id, const Contents& expected, Random& random) {
  EXPECT_EQ(ReadProps(handle, id), expected.props);
  ASSERT_EQ(ValueFrom(VuxObjRawGetType, handle, id), expected.type);
  ASSERT_EQ(ReadValues(handle, id, 0, UINT32_MAX), expected.values);
  // The + 2 lets the window start at or behind the end, where nothing may be delivered.
  const uint32_t first = random.Below(expected.values.size() + 2);
  const uint32_t count = random.Below(12);
  EXPECT_EQ(ReadValues(handle, id, first, count), Window(expected.values, first, count));
}

void ExpectMultiChannelRead(TestFile& file, const FileContents& expected, Random& random) {
  for (const auto& [path, contents] : expected) {
    if (contents.type == vuxTypeVoid || contents.type == vuxTypeString) continue;
    VuxFileBufFilterAddU(path.c_str(), vuxFilterExactPath, file.handle());
  }
  // Keeps the filter from being empty when no channel qualifies, as an empty one would let every
  // object in.
  VuxFileBufFilterAddU("no object", vuxFilterExactPath, file.handle());
  file.Load();
  // The filter matters only while loading, and it would otherwise narrow the next load too.
  VuxFileBufFilterClear(file.handle());

  // Zero is offered as a choice of its own, so that reads from the very start come up often.
  const uint32_t first = random.Pick({0U, random.Below(20)});
  const uint32_t count = random.Below(60);
  const std::vector<std::string> paths = file.ActivePaths();
  std::vector<std::vector<char>> buffers;  // exactly as large as they need to be
  std::vector<void*> pointers;
  for (const std::string& path : paths) {
    const Contents& contents = expected.at(path);
    buffers.emplace_back(Window(contents.values, first, count).size() * SizeOf(contents.type));
    // The pointers stay good while `buffers` grows, because moving an inner vector keeps its
    // memory.
    pointers.push_back(buffers.back().data());
  }
  pointers.push_back(nullptr);  // never a null array
  VuxFileBufReadMulti(pointers.data(), first, count, file.handle());
  for (size_t i = 0; i < paths.size(); ++i) {
    const Contents& contents = expected.at(paths[i]);
    EXPECT_EQ(Split({buffers[i].begin(), buffers[i].end()}, SizeOf(contents.type)),
              Window(contents.values, first, count))
        << paths[i] << " in a multi-channel read";
  }
}

}  // namespace

void ExpectReads(TestFile& file, const FileContents& expected, Random& random) {
  file.Load();
  size_t writtenCnt = 0;
  for (const std::string& path : file.ActivePaths()) {
    uint32_t idInFile = vuxNoId;
    VuxFileGetObjIdFromPathU(path.c_str(), file.handle(), &idInFile);
    if (idInFile == vuxNoId) continue;  // another handle has only just created it
    SCOPED_TRACE(path);
    ASSERT_EQ(expected.count(path), 1U);
    int32_t id = -1;
    // The id in the buffer is looked up separately, as it need not be the one the object has in
    // the file.
    VuxFileBufGetObjIdFromPathU(path.c_str(), file.handle(), &id);
    ExpectObjectReads(file.handle(), static_cast<uint32_t>(id), expected.at(path), random);
    ++writtenCnt;
  }
  // Every path found was also expected, so equal numbers mean that no object is missing.
  ASSERT_EQ(writtenCnt, expected.size());
  // The multi-channel read needs a buffer with nothing but the filtered channels in it.
  VuxFileBufClear(file.handle());
  ExpectMultiChannelRead(file, expected, random);
  VuxFileBufClear(file.handle());
}

void ExpectBufferHolds(uint32_t handle, const Model::Buffer& expected, Random& random) {
  VuxSetAPIFlags(0);  // allows reads while changes are pending
  for (const Model::Copy& copy : expected) {
    int32_t id = -1;
    VuxFileBufGetObjIdFromPathU(copy.name.path().c_str(), handle, &id);
    SCOPED_TRACE(copy.name.path() + " in the buffer");
    // An ASSERT would leave the function at once and the flag below would not be set again for the
    // tests that follow.
    EXPECT_NE(id, -1);
    if (id != -1) ExpectCopyReads(handle, static_cast<uint32_t>(id), copy, random);
  }
  VuxSetAPIFlags(vuxAPIFlagRefusePendingReads);
}

void ExpectFreshOpensRead(const std::string& path, const FileContents& expected, Random& random) {
  // A file without bytes holds no objects and is not opened, so the model has to be empty as well.
  if (ReadWholeFile(path).empty()) {
    EXPECT_TRUE(expected.empty());
    return;
  }
  // Works on a copy, so that opening it and rebuilding its index leave the original files alone.
  const std::string copy = path + ".copy.vuxo";
  const std::string index = ReadWholeFile(path + "_index");
  WriteWholeFile(copy, ReadWholeFile(path));
  // The empty index has to come last: the comparison after the loop then sees an index that the
  // library has rebuilt from the data and not the one that was copied.
  for (const std::string& givenIndex : {index, std::string()}) {
    SCOPED_TRACE(givenIndex.empty() ? "a fresh open without index" : "a fresh open with index");
    WriteWholeFile(copy + "_index", givenIndex);
    uint32_t handle = vuxNoId;
    uint32_t status = 0;
    VuxFileOpenExFileInfoU(copy.c_str(), vuxOpenModeRead, 0, 0, &handle, &status, 0, 1, 0);
    TestFile file(handle);
    EXPECT_EQ(status & vuxOpenStatusIndexStale, 0U);
    ExpectReads(file, expected, random);
  }
  EXPECT_EQ(ReadWholeFile(copy + "_index"), index) << "the rebuilt index file";
}

}  // namespace vuxo::test
