/*
 * Appends plain fields as they are and quotes the others, copying up to and including each quote
 * and then adding a second: a"b becomes "a""b".
 */
#include "convert/csv_text.h"

namespace kowabi {

void AppendCsvField(std::string& out, std::string_view field) {
    if (field.find_first_of(",\"\r\n") == field.npos) {
        out += field;
        return;
    }
    out += '"';
    for (std::size_t from = 0;;) {
        const std::size_t quote = field.find('"', from);
        out += field.substr(from, quote == field.npos ? field.npos : quote + 1 - from);
        if (quote == field.npos) break;
        out += '"';
        from = quote + 1;
    }
    out += '"';
}

}  // namespace kowabi
