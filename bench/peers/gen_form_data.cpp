// kowabi-gen-form-data [MEGABYTES] [--crlf]: writes that much realistic form-mail data (default
// 100 MB, LF line ends) to standard output, made as the benchmarks make theirs.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/form_data_gen.h"

// Builds submissions into blocks of about 1 MiB and writes each block out until at least the asked
// number of bytes has gone. Submissions are written whole, so the output may run past that size by
// part of the last one and its line end. A wrong argument gives exit status 2, a failed write 1.
int main(int argc, char** argv) {
    double megabytes = 100;
    bool crlf = false;
    for (int i = 1; i < argc; ++i) {
        char* end = nullptr;
        if (std::strcmp(argv[i], "--crlf") == 0) {
            crlf = true;
        } else if (double mb = std::strtod(argv[i], &end); *end == '\0' && mb > 0) {
            // Only text that is a number to its end gets here; an empty argument parses as 0 and
            // is refused.
            megabytes = mb;
        } else {
            std::fprintf(stderr, "usage: kowabi-gen-form-data [MEGABYTES] [--crlf]\n");
            return 2;
        }
    }
    const auto total = static_cast<std::size_t>(megabytes * 1e6);
    kowabi::bench::FormDataGenerator gen(kowabi::bench::FormDataOptions{}.seed);
    std::string block;
    std::size_t written = 0;
    while (written < total) {
        block.clear();
        while (block.size() < (1u << 20) && written + block.size() < total) {
            block += gen.Submission();
            block += crlf ? "\r\n" : "\n";
        }
        if (std::fwrite(block.data(), 1, block.size(), stdout) != block.size()) return 1;
        written += block.size();
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
