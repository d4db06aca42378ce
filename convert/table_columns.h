// The columns of a table of submissions: one for each field name, in the order names first
// appear.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "convert/submission_reader.h"

namespace kowabi {

class TableColumns {
  public:
    // The cells of a submission, one for each column known once its names are taken in (a new
    // name becomes the last column); a name that comes again in the submission adds its value
    // to the cell after an LF. Valid until the next call.
    const std::vector<std::string>& Cells(const Submission& submission);

    const std::vector<std::string>& Names() const { return names_; }

  private:
    std::unordered_map<std::string, std::size_t> index_;
    std::vector<std::string> names_;
    std::vector<std::string> cells_;
    std::vector<bool> filled_;
};

}  // namespace kowabi
