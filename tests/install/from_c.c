/* A C99 program, which has the twins alone. */
#include <stdio.h>
#include <stdlib.h>
#include <vuxo.h>

/* Ends the program at the first difference, because the later calls build on the earlier ones. */
static void Expect(int32_t expected, int32_t actual) {
  if (actual == expected) return;
  fprintf(stderr, "expected %d, got %d\n", (int)expected, (int)actual);
  exit(1);
}

int main(void) {
  const int32_t written[3] = {7, 8, 9};
  int32_t values[3] = {0};
  uint32_t file, id, status, count = 3;

  Expect(vuxOk, VuxFileOpenExU_NT("from_c.vuxo", vuxOpenModeReplace, 0, vuxVersion4713, &file));
  Expect(vuxOk, VuxObjCreateU_NT("/'g'/'c'", file, &id));
  Expect(vuxOk, VuxObjRawSet_NT(vuxTypeI32, written, 3, file, id));
  /* The values are still waiting to be written here, and the flush has to come before the buffer
     is read again. */
  Expect(vuxYes, VuxFileBufIsTransactionPending_NT(file));
  Expect(vuxOk, VuxFileBufFlush_NT(vuxFlushPending, file));
  Expect(vuxOk, VuxFileBufRead_NT(0, &status, file));
  Expect(vuxOk, VuxObjRawGet_NT(values, 0, &count, file, 0, 1));
  Expect(9, values[2]);
  Expect(vuxOk, VuxFileClose_NT(file));
  /* The handle is no longer valid after the first close, and a second one has to report that by
     its code. */
  Expect(vuxErrBadHandle, VuxFileClose_NT(file));
  return 0;
}
