#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "convert/form_decoder.h"

namespace kowabi::testing {

// Every decoding loop this machine can run: each test runs on all of them.
inline std::vector<FormDecoder::Kernel> SupportedKernels() {
    std::vector<FormDecoder::Kernel> kernels;
    for (auto k : {FormDecoder::Kernel::kScalar, FormDecoder::Kernel::kSsse3,
                   FormDecoder::Kernel::kAvx2, FormDecoder::Kernel::kAvx512}) {
        if (FormDecoder::Supported(k)) kernels.push_back(k);
    }
    return kernels;
}

inline const char* KernelName(FormDecoder::Kernel k) {
    switch (k) {
        case FormDecoder::Kernel::kScalar:
            return "scalar";
        case FormDecoder::Kernel::kSsse3:
            return "ssse3";
        case FormDecoder::Kernel::kAvx2:
            return "avx2";
        case FormDecoder::Kernel::kAvx512:
            return "avx512";
    }
    return "?";
}

inline constexpr FormDecoder::Kernel kAllKernels[] = {
    FormDecoder::Kernel::kScalar, FormDecoder::Kernel::kSsse3, FormDecoder::Kernel::kAvx2,
    FormDecoder::Kernel::kAvx512};

// A test run once for each decoding loop, named after it; on a machine that cannot run a loop
// its run is skipped and says so, so the results show which loops were tested here.
class KernelTest : public ::testing::TestWithParam<FormDecoder::Kernel> {
  protected:
    void SetUp() override {
        if (!FormDecoder::Supported(GetParam())) {
            GTEST_SKIP() << "this machine's processor cannot run the " << KernelName(GetParam())
                         << " loop";
        }
    }
};

struct KernelTestName {
    std::string operator()(const ::testing::TestParamInfo<FormDecoder::Kernel>& info) const {
        return KernelName(info.param);
    }
};

// Decodes the input fed in the given pieces, then finishes it.
inline std::string DecodeFeeds(FormDecoder::Kernel kernel,
                               const std::vector<std::string_view>& feeds) {
    FormDecoder decoder(kernel);
    std::string out;
    for (auto feed : feeds) decoder.Decode(feed, out);
    decoder.Finish(out);
    return out;
}

inline std::string DecodeWhole(FormDecoder::Kernel kernel, std::string_view in) {
    return DecodeFeeds(kernel, {in});
}

}  // namespace kowabi::testing
