#include "flight/vectorstate.h"

#if defined(__x86_64__)
#include <cpuid.h>
#endif

namespace cw {

#if defined(__x86_64__)

namespace {

// VZEROUPPER exists with AVX, and only runs when the system also saves the YMM state: the CPU
// has AVX and OSXSAVE and XCR0 enables the SSE and AVX state.
bool AvxUsable() {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0) {
        return false;
    }
    if ((ecx & bit_OSXSAVE) == 0 || (ecx & bit_AVX) == 0) {
        return false;
    }
    unsigned xcr0Low = 0, xcr0High = 0;
    __asm__ volatile("xgetbv" : "=a"(xcr0Low), "=d"(xcr0High) : "c"(0));
    return (xcr0Low & 0x6) == 0x6;
}

} // namespace

void ClearUpperVectorHalves() {
    static const bool avx = AvxUsable();
    if (avx) {
        // The lower 128 bits of every register are kept; the clobbers only tell the compiler
        // that the registers change, should this ever be inlined into AVX code.
        __asm__ volatile("vzeroupper"
                         :
                         :
                         : "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8",
                           "xmm9", "xmm10", "xmm11", "xmm12", "xmm13", "xmm14", "xmm15");
    }
}

#else

void ClearUpperVectorHalves() {}

#endif

} // namespace cw
