// HTML Tag Cut: the tags of the text blanked in place, read-only or not, as one step that
// undo takes back.
#include <vector>

#include "app/main_dlg.h"
#include "convert/html_tag_blanking.h"

namespace {

// The runs of bytes the blanking changed; runs apart only by spaces that were there before
// (inside one tag) go together, so a tag is one range.
std::vector<kowabi::ByteRange> ChangedRanges(const std::string& before, const std::string& after) {
    std::vector<kowabi::ByteRange> ranges;
    const auto n = static_cast<int>(before.size());
    for (int i = 0; i < n; ++i) {
        if (before[i] == after[i]) continue;
        int end = i + 1;
        for (int j = end; j < n && after[j] == ' '; ++j) {
            if (before[j] != after[j]) end = j + 1;
        }
        ranges.push_back({i, end});
        i = end - 1;
    }
    return ranges;
}

}  // namespace

void CMainDlg::BlankHtmlTags() {
    CWnd* edit = GetDlgItem(IDC_TEXT);
    if (edit) edit->GetWindowText(m_strText);
    const std::string before = m_strText.str();
    kowabi::BlankHtmlTagBytes(m_strText.str());
    if (edit == nullptr) return;
    // The edit's read-only style does not hinder this.
    const std::vector<kowabi::ByteRange> ranges = ChangedRanges(before, m_strText.str());
    if (!ranges.empty()) edit->SendMessage(EM_BLANKBYTES, 0, reinterpret_cast<LPARAM>(&ranges));
    edit->SendMessage(EM_SETSEL, 0, 0);
}

void CMainDlg::OnHtmlTagCut() {
    BlankHtmlTags();
}
