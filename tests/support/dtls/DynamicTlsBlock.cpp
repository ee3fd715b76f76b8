// A library with a thread-local block that glibc allocates on each thread's first use of it (dynamic
// TLS), as it does for the GL driver. Loaded with dlopen by SanitizerOptionsTest.
extern "C" {
__thread char g_dynamicTlsBlock[40];
char* TouchDynamicTlsBlock() {
    g_dynamicTlsBlock[0] = 1;
    return g_dynamicTlsBlock;
}
}
