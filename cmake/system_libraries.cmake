# Sets vuxo_system_libraries to what the code needs beside the standard library.

find_package(Threads REQUIRED)
set(vuxo_system_libraries Threads::Threads)

# A 32-bit PowerPC has no instructions for 64-bit atomics.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles("
  #include <atomic>
  std::atomic<long long> counter;
  int main() { return counter++ != 0; }" VUXO_HAS_INLINE_ATOMICS)
if(NOT VUXO_HAS_INLINE_ATOMICS)
  list(APPEND vuxo_system_libraries atomic)
endif()
