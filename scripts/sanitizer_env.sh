# Sourced by the check scripts: sanitizer settings under which any finding fails the run.
# Leak reports from third-party process-wide caches are listed in scripts/lsan.supp.
NV_ROOT=${NV_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:exitcode=86:detect_leaks=1:strict_init_order=1:check_initialization_order=1:detect_stack_use_after_return=1:fast_unwind_on_malloc=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:exitcode=87"
export LSAN_OPTIONS="suppressions=$NV_ROOT/scripts/lsan.supp:print_suppressions=0:exitcode=86"
