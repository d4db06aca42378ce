/* Decodes each line of standard input with libcurl's curl_easy_unescape, which turns %XX
   escapes into bytes and leaves '+' as it is. */
#include <curl/curl.h>
#include <stdio.h>
#include <stdlib.h>

int main(void) {
    static char outBuf[1 << 20];
    setvbuf(stdout, outBuf, _IOFBF, sizeof outBuf);
    CURL* curl = curl_easy_init();
    if (curl == NULL) return 1;
    char* line = NULL;
    size_t cap = 0;
    ssize_t len;
    while ((len = getline(&line, &cap, stdin)) > 0) {
        int outLen = 0;
        char* out = curl_easy_unescape(curl, line, (int)len, &outLen);
        if (out == NULL) return 1;
        fwrite(out, 1, (size_t)outLen, stdout);
        curl_free(out);
    }
    free(line);
    curl_easy_cleanup(curl);
    return fflush(stdout) == 0 && !ferror(stdout) ? 0 : 1;
}
