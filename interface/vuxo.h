/* VUXO writes and reads measurement data files. This header is all that an application includes. */
#ifndef VUXO_H
#define VUXO_H

#include <stdbool.h>
#include <stdint.h>

#define VUXO_API __attribute__((visibility("default")))

/* The type of a list of constants, where the language can name one. */
#ifdef __cplusplus
#define VUXO_INT32 : int32_t
#define VUXO_UINT32 : uint32_t
#else
#define VUXO_INT32
#define VUXO_UINT32
#endif

/* ---- Error codes ---------------------------------------------------------------------------- */

enum VUXO_INT32 {
  vuxOk = 0,
  vuxErrBadArgument = 1,
  vuxErrOutOfMemory = 2,
  vuxErrEndOfData = 4,     /* a position beyond the end, or nothing read */
  vuxErrAlreadyOpen = 5,   /* the file is open */
  vuxErrFileOperation = 6, /* creating, removing, renaming or measuring a file failed */
  vuxErrFileNotFound = 7,
  vuxErrAccessDenied = 8,
  vuxErrDumpTargetExists = 10,
  vuxErrTooManyOpenFiles = 11,
  vuxErrNotSupported = 53,
  vuxErrBadPath = 118,
  vuxErrInternal = -2500,  /* also any failure that is not a vuxException */
  vuxErrBadHandle = -2501, /* never issued, or closed */
  vuxErrDamaged = -2503,   /* a lead-in or metadata is damaged or cut short */
  vuxErrClose = -2504,
  vuxErrWrite = -2505,
  vuxErrRead = -2506,
  vuxErrBadObject = -2507,   /* a bad object id or object path */
  vuxErrBadProperty = -2508, /* a bad property id */
  vuxErrVersionTooOld = -2509,
  vuxErrVersionTooNew = -2510,
  vuxErrTooLarge = -2511, /* a size or position does not fit 32 bits */
  vuxErrNotStringChannel = -2514,
  vuxErrTypeMismatch = -2515, /* the channel holds values of another type */
  vuxErrOSRefused = -2519,
  vuxErrNoGroupIterator = -2521,
  vuxErrReadOnly = -2522,
  vuxErrXmlFile = -2524,    /* the file begins "<?xm" */
  vuxErrPathExists = -2529, /* the object path is taken */
  vuxErrTransactionPending = -2530,
  vuxErrObjectNotFound = -2532,
  vuxErrStringsNotAllowed = -2534,
  vuxErrScalerNotBuilt = -2535,
  vuxErrBadScaleProperty = -2536, /* also a property read as a number that is none */
  vuxErrNotStringProperty = -2537,
  vuxErrAlreadyScaled = -2538,
  vuxErrAdvConflict = -2539,  /* the call does not suit the advanced mode of file or handle */
  vuxErrMixedRawData = -2540, /* Pelko and plain channels in one read */
  vuxErrUnknownScaleType = -2541,
  vuxErrPelkoNotRewritable = -2542,
  vuxErrAdvNeedsBigEndian = -2543, /* advanced storage needs a big-endian file of version 4713 */
  vuxErrAdvWriteRefused = -2548,
  vuxErrLayout = -2587, /* needs version 4713, or a consistent raw-data layout */
  vuxErrStorageKindDiffers = -68000,
  vuxErrFileClaimed = -68005, /* another handle has a rename that is not flushed yet */
  vuxErrUnknownType = -68007,
  vuxErrTruncateShared = -68010, /* a truncating close while other handles are open */
  vuxErrHasSubObjects = -68013,
  vuxErrDimensionMismatch = -68014,
  vuxErrDimensionTooLarge = -68015,
  vuxErrRewriteSubObjects = -68017,
  vuxErrLastSegmentIncomplete = -68018, /* defragment the file before appending to it */
  vuxErrNotInMemory = -68019,
  vuxErrBlockSizeFixed = -68021,
  vuxErrImageReadOut = -68022,
  vuxErrBadBlockSize = -68023,
  vuxErrTypeNotStorable = -68024,
  vuxErrDumpIndexRemains = -68025, /* the index file beside a dump cannot be removed */
};

#ifdef __cplusplus
/* What the plain functions raise. It is deliberately not a std::exception. */
class VUXO_API vuxException {
 public:
  explicit vuxException(int32_t errorCode) noexcept : code(errorCode) {}
  vuxException(const vuxException&) = default;
  vuxException& operator=(const vuxException&) = default;
  virtual ~vuxException();

  int32_t code;
};
#endif

/* ---- Data types ----------------------------------------------------------------------------- */

typedef uint32_t vuxDataType;

enum VUXO_UINT32 {
  vuxTypeVoid = 0,
  vuxTypeI8 = 1,
  vuxTypeI16 = 2,
  vuxTypeI32 = 3,
  vuxTypeI64 = 4,
  vuxTypeU8 = 5,
  vuxTypeU16 = 6,
  vuxTypeU32 = 7,
  vuxTypeU64 = 8,
  vuxTypeFloat = 9,
  vuxTypeDouble = 10,
  vuxTypeExtended = 11,    /* 10 bytes; recognised in files, never stored */
  vuxTypeFloatAlt = 25,    /* raw data only; scaled like vuxTypeFloat */
  vuxTypeDoubleAlt = 26,   /* raw data only; scaled like vuxTypeDouble */
  vuxTypeExtendedAlt = 27, /* 10 bytes; recognised in files, never stored */
  vuxTypeString = 32,
  vuxTypeBool = 33,
  vuxTypeTime = 68,
  vuxTypeOpaque64 = 79, /* raw data only; 8 bytes */
  vuxTypeComplex64 = 0x8000C,
  vuxTypeComplex128 = 0x10000D,
};
/* Raw data in the layout of the Pelko acquisition driver. Only its scales can interpret it. */
#define vuxTypePelkoRaw UINT32_C(0xFFFFFFFF)

/* A time stamp: one 128-bit integer in processor order that counts 2^-64 seconds. */
typedef struct vuxTime {
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  int64_t seconds;
  uint64_t fraction;
#else
  uint64_t fraction;
  int64_t seconds;
#endif
} vuxTime;

typedef struct cmplx64 {
  float re, im;
} cmplx64;

typedef struct cmplx128 {
  double re, im;
} cmplx128;

/* ---- Modes and flags ------------------------------------------------------------------------ */

/* No handle, no object and no property. */
#define vuxNoId UINT32_C(0xFFFFFFFF)

/* Format versions. The newer one extends its last segment while the layout stays the same. */
enum VUXO_UINT32 {
  vuxVersion4712 = 4712,
  vuxVersion4713 = 4713,
};

typedef uint32_t vuxObjKind;
enum VUXO_UINT32 {
  vuxObjKindFile = 0,
  vuxObjKindGroup = 1,
  vuxObjKindChannel = 2,
};
#define vuxObjKindUnset UINT32_C(0xFFFFFFFF)

enum VUXO_UINT32 {
  vuxOpenModeReadWrite = 0,    /* an existing file */
  vuxOpenModeOpenOrCreate = 1, /* an existing file, or a new one */
  vuxOpenModeReplace = 2,      /* a new file, in place of an existing one */
  vuxOpenModeCreateNew = 3,    /* a new file; an existing one is an error */
  vuxOpenModeRead = 4,
};

enum VUXO_UINT32 {
  vuxOpenFlagNotOpen = 0x40,         /* refuse a file that is open already */
  vuxOpenFlagBigEndian = 0x80,       /* a new file is big-endian (version 4713 only) */
  vuxOpenFlagAdv = 0x200,            /* this handle alone changes the file, by advanced I/O */
  vuxOpenFlagAdvHandle = 0x400,      /* advanced storage, which has no index file */
  vuxOpenFlagIndexIfExists = 0x1000, /* use an index file only when there is one */
  vuxOpenFlagInMemory = 0x2000,
  vuxOpenFlagPartial = 0x4000,  /* a window of a disk file */
  vuxOpenFlagKeepPath = 0x8000, /* do not give a new file the extension ".vuxo" */
};

/* The status word of an open. */
enum VUXO_UINT32 {
  vuxOpenStatusFragmented = 0x1,
  vuxOpenStatusIndexStale = 0x2, /* the index file does not match the data file and is not used */
};

/* A mode is never refused: one above 3 acts as vuxFlushForce, and does not wait for the device; one
 * below 0, taken as a signed number, acts as vuxFlushPending. */
enum VUXO_UINT32 {
  vuxFlushPending = 0, /* hand what is staged to the operating system */
  vuxFlushForce = 1,   /* channels below their minimum buffer size too */
  vuxFlushFinish = 2,  /* then complete the last segment and wait for the device */
  vuxFlushCommit = 3,  /* the same as vuxFlushFinish */
};

enum VUXO_UINT32 {
  vuxReadChannelsOnly = 0x8, /* only channels become active */
  vuxReadOneObject = 0x10,   /* stop after one more object */
};

/* The status word of a buffer read. */
enum VUXO_UINT32 {
  vuxReadStatusLastGroup = 0x1,
};

enum VUXO_UINT32 {
  vuxFilterExactPath = 0,
  vuxFilterPathPrefix = 1,
  vuxFilterGroupName = 2, /* the group and its channels */
  vuxFilterChannelName = 3,
  vuxFilterChannelsOfGroup = 4,
  vuxFilterAllGroups = 5,
  vuxFilterPathWithProps = 6, /* made by VuxFileBufPropFilterAddU only */
};

enum VUXO_UINT32 {
  vuxIteratorNone = 0,
  vuxIteratorByGroup = 1,
};

enum VUXO_UINT32 {
  vuxFileLockIOAlias = 0, /* the same lock as vuxFileLockIO */
  /* Holds up every flush, buffer read and value read, but not advanced I/O, nor the copy of a file
   * in memory that VuxFileInMemReadBytes makes. */
  vuxFileLockIO = 1,
  vuxFileLockUserA = 3, /* for the application's own use */
  vuxFileLockUserB = 4,
};

/* Where the offset of VuxAdvSetNextFilePos counts from. */
enum VUXO_UINT32 {
  vuxSeekFromStart = 0,
  vuxSeekFromCurrent = 1,
  vuxSeekFromEnd = 2,
};

/* The flags of VuxSetAPIFlags. Only the first is set at the start. */
enum VUXO_UINT32 {
  vuxAPIFlagRefusePendingReads = 0x1,  /* a handle with unflushed changes cannot read */
  vuxAPIFlagRefuseReadOnlyFlush = 0x2, /* a flush through a read-only handle fails */
  vuxAPIFlagIterateWithParents = 0x4,  /* a group iterator also brings its group and the root */
};

/* The input source of a scale that takes the channel's raw values. */
#define vuxScaleInputRaw UINT32_C(0xFFFFFFFF)

/* ---- How the functions are declared --------------------------------------------------------- */

/* Every function has a twin, whose name ends in _NT. The plain function raises vuxException (or,
 * rarely, an exception of the standard library) and is for C++ only. The twin takes the same
 * arguments and returns vuxOk or the error code. So VUXO_FUNCTION(VuxFileClose, uint32_t handle)
 * declares
 *
 *   void VuxFileClose(uint32_t handle);
 *   int32_t VuxFileClose_NT(uint32_t handle);
 *
 * A VUXO_QUESTION returns its answer, and its twin returns vuxYes (0), vuxNo (-1) or the error
 * code. So in C, `if (VuxFileBufIsTransactionPending_NT(handle))` holds when nothing is pending:
 * compare the result with vuxYes.
 *
 * VUXO_TEXT_FUNCTIONS are two functions that differ in their text alone: it is UTF-8 for the one
 * that ends in U, and in the local code page for the one that ends in A.
 *
 * What holds for all of them is not repeated below:
 * - Any thread may call. Calls on one file run one at a time, calls on different files together.
 *   A flush or a clear by any thread ends the object ids of the handle for all of them.
 * - A handle that is not open gives vuxErrBadHandle, and an unknown object id vuxErrBadObject.
 * - A null pointer that is needed gives vuxErrBadArgument or, for a file's path, vuxErrBadPath.
 * - "New" text and arrays belong to the caller, who releases each with VuxMemFree. A call that
 *   fails hands out none.
 * - A "change" is staged in the handle's buffer until VuxFileBufFlush. It is refused with
 *   vuxErrReadOnly, vuxErrAdvConflict, vuxErrLastSegmentIncomplete or vuxErrImageReadOut. One that
 *   fails stages nothing, and leaves the buffer's transaction as it was.
 * - A "read" gives vuxErrTransactionPending while the handle has changes that are not flushed.
 * - After a failure that came from the system, errno holds the system's reason. After any other
 *   failure it tells nothing: it may hold an older value, or one that a system call left there. */

enum VUXO_INT32 {
  vuxYes = 0,
  vuxNo = -1, /* not an error code */
};

#ifdef __cplusplus
#define VUXO_QUESTION(answer, name, ...)        \
  extern "C" VUXO_API answer name(__VA_ARGS__); \
  extern "C" VUXO_API int32_t name##_NT(__VA_ARGS__)
#else
#define VUXO_QUESTION(answer, name, ...) VUXO_API int32_t name##_NT(__VA_ARGS__)
#endif
#define VUXO_FUNCTION(name, ...) VUXO_QUESTION(void, name, __VA_ARGS__)
#define VUXO_TEXT_FUNCTIONS(nameU, nameA, ...) \
  VUXO_FUNCTION(nameU, __VA_ARGS__);           \
  VUXO_FUNCTION(nameA, __VA_ARGS__)

/* ---- The library ---------------------------------------------------------------------------- */

/* Stores a number that has no effect. 1 gives vuxErrOSRefused. */
VUXO_FUNCTION(VuxSetOS, int32_t os);

/* Replaces the vuxAPIFlag bits, for all handles. */
VUXO_FUNCTION(VuxSetAPIFlags, uint32_t flags);

/* The number of open handles. */
VUXO_FUNCTION(VuxOpenFilesGetCnt, uint32_t* count);

/* A new block of `size` bytes, or vuxErrOutOfMemory. */
VUXO_FUNCTION(VuxMemAlloc, void** block, uint32_t size);

/* Releases what the library has handed out and sets the pointer to null. Never fails. */
VUXO_FUNCTION(VuxMemFree, void** block);

/* The data type of which `type` is the code, or its low 16 bits. It is written only when found. */
VUXO_FUNCTION(VuxConvertToFullType, uint32_t type, vuxDataType* fullType, bool* found);

/* The bytes in one value of such a type. A type that cannot be stored is not found. */
VUXO_FUNCTION(VuxGetLengthOfType, uint32_t type, uint32_t* length, bool* found);

/* The library's version, as new text. */
VUXO_FUNCTION(VuxGetDllVersion, char** version);

/* The library's own "key=value" strings, followed by a null pointer. It has no twin. */
#ifdef __cplusplus
extern "C" VUXO_API const char** nQYVersion_VUXO_getVersionStringArray(void);
#else
VUXO_API const char** nQYVersion_VUXO_getVersionStringArray(void);
#endif

/* ---- Opening and closing -------------------------------------------------------------------- */

/* Opens a file in a vuxOpenMode with vuxOpenFlag bits. A new file gets `version` and the extension
 * ".vuxo", which is also tried when the path names no file. Handles whose paths differ at most in
 * letter case share one open file, as it was when the first of them opened it: what another process
 * flushes later is seen only once all are closed and the file is opened again. Under any other
 * spelling, or at the index path of an open file, the open is refused (vuxErrAlreadyOpen), and so
 * it is while another call works there under another spelling. Only a regular file is opened, and
 * whatever else lies at the index path, a folder, a pipe or a link that leads where the system
 * cannot look, is left alone: the file goes without an index. A refused open leaves the folder as
 * it found it. vuxErrFileNotFound, vuxErrAccessDenied, vuxErrAlreadyOpen, vuxErrFileOperation (the
 * file exists, is no regular file, is the index file of a data file, or its index path leads to it
 * or to another data file), vuxErrDamaged (also for an index file, and for a file that ends inside
 * a lead-in), vuxErrTooLarge (one that ends inside metadata), vuxErrVersionTooOld,
 * vuxErrVersionTooNew, vuxErrLayout, vuxErrAdvNeedsBigEndian, vuxErrAdvConflict,
 * vuxErrStorageKindDiffers. A file that another process is writing may give either for a segment
 * half written, and a later try succeeds. */
VUXO_TEXT_FUNCTIONS(VuxFileOpenExU, VuxFileOpenExA, const char* path, uint32_t mode, uint32_t flags,
                    uint32_t version, uint32_t* handle);

/* The same, with version 4712 for a new file. */
VUXO_TEXT_FUNCTIONS(VuxFileOpenU, VuxFileOpenA, const char* path, uint32_t mode, uint32_t flags,
                    uint32_t* handle);

/* VuxFileOpenExU, which also gives the vuxOpenStatus bits. The limits are those of
 * VuxIsDefragmentNeededU. A file that is open already is never reported as fragmented. */
VUXO_TEXT_FUNCTIONS(VuxFileOpenExFileInfoU, VuxFileOpenExFileInfoA, const char* path, uint32_t mode,
                    uint32_t flags, uint32_t version, uint32_t* handle, uint32_t* fileInfo,
                    uint64_t minDataSize, double maxIndexRatio, uint64_t maxSegments);

/* Discards what the handle has not flushed and releases its locks. The last handle of a file
 * completes and closes it. The handle is gone even after vuxErrWrite or vuxErrClose. */
VUXO_FUNCTION(VuxFileClose, uint32_t handle);

/* Waits for one of the file's vuxFileLock kinds, or releases it. A lock belongs to the handle and
 * is not recursive. While holding vuxFileLockIO, make no call on the file but to release it or to
 * close that handle: a flush or a read that waits for it holds up all other calls.
 * vuxErrBadArgument for another kind or one that is not held; vuxErrBadHandle when the handle is
 * closed during the wait. */
VUXO_FUNCTION(VuxFileLock, uint32_t handle, uint32_t kind, bool lock);

/* ---- Object paths --------------------------------------------------------------------------- */

/* The path of the file is "/", that of a group /'group' and that of a channel /'group'/'channel'.
 * A quote in a name is doubled. Paths are compared as text, and one without the quotes is not
 * refused but names something else: /Oven/Temperature is a group named "ven/Temperature", found
 * under the path as written, which the group iterator never brings. Values appended to a group or
 * to "/" are stored and read back, but a read that makes channels alone active never shows them.
 * These functions convert no text. */

/* The path of a group and a channel, as new text. A null or empty name is left out; a channel
 * without a group gives vuxErrBadArgument. */
VUXO_TEXT_FUNCTIONS(VuxCreateObjPathU, VuxCreateObjPathA, char** path, const char* group,
                    const char* channel);

/* The same from at most so many bytes of each name, into the caller's memory, which must hold
 * twice the bytes of both names and 7 more. */
VUXO_FUNCTION(VuxCreateObjPathEx, char* path, const char* group, uint32_t groupMax,
              const char* channel, uint32_t channelMax);

/* A name from a path as new text, empty if there is none. vuxErrBadObject for a malformed path. */
VUXO_TEXT_FUNCTIONS(VuxGroupNameFromObjPathU, VuxGroupNameFromObjPathA, char** name,
                    const char* objPath);
VUXO_TEXT_FUNCTIONS(VuxChannelNameFromObjPathU, VuxChannelNameFromObjPathA, char** name,
                    const char* objPath);

/* ---- Objects -------------------------------------------------------------------------------- */

/* An object id belongs to one handle's buffer. A flush or a clear of that buffer, by any thread,
 * releases all its objects and ends their ids, and the next objects get the same numbers: an old id
 * gives vuxErrBadObject only until then, and afterwards names the new object. So ask for ids again
 * after each. Threads that share a handle share its ids: give each thread a handle of its own, or
 * hold a lock of one's own from looking up an id until the flush or clear after its last use. */

/* A change: puts an object into the buffer, whether or not the file has it. vuxErrPathExists when
 * the buffer has it, vuxErrBadObject for a malformed path, vuxErrHasSubObjects. */
VUXO_TEXT_FUNCTIONS(VuxObjCreateU, VuxObjCreateA, const char* objPath, uint32_t handle,
                    uint32_t* objId);

/* The same, but an object that the buffer has is found. vuxErrFileClaimed. */
VUXO_TEXT_FUNCTIONS(VuxObjCreateOrGetU, VuxObjCreateOrGetA, const char* objPath, uint32_t handle,
                    uint32_t* objId);

/* The same two, where a new object has `kind` and not the kind that its path says. */
VUXO_TEXT_FUNCTIONS(VuxObjCreateExU, VuxObjCreateExA, const char* objPath, vuxObjKind kind,
                    uint32_t handle, uint32_t* objId);
VUXO_TEXT_FUNCTIONS(VuxObjCreateOrGetExU, VuxObjCreateOrGetExA, const char* objPath,
                    vuxObjKind kind, uint32_t handle, uint32_t* objId);

/* Whether the object is the file, a group or a channel. */
VUXO_FUNCTION(VuxObjGetType, vuxObjKind* kind, uint32_t handle, uint32_t objId);

/* Whether the object has a rename that is not flushed. */
VUXO_QUESTION(bool, VuxObjHasPathUpdate, uint32_t handle, uint32_t objId);

/* ---- Properties ----------------------------------------------------------------------------- */

/* Property ids count from 0 in the order of their first setting. In version 4713, property 0 of a
 * group or channel is its "name". An unknown id gives vuxErrBadProperty. */

/* A change: sets a property from `value`, which for a string is the text itself (null is empty).
 * vuxErrBadProperty without a name, vuxErrUnknownType, vuxErrTypeNotStorable.
 *
 * "QY_Scaling_Status" set to "scaled" marks the object's values as scaled already: reads deliver
 * them as stored, in their own type, and no scale can be added. "unscaled" undoes that.
 *
 * The strings "QY_UpdateGroupName", "QY_UpdateChannelName" and, in version 4713, "name" rename a
 * group or a channel; the first moves a channel to another group. vuxErrPathExists,
 * vuxErrNotStringProperty, or vuxErrTransactionPending while another handle has changes. */
VUXO_TEXT_FUNCTIONS(VuxPropSetU, VuxPropSetA, const char* name, vuxDataType type, const void* value,
                    uint32_t handle, uint32_t objId);

/* Copies the value to `value`. For a string that is a char**, which receives new text.
 * "QY_Scaling_Status" reads "scaled" on every object, whatever was stored or set: it describes the
 * values as a read delivers them, which need no more scaling, and not whether scales apply. */
VUXO_TEXT_FUNCTIONS(VuxPropGetU, VuxPropGetA, void* value, uint32_t handle, uint32_t objId,
                    uint32_t propId);

/* The id of a property, or vuxNoId. */
VUXO_TEXT_FUNCTIONS(VuxPropGetIdByNameU, VuxPropGetIdByNameA, const char* name, uint32_t* propId,
                    uint32_t handle, uint32_t objId);

/* The name of a property, as new text, and its type. */
VUXO_TEXT_FUNCTIONS(VuxPropGetInfoU, VuxPropGetInfoA, char** name, vuxDataType* type,
                    uint32_t handle, uint32_t objId, uint32_t propId);

/* The number of property ids. */
VUXO_FUNCTION(VuxObjGetPropCnt, uint32_t* count, uint32_t handle, uint32_t objId);

/* ---- Writing values ------------------------------------------------------------------------- */

/* A change: appends a copy of `count` values, in processor order, to a channel. A channel keeps
 * its type for life (vuxErrTypeMismatch). vuxErrUnknownType, vuxErrTypeNotStorable. */
VUXO_FUNCTION(VuxObjRawSet, vuxDataType type, const void* values, uint32_t count, uint32_t handle,
              uint32_t objId);

/* The same for vuxTypeString (else vuxErrNotStringChannel). A string ends at its first zero byte
 * or, with `lengths`, after that many bytes if it has none among them. */
VUXO_TEXT_FUNCTIONS(VuxObjRawSetStringU, VuxObjRawSetStringA, vuxDataType type, uint32_t count,
                    const char* const* values, const uint32_t* lengths, uint32_t handle,
                    uint32_t objId);

/* A change: declares `valueCount` values of a channel whose bytes come through VuxSgmtRawSet or
 * VuxAdvWriteRawData. vuxErrLayout before version 4713, when a segment mixes interleaved and
 * contiguous declarations, and on advanced storage when interleaved channels of one group are
 * declared with different counts; elsewhere such counts are accepted, and the flush fails with
 * vuxErrLayout. vuxErrDimensionTooLarge above 1. */
VUXO_FUNCTION(VuxObjSetIdx, vuxDataType type, uint32_t unused, uint32_t dimension,
              uint64_t valueCount, uint32_t interleaved, uint32_t handle, uint32_t objId);

/* A change: the raw data of the next segment, as interleaved rows of the declared channels in
 * processor order. Without `copy` the block is borrowed, and must last until a flush succeeds or
 * the buffer is cleared. vuxErrLayout before version 4713, vuxErrStringsNotAllowed. */
VUXO_FUNCTION(VuxSgmtRawSet, vuxDataType type, uint32_t byteSize, const void* data, uint32_t handle,
              uint32_t copy);

/* vuxFlushPending holds a channel back while it stages fewer values than this. With a size of 0 a
 * channel takes that of its group, and a group that of the file. */
VUXO_FUNCTION(VuxObjRawMinBufSizeSet, uint32_t size, uint32_t handle, uint32_t objId);
VUXO_FUNCTION(VuxObjRawMinBufSizeGet, uint32_t* size, uint32_t handle, uint32_t objId);

/* ---- Reading values ------------------------------------------------------------------------- */

/* With `fromFile`, these are reads of a channel's values in the file. Without it they look at the
 * staged values alone, where a `first` beyond the end gives vuxErrBadArgument. `count` says how
 * many values are wanted and receives how many there were. */

/* The type in which values are delivered: vuxTypeDouble or, for a digital line, vuxTypeU8 where
 * scales apply, and else the type that the channel stores. Until a channel's values have a type,
 * scaled or not, vuxTypeVoid. vuxErrScalerNotBuilt, vuxErrBadScaleProperty,
 * vuxErrUnknownScaleType. */
VUXO_FUNCTION(VuxObjRawGetType, vuxDataType* type, uint32_t handle, uint32_t objId);

/* Copies values of that type to `values`, in processor order. vuxErrRead, vuxErrDamaged, the codes
 * of VuxObjRawGetType, or vuxErrNotSupported when a scale fails. */
VUXO_FUNCTION(VuxObjRawGet, void* values, uint32_t first, uint32_t* count, uint32_t handle,
              uint32_t objId, uint32_t fromFile);
VUXO_FUNCTION(VuxObjRawGet64, void* values, uint64_t first, uint32_t* count, uint32_t handle,
              uint32_t objId, uint32_t fromFile);

/* The same. With `includeMemory`, the staged values follow those in the file. */
VUXO_FUNCTION(VuxObjRawGetIM, void* values, uint32_t first, uint32_t* count, uint32_t handle,
              uint32_t objId, uint32_t fromFile, uint32_t includeMemory);
VUXO_FUNCTION(VuxObjRawGetIM64, void* values, uint64_t first, uint32_t* count, uint32_t handle,
              uint32_t objId, uint32_t fromFile, uint32_t includeMemory);

/* A new array of as many new strings as were found and, unless `lengths` is null, a new array of
 * their lengths in bytes. Staged strings follow those in the file. vuxErrNotStringChannel. */
VUXO_TEXT_FUNCTIONS(VuxObjRawGetStringU, VuxObjRawGetStringA, char*** values, uint32_t** lengths,
                    uint32_t first, uint32_t* count, uint32_t handle, uint32_t objId,
                    uint32_t fromFile);
VUXO_TEXT_FUNCTIONS(VuxObjRawGetString64U, VuxObjRawGetString64A, char*** values,
                    uint32_t** lengths, uint64_t first, uint32_t* count, uint32_t handle,
                    uint32_t objId, uint32_t fromFile);

/* Lowers `count` to the number of values from `first` on, staged ones included. */
VUXO_FUNCTION(VuxObjRawGetCnt, uint32_t* count, uint64_t first, uint32_t fromFile, uint32_t handle,
              uint32_t objId);
VUXO_FUNCTION(VuxObjRawGetCntIM, uint64_t* count, uint64_t first, uint32_t fromFile,
              uint32_t handle, uint32_t objId, uint32_t unused);

/* A read: the number of values in the file and staged. */
VUXO_FUNCTION(VuxObjRawGetCntAll, uint64_t* count, uint32_t handle, uint32_t objId);

/* Reads: the bytes that the channel's values take in the file. */
VUXO_FUNCTION(VuxObjRawGetSizeAll, uint64_t* size, uint32_t handle, uint32_t objId);
VUXO_FUNCTION(VuxObjRawGetSize, uint64_t* size, uint32_t unused, uint32_t handle, uint32_t objId);

/* The number of the channel's raw-data indexes: staged ones, and those together with the file's. */
VUXO_FUNCTION(VuxObjGetIdxCntIM, uint32_t* count, uint32_t handle, uint32_t objId);
VUXO_FUNCTION(VuxObjGetIdxCnt, uint32_t* count, uint32_t handle, uint32_t objId);

/* ---- The buffer ----------------------------------------------------------------------------- */

/* Writes what is staged in a vuxFlush mode and releases the buffer's objects. When the segment
 * cannot be written (vuxErrWrite, vuxErrTooLarge, vuxErrLayout), file and buffer are as they were
 * and the flush can be repeated. A flush that has changes to write is a change itself, though only
 * vuxAPIFlagRefuseReadOnlyFlush makes it vuxErrReadOnly. So is completing the last segment of an
 * in-memory file, as far as vuxErrImageReadOut goes. */
VUXO_FUNCTION(VuxFileBufFlush, uint32_t mode, uint32_t handle);

/* Discards what is staged and releases the objects. Channels that are held back by their minimum
 * buffer size stay, inactive; so does everything after VuxObjSetIdx on advanced storage. */
VUXO_FUNCTION(VuxFileBufClear, uint32_t handle);

/* A read: brings the file's objects that pass the filter into the buffer, in the file's order, and
 * makes them active as the vuxRead flags say. `status` receives the vuxReadStatus bits.
 * vuxErrFileClaimed, or vuxErrEndOfData after the last group of an iterator. */
VUXO_FUNCTION(VuxFileBufRead, uint32_t readFlags, uint32_t* status, uint32_t handle);

/* The same in the order of the filter's elements, with only the properties that they name. */
VUXO_FUNCTION(VuxFileBufReadEx, uint32_t readFlags, uint32_t* status, uint32_t handle);

/* A read: up to `count` values from `first` on of every active channel, in the order of their ids,
 * each to the next of `buffers`. A channel that has none in that range still takes its pointer.
 * vuxErrMixedRawData, and the codes of VuxObjRawGet. */
VUXO_FUNCTION(VuxFileBufReadMulti, void* const* buffers, uint64_t first, uint32_t count,
              uint32_t handle);

/* Whether another handle of this process has written a segment since this one last did. What other
 * processes write is not seen. */
VUXO_QUESTION(bool, VuxFileBufIsOutdated, uint32_t handle);

/* Whether the buffer has a rename that is not flushed. */
VUXO_QUESTION(bool, VuxFileBufHasPathUpdate, uint32_t handle);

/* Whether the buffer has changes that are not flushed: from the first change until a flush or a
 * clear leaves nothing staged. */
VUXO_QUESTION(bool, VuxFileBufIsTransactionPending, uint32_t handle);

/* A word that the buffer keeps for the application. It starts at 0. */
VUXO_FUNCTION(VuxFileBufErrorGet, int32_t* error, uint32_t handle);
VUXO_FUNCTION(VuxFileBufErrorSet, int32_t error, uint32_t handle);

/* Does a VuxFileBufRead, and tells whether the values of an active object lie in several places. */
VUXO_QUESTION(uint32_t, VuxFileIsFragmented, uint32_t handle);

/* ---- Choosing what a buffer reads ----------------------------------------------------------- */

/* Empties the filter, which then lets every object through. */
VUXO_FUNCTION(VuxFileBufFilterClear, uint32_t handle);

/* Lets through what matches a path or a name by a vuxFilter kind. Another kind adds nothing. */
VUXO_TEXT_FUNCTIONS(VuxFileBufFilterAddU, VuxFileBufFilterAddA, const char* pattern, uint32_t kind,
                    uint32_t handle);

/* Lets one object through. VuxFileBufReadEx brings the named properties, or all without names. */
VUXO_TEXT_FUNCTIONS(VuxFileBufPropFilterAddU, VuxFileBufPropFilterAddA, const char* objPath,
                    const char* const* propNames, int32_t count, uint32_t handle);

/* Sets a vuxIterator kind, unless it is set. By group, each read brings the channels of one more
 * group, from `groupPath` (vuxErrObjectNotFound) or, when that is null, from the first; the group
 * and the root come too with vuxAPIFlagIterateWithParents. Objects that a read made active stay
 * so until VuxFileBufClear. */
VUXO_TEXT_FUNCTIONS(VuxFileBufIteratorSetU, VuxFileBufIteratorSetA, uint32_t kind,
                    const char* groupPath, uint32_t handle);

/* Whether the next read moves on to the next group, or else stays with the same. */
VUXO_FUNCTION(VuxFileBufIteratorGroupSetActiveStatus, uint32_t active, uint32_t handle);

/* The path of the next group, as new text. vuxErrEndOfData, vuxErrNoGroupIterator. */
VUXO_TEXT_FUNCTIONS(VuxFileBufIteratorGroupPathGetU, VuxFileBufIteratorGroupPathGetA,
                    char** groupPath, uint32_t handle);

/* Other names of the two A forms. */
VUXO_FUNCTION(VuxFileBufIteratorSet, uint32_t kind, const char* groupPath, uint32_t handle);
VUXO_FUNCTION(VuxFileBufIteratorGroupPathGet, char** groupPath, uint32_t handle);

/* ---- What a buffer holds -------------------------------------------------------------------- */

/* The active objects: their number, the first id, and the id after `objId`. -1 is none. */
VUXO_FUNCTION(VuxFileBufGetObjCnt, uint32_t* count, uint32_t handle);
VUXO_FUNCTION(VuxFileBufGetFirstObjId, int32_t* first, uint32_t handle);
VUXO_FUNCTION(VuxFileBufGetNextObjId, int32_t* next, uint32_t handle, int32_t objId);

/* The path of an object, as new text. */
VUXO_TEXT_FUNCTIONS(VuxFileBufGetObjPathU, VuxFileBufGetObjPathA, char** objPath, uint32_t handle,
                    uint32_t objId);

/* The id of an object, active or not, or -1, which a malformed path gives too: -1 is no error. */
VUXO_TEXT_FUNCTIONS(VuxFileBufGetObjIdFromPathU, VuxFileBufGetObjIdFromPathA, const char* objPath,
                    uint32_t handle, int32_t* objId);

/* The distinct names among the objects, active or not, as a new array of new strings. The file
 * object adds an empty group name. */
VUXO_TEXT_FUNCTIONS(VuxFileBufListGroupNamesU, VuxFileBufListGroupNamesA, char*** names,
                    uint32_t* count, uint32_t handle);
VUXO_TEXT_FUNCTIONS(VuxFileBufListChannelNamesU, VuxFileBufListChannelNamesA, char*** names,
                    uint32_t* count, uint32_t handle);

/* ---- What an open file holds ---------------------------------------------------------------- */

/* The file's own object ids are the same for all its handles, and not those of any buffer. */

/* The number of objects, with those that are created but not flushed. */
VUXO_FUNCTION(VuxFileGetObjCnt, uint32_t* count, uint32_t handle);

/* The id of an object that has been written to the file, or vuxNoId. */
VUXO_TEXT_FUNCTIONS(VuxFileGetObjIdFromPathU, VuxFileGetObjIdFromPathA, const char* objPath,
                    uint32_t handle, uint32_t* fileObjId);

/* The path of an object, as new text. */
VUXO_TEXT_FUNCTIONS(VuxFileGetObjPathU, VuxFileGetObjPathA, char** objPath, uint32_t handle,
                    uint32_t fileObjId);

/* The id of a property, or vuxNoId. */
VUXO_TEXT_FUNCTIONS(VuxFilePropGetIdByNameU, VuxFilePropGetIdByNameA, const char* name,
                    uint32_t* propId, uint32_t handle, uint32_t fileObjId);

/* Whether the file has objects below a channel, which are not served: under `objPath` or, when
 * that is null, anywhere. Without `skipped`, nothing happens. */
VUXO_TEXT_FUNCTIONS(VuxFileIsSubObjSkippedU, VuxFileIsSubObjSkippedA, const char* objPath,
                    bool* skipped, uint32_t handle);

/* The path under which the file is open, as new text. */
VUXO_TEXT_FUNCTIONS(VuxGetFilePathU, VuxGetFilePathA, char** path, uint32_t handle);

/* The format version. */
VUXO_FUNCTION(VuxFileVersionGetById, uint32_t* version, uint32_t handle);

/* Whether the file was opened with vuxOpenFlagAdvHandle. */
VUXO_FUNCTION(VuxIsFileAdv, bool* isAdv, uint32_t handle);

/* ---- Scales --------------------------------------------------------------------------------- */

/* Each is a change that adds one scale to an object's properties and gives its number. A scale
 * takes its input from an earlier one or from vuxScaleInputRaw, and reads deliver the output of the
 * last. A channel without scales uses those of its group, or of the file. The parameters are
 * checked when the channel is read. vuxErrAlreadyScaled, or vuxErrScalerNotBuilt for a channel
 * whose type cannot be scaled. */

/* slope * x + yIntercept, as one fused multiply-add: 0.01 * 500 - 5 gives 1.04e-16, not 0. */
VUXO_FUNCTION(VuxScaleCreateLinear, uint32_t input, uint32_t handle, uint32_t objId, int32_t* scale,
              double slope, double yIntercept);

/* A polynomial, constant term first. */
VUXO_FUNCTION(VuxScaleCreatePolynomial, const double* coefficients, uint32_t count, uint32_t input,
              uint32_t handle, uint32_t objId, int32_t* scale);

/* Linear interpolation between the rows of a table. */
VUXO_FUNCTION(VuxScaleCreateTable, const double* scaled, uint32_t scaledCount,
              const double* preScaled, uint32_t preScaledCount, uint32_t input, uint32_t handle,
              uint32_t objId, int32_t* scale);

/* 1 / x. A value of 0, or any whose size is below 2^-52, is delivered as it is. */
VUXO_FUNCTION(VuxScaleCreateReciprocal, uint32_t input, uint32_t handle, uint32_t objId,
              int32_t* scale);

/* Between the microvolts and the degrees Celsius of a thermocouple. */
VUXO_FUNCTION(VuxScaleCreateThermocouple, uint32_t type, int32_t direction, uint32_t input,
              uint32_t handle, uint32_t objId, int32_t* scale);

/* The temperature of a resistance thermometer, from its voltage. `configuration` is the number of
 * wires: 2 takes the resistance of two leads off, 3 that of one, and 4 or any other number none. */
VUXO_FUNCTION(VuxScaleCreateRTD, int32_t configuration, uint32_t input, uint32_t handle,
              uint32_t objId, int32_t* scale, double current, double r0, double a, double b,
              double c, double leadResistance);

/* The temperature of a thermistor, from its voltage. */
VUXO_FUNCTION(VuxScaleCreateThermistor, int32_t configuration, uint32_t excitationType,
              uint32_t input, uint32_t handle, uint32_t objId, int32_t* scale, double excitation,
              double r1, double leadResistance, double a, double b, double c,
              double temperatureOffset);

/* The strain of a bridge, from its voltage. */
VUXO_FUNCTION(VuxScaleCreateStrain, uint32_t configuration, uint32_t input, uint32_t handle,
              uint32_t objId, int32_t* scale, double poissonRatio, double gageResistance,
              double leadResistance, double initialVoltage, double gageFactor,
              double gainAdjustment, double excitation);

/* ---- Files by path -------------------------------------------------------------------------- */

/* The format version of a file. vuxErrFileNotFound, vuxErrDamaged, vuxErrXmlFile. */
VUXO_TEXT_FUNCTIONS(VuxFileVersionGetU, VuxFileVersionGetA, const char* path, uint32_t* version);

/* 1 when a file larger than `minFileSize` has more than `maxSegments` segments (0 means 100), or an
 * index file larger than `maxIndexRatio` of it (outside 0 to 1: a half); else 0.
 * vuxErrFileNotFound, vuxErrDamaged, vuxErrRead. */
VUXO_TEXT_FUNCTIONS(VuxIsDefragmentNeededU, VuxIsDefragmentNeededA, const char* path,
                    uint8_t* needed, uint64_t minFileSize, double maxIndexRatio,
                    uint64_t maxSegments);

/* A rewrite copies a file that is not open (vuxErrAlreadyOpen) to `tempPath` as one segment, and
 * puts the copy in its place. While it runs, it holds the file, its index and `tempPath`: an open
 * or another call there under another spelling is refused, and so is the rewrite when one of them
 * comes first. Any file at `tempPath` is lost. The file's own device needs room for
 * the copy even when `tempPath` is on another. When a rewrite fails, the file is as it was or the
 * complete copy is at `tempPath`. vuxErrBadArgument when that is the file or its index file,
 * vuxErrFileOperation before anything is written when what lies at the index path could not give
 * way (a folder, a pipe, a device), vuxErrPelkoNotRewritable, vuxErrRewriteSubObjects, and the
 * codes of opening, reading and writing. */

/* A rewrite that keeps everything. */
VUXO_TEXT_FUNCTIONS(VuxFileDefragmentU, VuxFileDefragmentA, const char* path, const char* tempPath);
VUXO_TEXT_FUNCTIONS(VuxFileDefragmentExU, VuxFileDefragmentExA, const char* path,
                    const char* tempPath, uint64_t reserved1, uint64_t reserved2,
                    uint64_t reserved3, uint64_t reserved4);

/* A rewrite without the first (`fromEnd` 0) or last (1) `count` values of the named channels of a
 * group, or of all its channels without names. A count of UINT32_MAX means all. Channels left empty
 * go, and their group with the last of them, unless `keepObjects`. vuxErrObjectNotFound. */
VUXO_TEXT_FUNCTIONS(VuxFileDataDeleteU, VuxFileDataDeleteA, const char* path, const char* tempPath,
                    const char* groupName, const char* const* channelNames, int32_t channelCount,
                    uint32_t fromEnd, uint64_t count, uint8_t keepObjects, uint64_t reserved1,
                    uint64_t reserved2, uint64_t reserved3, uint64_t reserved4);

/* A rewrite in another format version. For 4713, a "name" property of a group or channel is kept
 * as `nameProperty` (vuxErrPathExists if it has one) or, without that, renames the object. */
VUXO_TEXT_FUNCTIONS(VuxFileFormatConvertU, VuxFileFormatConvertA, const char* path,
                    const char* tempPath, uint32_t version, const char* nameProperty);

/* Whether defragmenting and deleting publish their progress. It starts off. */
VUXO_FUNCTION(VuxFileSetDefragmentProgressSwitch, bool on);

/* The fraction done, for the UTF-8 path of a rewrite; 1 is reported once. While the switch is off,
 * nothing is written. */
VUXO_FUNCTION(VuxFileGetDefragmentProgress, const char* path, double* progress);

/* ---- Files in memory ------------------------------------------------------------------------ */

/* Opens a file that lives in memory until its last handle is closed. It starts as a copy of the
 * disk file whose path is `source`, or of `sourceLength` bytes at `source`, or else empty, and is
 * then big-endian and of version 4713. Until a dump, no file on disk is created, changed or
 * removed, whatever the name. The codes are those of VuxFileOpenExU. */
VUXO_TEXT_FUNCTIONS(VuxFileOpenInMemU, VuxFileOpenInMemA, const char* name, bool fromDiskFile,
                    const char* source, uint64_t sourceLength, uint32_t* handle);

/* Whether the file is in memory. For one that is not, the rest give vuxErrNotInMemory. */
VUXO_FUNCTION(VuxIsFileInMem, uint32_t handle, bool* isInMem);

/* Writes what has been flushed to a disk file, and removes an index file beside that.
 * vuxErrDumpTargetExists without `overwrite`, vuxErrAlreadyOpen (also while another call works on
 * the target or its index), vuxErrFileOperation (also for a
 * target that is no regular file or is the index path of a data file, and for a data file at the
 * target's index path), vuxErrDumpIndexRemains. */
VUXO_TEXT_FUNCTIONS(VuxFileInMemDumpToDiskU, VuxFileInMemDumpToDiskA, uint32_t handle,
                    const char* path, bool overwrite);

/* The bytes by which the file grows: 1 KiB to 1 GiB (vuxErrBadBlockSize), and fixed by the first
 * write (vuxErrBlockSizeFixed). */
VUXO_FUNCTION(VuxFileInMemBlockSizeGet, uint32_t handle, uint64_t* blockSize);
VUXO_FUNCTION(VuxFileInMemBlockSizeSet, uint32_t handle, uint64_t blockSize);

/* Copies up to `count` bytes of the file (UINT64_MAX: all), after which it takes no more changes.
 * `bytesRead` may be null. vuxErrEndOfData for an offset beyond the end. Without `buffer`, an
 * offset of 0 and a count of UINT64_MAX only ask for the size. */
VUXO_FUNCTION(VuxFileInMemReadBytes, uint32_t handle, void* buffer, uint64_t offset, uint64_t count,
              uint64_t* bytesRead);

/* ---- Advanced I/O --------------------------------------------------------------------------- */

/* A handle opened with vuxOpenFlagAdv and vuxOpenFlagAdvHandle declares its channels, flushes a
 * header and then moves raw bytes at a write position and a read position of its own. The bytes are
 * not touched: they are in the file's order, big-endian, on every processor. On advanced storage,
 * staged values only describe the layout and are not written. Without advanced storage, the calls
 * that use a position give vuxErrAdvConflict. */

/* Forgets the layout that VuxObjRawSet has given a channel. */
VUXO_FUNCTION(VuxAdvClearIdx, uint32_t handle, uint32_t objId);

/* Writes a segment header for the buffer's objects at the write position, padded so that raw data
 * is aligned to 4096 bytes. With `clearIdx`, they drop their layout first. A buffer that holds
 * objects makes a change, as VuxFileBufFlush in vuxFlushFinish does. */
VUXO_FUNCTION(VuxAdvFlushBufedMetaData, bool clearIdx, uint32_t handle);

/* Writes at the write position and moves it on. vuxErrTransactionPending before the header is
 * flushed, vuxErrAdvWriteRefused without a layout, vuxErrWrite, and the codes of a change. */
VUXO_FUNCTION(VuxAdvWriteRawData, const void* data, uint32_t size, uint32_t unused,
              uint32_t handle);

/* A read at the read position, which moves on, into the memory that `*buffer` points to.
 * vuxErrEndOfData, vuxErrRead. */
VUXO_FUNCTION(VuxAdvReadRawData, void** buffer, uint32_t size, uint32_t unused, uint32_t handle);

/* Sets a position: `offset` values from a channel's start or end, or `offset` bytes from where the
 * last access ended, by a vuxSeek origin. vuxErrBadArgument, vuxErrEndOfData. */
VUXO_FUNCTION(VuxAdvSetNextFilePos, int64_t offset, uint32_t origin, bool forWrite, uint32_t handle,
              uint32_t objId);

/* The bytes from the read position to the end of the file, at most UINT32_MAX. */
VUXO_FUNCTION(VuxAdvGetReadBufSize, uint32_t* size, uint32_t handle);

/* VuxFileClose, which with `truncate` first cuts the file at the write position. After
 * vuxErrTruncateShared, vuxErrReadOnly or vuxErrAdvConflict the handle is still open. */
VUXO_FUNCTION(VuxAdvFileClose, bool truncate, uint32_t unused, uint32_t handle);

/* ---- Functions without effect --------------------------------------------------------------- */

/* The library has no asynchronous or unbuffered I/O. Arguments without a name are not read. */

/* These do nothing at all. */
VUXO_TEXT_FUNCTIONS(VuxFileBufSetObjPathU, VuxFileBufSetObjPathA, const char*, uint32_t, uint32_t);
VUXO_FUNCTION(VuxDbgDump, uint32_t);
VUXO_FUNCTION(VuxAdvWaitFreeBuffer, uint32_t);
VUXO_FUNCTION(VuxAdvGetAsyncDataMode, uint32_t);
VUXO_FUNCTION(VuxAdvDecreaseConstBufRefNum, uint32_t);
VUXO_FUNCTION(VuxAdvGetConstCopiedBufPtr, uint32_t);

/* These wait for their turn on the file. No data moves and no output is written. */
VUXO_FUNCTION(VuxFileBufDump, uint32_t handle);
VUXO_FUNCTION(VuxAdvGetTotalOverlaps, uint32_t, uint32_t, uint32_t handle);
VUXO_FUNCTION(VuxAdvSetAsyncReadTotalSize, uint32_t, uint32_t, uint32_t handle);
VUXO_FUNCTION(VuxUFTAWriteRawData, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t handle);
VUXO_FUNCTION(VuxUFTAReleaseDataRefIfNotPending, uint32_t, uint32_t, uint32_t, uint32_t,
              uint32_t handle);
VUXO_FUNCTION(VuxUFTAReadRawData, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t handle);
VUXO_FUNCTION(VuxAdvRegisteAutoDelFunc, uint32_t, uint32_t, uint32_t handle);
VUXO_FUNCTION(VuxUFTARegisterReleaseFunc, uint32_t, uint32_t, uint32_t handle);
VUXO_FUNCTION(VuxUFTARegisterUnlockFunc, uint32_t, uint32_t, uint32_t handle);
VUXO_FUNCTION(VuxUFTAGetRawSizeToRead, uint32_t, uint32_t handle);
VUXO_FUNCTION(VuxAdvMTGetRawSizeToRead, uint32_t, uint32_t handle);
VUXO_FUNCTION(VuxAdvFetchCompletedRead, uint32_t, uint32_t handle);
VUXO_FUNCTION(VuxAdvRecordBuf, uint32_t, uint32_t handle);

/* These answer false. */
VUXO_FUNCTION(VuxAdvIsFileAsync, bool* result, uint32_t handle);
VUXO_FUNCTION(VuxAdvIsFileUnbufed, bool* result, uint32_t handle);
VUXO_FUNCTION(VuxAdvIsUFTAAsyncIOConfigured, uint32_t, bool* result, uint32_t handle);

/* Property 0 is accepted; any other gives vuxErrNotSupported. */
VUXO_FUNCTION(VuxFileDiskPropSet, uint32_t property, uint32_t, uint32_t handle);

/* These give vuxErrNotSupported. */
VUXO_FUNCTION(VuxFileDiskPropGet, uint32_t, uint32_t, uint32_t handle);
VUXO_FUNCTION(VuxAdvMTIsAsyncIOConfigured, uint32_t, uint32_t, uint32_t handle);
VUXO_FUNCTION(VuxAdvReserveFileSize, uint32_t, uint32_t, uint32_t, uint32_t handle);
VUXO_FUNCTION(VuxAdvConfigAsyncWrite, uint32_t, uint32_t, uint32_t, uint32_t handle);
VUXO_FUNCTION(VuxUFTAConfigAsyncWrite, uint32_t, uint32_t, uint32_t handle);
VUXO_FUNCTION(VuxAdvMTConfigAsyncWrite, uint32_t, uint32_t, uint32_t handle);
VUXO_FUNCTION(VuxUFTAConfigAsyncRead, uint32_t, uint32_t, uint32_t handle);
VUXO_FUNCTION(VuxAdvMTConfigAsyncRead, uint32_t, uint32_t, uint32_t handle);
VUXO_FUNCTION(VuxAdvConfigAsyncRead, uint32_t, uint32_t, uint32_t, uint32_t handle);
VUXO_FUNCTION(VuxUFTARegisterDataRefContext, uint32_t, uint32_t, uint32_t handle);
VUXO_FUNCTION(VuxAdvMTWriteRawData, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t handle);
VUXO_FUNCTION(VuxAdvMTReadRawData, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t handle);
VUXO_FUNCTION(VuxAdvStartAsyncRead, uint32_t handle);
VUXO_FUNCTION(VuxAdvIsAsyncReadInProcess, uint32_t, uint32_t handle);
VUXO_FUNCTION(VuxAdvGetPendingOpsNum, uint32_t, uint32_t, uint32_t handle);
VUXO_FUNCTION(VuxUFTAGetPendingOpsNum, uint32_t, uint32_t, uint32_t handle);
VUXO_FUNCTION(VuxAdvMTGetPendingOpsNum, uint32_t, uint32_t, uint32_t handle);
VUXO_FUNCTION(VuxAdvGetFinishedOpsNum, uint32_t, uint32_t, uint32_t handle);
VUXO_FUNCTION(VuxAdvStopAsyncRead, uint32_t handle);
VUXO_FUNCTION(VuxAdvMTGetCallbackThreadId, uint32_t handle);

#endif /* VUXO_H */
