// Sanitizer settings of asan_tests: a report ends the program with 86, so
// that a test can tell it from a fatal error (exit code 1). Leak checks are
// off: loaded scenes live until the process ends, by design.
extern "C" const char* __asan_default_options() { return "exitcode=86:detect_leaks=0:abort_on_error=0"; }
extern "C" const char* __ubsan_default_options() { return "exitcode=86:halt_on_error=1:print_stacktrace=1"; }
