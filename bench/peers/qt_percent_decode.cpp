// Decodes each line of standard input with QByteArray::fromPercentEncoding, which turns %XX
// escapes into bytes and leaves '+' as it is.
#include <QByteArray>
#include <cstdio>
#include <cstdlib>

int main() {
    static char outBuf[1 << 20];
    std::setvbuf(stdout, outBuf, _IOFBF, sizeof outBuf);
    char* line = nullptr;
    size_t cap = 0;
    ssize_t len;
    while ((len = getline(&line, &cap, stdin)) > 0) {
        const QByteArray out =
            QByteArray::fromPercentEncoding(QByteArray::fromRawData(line, static_cast<int>(len)));
        std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
    }
    std::free(line);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
