// The C library's sin, cos and others use newer variants of the instruction `mffs`, which reads the
// floating-point status. It counts on a 32-bit PowerPC taking them for plain `mffs`, but QEMU 7.2
// reports an illegal instruction. This does what the processor would have done.
#if defined(__powerpc__) && !defined(__powerpc64__)

#include <ucontext.h>

#include <csignal>
#include <cstdint>
#include <cstring>

namespace {

constexpr uint32_t kMffs = 0xFC00048E;
constexpr uint32_t kVariantMask = 0x001FF800;
constexpr uint32_t kTargetShift = 21;
constexpr uint32_t kTargetMask = 31u << kTargetShift;
constexpr int kProgramCounter = 32;  // its place among the saved registers

void EmulateMffs(int signalNumber, siginfo_t*, void* context) {
  mcontext_t& registers = *static_cast<ucontext_t*>(context)->uc_mcontext.uc_regs;
  const uint32_t instruction = *reinterpret_cast<const uint32_t*>(registers.gregs[kProgramCounter]);
  if ((instruction & ~(kTargetMask | kVariantMask)) != kMffs) {
    std::signal(signalNumber, SIG_DFL);  // it runs again, and ends the program
    return;
  }
  double& target = registers.fpregs.fpregs[(instruction & kTargetMask) >> kTargetShift];
  std::memcpy(&target, &registers.fpregs.fpscr, sizeof target);
  registers.gregs[kProgramCounter] += sizeof instruction;
}

__attribute__((constructor(101))) void InstallHandler() {
  struct sigaction action {};
  action.sa_sigaction = EmulateMffs;
  action.sa_flags = SA_SIGINFO;
  sigaction(SIGILL, &action, nullptr);
}

}  // namespace

#endif
