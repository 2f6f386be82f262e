# Sourced by the scripts that run sanitizer builds: a report fails the
# program; leaks are checked, except those of the system libraries named in
# tests/sanitizers/lsan.supp (our own allocations are never suppressed).
# intercept_tls_get_addr=0: this toolchain's LeakSanitizer records a bogus
# range for a dynamic TLS block of Mesa's (DTLS at 0xdf8) and crashes in its
# exit-time scan ("Tracer caught signal 11"); without the interception it
# does not look at dynamic TLS blocks, which hold no allocations of ours.
#   source scripts/sanitizer-env.sh
source "$(dirname "${BASH_SOURCE[0]}")/usage.sh"
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1:intercept_tls_get_addr=0
export LSAN_OPTIONS=suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
