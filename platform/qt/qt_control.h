// One control of a window: its Qt widget and how its text crosses the boundary.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/qt/document_edit.h"
#include "platform/qt/edit_codec.h"
#include "platform/qt/qt_dialog_units.h"
#include "platform/resources.h"

namespace kowabi::qt {

// The id of the control `widget` is, or -1 when it is none.
int ControlIdOf(const QWidget& widget);

class QtControl {
  public:
    // The widget becomes a child of `parent`, placed as the template says.
    QtControl(const ControlTemplate& control, QWidget* parent, const DialogBaseUnits& units);

    int Id() const { return m_id; }
    QWidget* Widget() const { return m_widget; }

    // Texts are bytes in the control's code page, or UTF-8 when it names none.
    void SetText(std::string_view text);
    std::string Text() const;
    // The text and how many characters in it the control's code page could not hold.
    ControlText ReadText() const;
    void SetReadOnly(bool readOnly);
    // The same bytes shown in another code page (a control that names one).
    void SetCodePage(int codePage, bool references);
    // Byte positions of Text(); the caret goes to `end`.
    void SetSelection(int start, int end);
    void ScrollCaret();
    // A multi-line edit's modified flag (its document's), and the blanking of byte ranges.
    bool IsModified() const;
    void SetModified(bool modified);
    void BlankBytes(const std::vector<ByteRange>& ranges);
    // A document edit's reading aids, and the selection of an edit in byte positions.
    void SetReadingAids(const ReadingAids& aids);
    ReadingAids GetReadingAids() const;
    ByteRange Selection() const;
    // `changed` hears every flip of the modified flag, once, after the call that made it.
    void WatchModified(std::function<void()> changed);
    // A label's mnemonic moves the focus to the control after it, as on the original platform.
    void SetBuddy(const QtControl& next);

  private:
    QString ToWidget(std::string_view bytes) const;
    std::string FromWidget(const QString& text) const;
    QString WidgetText() const;
    int CharPosition(int bytePosition) const;
    DocumentEdit* Document() const;

    int m_id;
    QWidget* m_widget;
    std::optional<EditCodec> m_codec;  // a control with a code page that is no DocumentEdit
    std::function<void()> m_modifiedChanged;
    bool m_quiet = false;  // the text is being set anew: its passing states are not told
};

}  // namespace kowabi::qt
