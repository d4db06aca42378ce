// The vector instruction sets the byte loops of the program come in, and which this machine runs.
#pragma once

namespace kowabi {

// The loops this machine may run, slowest first; every family of loops gives the same bytes
// on each.
enum class VectorKernel { kScalar, kSsse3, kAvx2, kAvx512 };

bool VectorKernelSupported(VectorKernel kernel);
// The fastest kernel this machine runs.
VectorKernel BestVectorKernel();

}  // namespace kowabi
