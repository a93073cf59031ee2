// The sanitizers ask the program for their options.

// An allocation that is too large must fail as it does without them, not end the test.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }
extern "C" const char* __tsan_default_options() {
  return "allocator_may_return_null=1:halt_on_error=1";
}

extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }
