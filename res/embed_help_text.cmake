# Writes the help text as UTF-8 bytes with CR LF line ends into a C++ source.
# cmake -DINPUT=help_text.txt -DOUTPUT=help_text_bytes.cpp -P embed_help_text.cmake
# iconv checks the text on the way: a byte sequence that is no UTF-8 stops the build.
execute_process(COMMAND iconv -f UTF-8 -t UTF-8 ${INPUT}
  OUTPUT_FILE ${OUTPUT}.checked
  RESULT_VARIABLE failed
  ERROR_VARIABLE error)
if(failed)
  message(FATAL_ERROR "${INPUT} is not UTF-8: ${error}")
endif()
file(READ ${OUTPUT}.checked hex HEX)
file(REMOVE ${OUTPUT}.checked)
string(REGEX MATCHALL ".." bytes "${hex}")
set(body "")
set(count 0)
foreach(b IN LISTS bytes)
  if(b STREQUAL "0d")
    message(FATAL_ERROR "${INPUT} must have LF line ends; CR LF is added here")
  endif()
  if(b STREQUAL "0a")
    string(APPEND body "0x0d,0x0a,\n")
    math(EXPR count "${count} + 2")
  else()
    string(APPEND body "0x${b},")
    math(EXPR count "${count} + 1")
  endif()
endforeach()
file(WRITE ${OUTPUT}.tmp
"// Written at build time from res/help_text.txt; do not edit.
#include \"res/help_text_bytes.h\"

namespace kowabi::res {
extern const unsigned char kHelpTextBytes[] = {
${body}};
extern const int kHelpTextSize = ${count};
}  // namespace kowabi::res
")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
