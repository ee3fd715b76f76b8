#include <gtest/gtest.h>
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/RunOddjobs.h"

namespace {

// Where the child keeps what it allocated: reachable globals, so the leak check has nothing to report.
void* g_steering[4096];

// The run the leak check used to kill at exit ("Tracer caught signal 11"): a library's dynamic TLS
// block placed 16 bytes into a page, where the sanitizer runtime (when it intercepts __tls_get_addr)
// reads the allocator's chunk header in front of it as a glibc TLS header. Run only as a child.
TEST(SanitizerOptions, DISABLED_ChildWithADynamicTlsBlockSixteenBytesIntoAPage) {
    void* library = dlopen(ODDJOBS_DTLS_LIBRARY, RTLD_NOW);
    ASSERT_NE(library, nullptr) << dlerror();
    auto touch = reinterpret_cast<char* (*)()>(dlsym(library, "TouchDynamicTlsBlock"));
    ASSERT_NE(touch, nullptr);
    // glibc asks malloc for the block when this thread first touches it; blocks of its size come from
    // 64-byte chunks, so allocate them until the next one is the one that starts 16 bytes into a page.
    bool steered = false;
    for (std::size_t i = 0; i < sizeof g_steering / sizeof g_steering[0] && !steered; ++i) {
        g_steering[i] = std::malloc(40);
        steered = (reinterpret_cast<std::uintptr_t>(g_steering[i]) + 64) % 4096 == 16;
    }
    const auto block = reinterpret_cast<std::uintptr_t>(touch());
    std::printf("dynamic TLS block at %#zx\n", static_cast<std::size_t>(block));
    ASSERT_EQ(block % 4096, 16u) << "the block did not land where the fault shows; the allocator changed";
}

TEST(SanitizerOptions, TheLeakCheckSurvivesADynamicTlsBlockThatLooksLikeAnOldGlibcOne) {
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "only the sanitized build runs a leak check at exit";
#else
    const Tests::RunResult child = Tests::RunCommand(
        "ASAN_OPTIONS=detect_leaks=1 /proc/" + std::to_string(::getpid()) +
        "/exe --gtest_also_run_disabled_tests "
        "--gtest_filter=SanitizerOptions.DISABLED_ChildWithADynamicTlsBlockSixteenBytesIntoAPage 2>&1");
    EXPECT_EQ(child.output.find("Tracer caught"), std::string::npos) << child.output;
    EXPECT_NE(child.output.find("[  PASSED  ] 1 test"), std::string::npos) << child.output;
    EXPECT_EQ(child.status, 0) << child.output;
#endif
}

}  // namespace
