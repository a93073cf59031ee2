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
  vuxFileLockIO = 1,      /* holds up every read and write of the file's contents */
  vuxFileLockUserA = 3,   /* for the application's own use */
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

#endif /* VUXO_H */
