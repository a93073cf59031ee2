// Linked statically, where the application's objects come first: they may use the library before
// main and after it. What is still open at the end is freed, as the leak checker confirms.
#include <cstdlib>

#include "interface/vuxo.h"

namespace {

struct Logger {
  Logger() { VuxFileOpenInMemU("early", false, nullptr, 0, &handle); }
  ~Logger() {
    uint32_t again = vuxNoId;
    if (VuxFileOpenU_NT("early", vuxOpenModeRead, 0, &again) != vuxOk) std::abort();
    if (VuxFileClose_NT(handle) != vuxOk) std::abort();
  }

  uint32_t handle = vuxNoId;
} gLogger;

}  // namespace

int main() {
  uint32_t id = vuxNoId;
  return VuxObjCreateU_NT("/'never flushed'", gLogger.handle, &id);
}
