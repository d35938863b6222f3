// Prints the vector widths this machine runs, widest first, as a CMake list:
// the engine's tests run once per width printed.
#include <cstdio>

int main()
{
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw"))
        std::printf("avx512;");
    if (__builtin_cpu_supports("avx2"))
        std::printf("avx2;");
    if (__builtin_cpu_supports("sse2"))
        std::printf("sse2;");
#elif defined(_M_X64)
    std::printf("sse2;");
#endif
    std::printf("scalar");
    return 0;
}
