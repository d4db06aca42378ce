/*
 * Fills code page tables from iconv and keeps each for the program's run, so iconv is asked once
 * per page.
 */
#include "platform/codec/code_page_table.h"

#include <map>
#include <mutex>

#include "platform/codec/tables/iconv_code_page.h"

namespace kowabi::codec {

CodePageTable::CodePageTable(std::unique_ptr<const CodePageArrays> arrays)
    : arrays_(std::move(arrays)) {}

CodePageTable CodePageTable::FromIconv(int codePage) {
    auto arrays = std::make_unique<CodePageArrays>();
    FillFromIconv(codePage, *arrays);  // an unknown page leaves no characters in it
    return CodePageTable(std::move(arrays));
}

const CodePageTable& CodePageTable::For(int codePage) {
    static std::mutex mutex;
    static std::map<int, CodePageTable> tables;
    const std::lock_guard<std::mutex> lock(mutex);
    auto found = tables.find(codePage);
    // Built under the lock, so two threads cannot both fill a page. Map nodes never move, so
    // references returned earlier survive later insertions.
    if (found == tables.end()) found = tables.emplace(codePage, FromIconv(codePage)).first;
    return found->second;
}

}  // namespace kowabi::codec
