// The C++ source that defines the tables of charsets/multi_byte_table.h with given contents.
#pragma once

#include <string>

#include "charsets/gen/japanese_mapping.h"

namespace kowabi::charsets {

std::string TableSource(const JapaneseTables& tables);

}  // namespace kowabi::charsets
