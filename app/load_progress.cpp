#include "app/load_progress.h"

#include "app/main_title.h"
#include "res/messages.h"

void LoadProgress::After(std::int64_t position) {
    // A file of many short lines could pass the marks faster than one a piece; the title never
    // claims more than 100%.
    if (m_step > kDivisions || position <= m_stepWidth * m_step) return;
    CString title;
    title.Format(kowabi::res::kTitleProgress, m_step * kPercentPerStep);
    SetMainTitle(title);
    ++m_step;
}
