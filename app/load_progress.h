// The title's progress while a load reads its file: "Kowabi (%d%%)" in steps of 5.
#pragma once

#include <cstdint>

class LoadProgress {
  public:
    explicit LoadProgress(std::int64_t fileSize) : m_stepWidth(fileSize / kDivisions) {}

    // After each piece: at most one step per piece, once its end passes the next mark.
    void After(std::int64_t position);

  private:
    static constexpr int kDivisions = 20;
    static constexpr int kPercentPerStep = 5;

    std::int64_t m_stepWidth;
    int m_step = 0;
};
