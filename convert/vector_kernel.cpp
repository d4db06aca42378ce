/*
 * Finds out which vector instruction sets the CPU has and picks the fastest. BestVectorKernel
 * tries the kernels from the widest down through VectorKernelSupported and keeps the answer for
 * later calls.
 */
#include "convert/vector_kernel.h"

#include <initializer_list>

namespace kowabi {

bool VectorKernelSupported(VectorKernel kernel) {
    switch (kernel) {
        case VectorKernel::kScalar:
            return true;
#if defined(__x86_64__) || defined(__i386__)
        case VectorKernel::kSsse3:
            return __builtin_cpu_supports("ssse3");
        case VectorKernel::kAvx2:
            // Asks for more than AVX2 itself: a machine without bmi or popcnt is refused this
            // kernel.
            return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
                   __builtin_cpu_supports("popcnt");
        case VectorKernel::kAvx512:
            return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi2") &&
                   __builtin_cpu_supports("bmi") && __builtin_cpu_supports("popcnt");
#else
        default:
            return false;
#endif
    }
    return false;
}

VectorKernel BestVectorKernel() {
    // The lambda runs once, at the first call; the language makes that initialization thread-safe.
    static const VectorKernel best = [] {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_cpu_init();  // may run before the library's own constructors
#endif
        for (VectorKernel k : {VectorKernel::kAvx512, VectorKernel::kAvx2, VectorKernel::kSsse3}) {
            if (VectorKernelSupported(k)) return k;
        }
        // Reached when no vector kernel is supported, as on processors other than x86.
        return VectorKernel::kScalar;
    }();
    return best;
}

}  // namespace kowabi
