/* Records a few pressures from C, then reads them back. C has the functions that end in _NT,
 * which return the error code; every one of them is checked. */
#include <stdio.h>
#include <stdlib.h>
#include <vuxo.h>

static const char* const kPressure = "/'Line'/'Pressure'";

/* Ends the program on the first failure, and says where it was. */
static void Check(int32_t code, const char* what) {
  if (code == vuxOk) return;
  fprintf(stderr, "%s: error %d\n", what, (int)code);
  exit(1);
}

static void Record(const char* path) {
  const double bar[4] = {1.01, 1.25, 1.62, 1.58};
  uint32_t file = vuxNoId, channel = vuxNoId;
  Check(VuxFileOpenExU_NT(path, vuxOpenModeReplace, 0, vuxVersion4713, &file), "open");
  Check(VuxObjCreateOrGetU_NT(kPressure, file, &channel), "create");
  Check(VuxPropSetU_NT("unit", vuxTypeString, "bar", file, channel), "unit");
  Check(VuxObjRawSet_NT(vuxTypeDouble, bar, 4, file, channel), "values");

  /* A question's twin answers vuxYes (0) or vuxNo (-1), so compare it with one of them. */
  if (VuxFileBufIsTransactionPending_NT(file) == vuxYes) {
    Check(VuxFileBufFlush_NT(vuxFlushFinish, file), "flush"); /* closing does not flush */
  }
  Check(VuxFileClose_NT(file), "close");
}

static void Print(const char* path) {
  double bar[8];
  uint32_t file = vuxNoId, status = 0, count = 8;
  int32_t channel = -1;
  Check(VuxFileOpenExU_NT(path, vuxOpenModeRead, 0, vuxVersion4713, &file), "open to read");
  Check(VuxFileBufRead_NT(0, &status, file), "read");
  /* A path that the file does not have gives the id -1, and no error. */
  Check(VuxFileBufGetObjIdFromPathU_NT(kPressure, file, &channel), "find");
  if (channel == -1) Check(vuxErrObjectNotFound, kPressure);
  Check(VuxObjRawGet_NT(bar, 0, &count, file, (uint32_t)channel, 1), "values");
  Check(VuxFileClose_NT(file), "close");

  printf("%s:", kPressure);
  for (uint32_t i = 0; i < count; ++i) printf(" %.2f", bar[i]);
  printf(" bar\n");
}

int main(int argc, char** argv) {
  const char* path = argc > 1 ? argv[1] : "./pressure.vuxo";
  Record(path);
  Print(path);
  return 0;
}
