// Defaults for AddressSanitizer in the sanitized builds (ODDJOBS_SANITIZE); ASAN_OPTIONS still overrides
// each of them.
//
// intercept_tls_get_addr=0: the leak check at exit must not trust the runtime's guess about dynamic TLS.
// Debian 12's libasan (GCC 12) intercepts __tls_get_addr to learn the thread-local block of each
// dlopen'ed library, and takes any block that starts 16 bytes into a page for a pre-2.25 glibc block
// with a {start, size} header in the 16 bytes before it. glibc 2.36 has no such header: it mallocs the
// block, and under ASan the 16 bytes before a heap block are the allocator's own chunk header. So now
// and then (when the block of the GL driver, which the offscreen-rendering tests load, happens to land
// at such an address; where it lands depends on every allocation before it, so on paths, environment
// and thread timing: one checkout or machine fails every run, another never) the leak check's tracer
// scans a made-up range and dies with "Tracer caught signal 11" after the test itself has passed.
// Measured on these machines: StartScreenBackdropScenarioTest, its heap shifted by 455 small blocks
// allocated before main, gets the GL driver's TLS block at 0x603000123010; the runtime reads it as
// {start 0x550c, size 0x1800001102} ("glibc >=2.19 suspected" at verbosity=2), the test passes and the
// tracer dies at exit, every time; 454 or 456 blocks, or the interception off, and it ends cleanly. A
// small program doing the same gives the same crash, and with the interception off still reports its
// real leaks (tests/engine/core/SanitizerOptionsTest.cpp re-runs it). Nothing is lost by turning it
// off: glibc's dynamic TLS blocks are heap blocks reachable from each thread's vector of TLS blocks, so
// the leak check still sees every pointer they hold (checked: a pointer kept only in a dlopen'ed
// library's __thread variable is not reported).
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif
