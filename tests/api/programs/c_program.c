/* A C99 application sees the twins, and can do everything through them. */
#include <stdio.h>
#include <string.h>

#include "vuxo.h"

/* The macro returns from the function around it, so it fits only one that returns int. The comma
   operator drops the result of fprintf and makes the returned value 1, which main hands on as a
   failing exit status. */
#define CHECK(condition) \
  if (!(condition)) return fprintf(stderr, "line %d: %s\n", __LINE__, #condition), 1

int main(void) {
  const int16_t written[] = {3, -1, 4};
  int16_t read[4] = {0};
  uint32_t handle = vuxNoId, id = vuxNoId, status = 0, count = 4;
  int32_t found = -1;

  CHECK(VuxFileOpenInMemU_NT("c", false, NULL, 0, &handle) == vuxOk);
  CHECK(handle == 0);
  CHECK(VuxObjCreateU_NT("/'g'/'c'", handle, &id) == vuxOk);
  CHECK(VuxObjRawSet_NT(vuxTypeI16, written, 3, handle, id) == vuxOk);
  CHECK(VuxFileBufIsTransactionPending_NT(handle) == vuxYes);
  CHECK(VuxFileBufFlush_NT(vuxFlushPending, handle) == vuxOk);
  CHECK(VuxFileBufIsTransactionPending_NT(handle) == vuxNo);

  CHECK(VuxFileBufRead_NT(0, &status, handle) == vuxOk);
  CHECK(VuxFileBufGetObjIdFromPathU_NT("/'g'/'c'", handle, &found) == vuxOk);
  /* count goes in as the room in read, 4, and comes back as the number of values delivered, 3. */
  CHECK(VuxObjRawGet_NT(read, 0, &count, handle, (uint32_t)found, true) == vuxOk);
  CHECK(count == 3 && memcmp(read, written, sizeof written) == 0);

  CHECK(VuxFileClose_NT(handle) == vuxOk);
  CHECK(VuxFileClose_NT(handle) == vuxErrBadHandle);
  return 0;
}
