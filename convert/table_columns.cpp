/*
 * Turns each submission into a row whose columns keep their place from call to call, so that rows
 * line up while new names add columns at the end.
 */
#include "convert/table_columns.h"

namespace kowabi {

const std::vector<std::string>& TableColumns::Cells(const Submission& submission) {
    for (std::string& cell : cells_) cell.clear();
    filled_.assign(cells_.size(), false);
    for (const SubmissionField& field : submission.fields) {
        auto [at, added] = index_.try_emplace(field.name, names_.size());
        if (added) {
            names_.push_back(field.name);
            cells_.emplace_back();
            filled_.push_back(false);
        }
        const std::size_t column = at->second;
        // An empty first value counts too: "" and then "b" give LF and "b".
        if (filled_[column]) cells_[column] += '\n';
        cells_[column] += field.value;
        filled_[column] = true;
    }
    return cells_;
}

}  // namespace kowabi
