#include "platform/qt/qt_control.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

#include "platform/qt/qt_icon.h"
#include "platform/qt/qt_text.h"

namespace kowabi::qt {

namespace {

// A multi-line edit as the original's: lines wrap at its width, tabs every 8 average
// characters, Tab moves the focus, and read-only still lets the caret move.
QPlainTextEdit* MakeMultiLineEdit(const ControlTemplate& c, QWidget* parent,
                                  const DialogBaseUnits& units) {
    // An edit of document bytes keeps its marks whole under editing.
    QPlainTextEdit* edit =
        c.codePage != kUtf8 ? new DocumentEdit(c.codePage, parent) : new QPlainTextEdit(parent);
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setVerticalScrollBarPolicy((c.style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn
                                                            : Qt::ScrollBarAlwaysOff);
    edit->setFrameShape((c.style & WS_BORDER) ? QFrame::StyledPanel : QFrame::NoFrame);
    edit->setTabStopDistance(units.x * 8);
    edit->setTabChangesFocus(true);
    if (c.style & ES_CENTER) {
        QTextOption option = edit->document()->defaultTextOption();
        option.setAlignment(Qt::AlignHCenter);
        edit->document()->setDefaultTextOption(option);
    }
    return edit;
}

QLineEdit* MakeLineEdit(const ControlTemplate& c, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    // A static edge is a frame too: the thin sunken one of fields that only show.
    edit->setFrame((c.style & WS_BORDER) != 0 || (c.exStyle & WS_EX_STATICEDGE) != 0);
    if (c.style & ES_CENTER) edit->setAlignment(Qt::AlignHCenter);
    return edit;
}

QPushButton* MakeButton(const ControlTemplate& c, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setDefault((c.style & BS_DEFPUSHBUTTON) != 0);
    return button;
}

// A frame around other controls: drawn beneath them, and never in the way of the mouse.
QGroupBox* MakeGroupBox(QWidget* parent) {
    auto* box = new QGroupBox(parent);
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QLabel* MakeLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// A static that shows a picture or draws a frame rather than text.
QWidget* MakeStatic(const ControlTemplate& c, QWidget* parent) {
    const std::uint32_t type = c.style & SS_TYPEMASK;
    if (type == SS_ICON) {
        auto* label = new QLabel(parent);
        if (const IconResource* icon = FindIcon(c.iconId))
            label->setPixmap(QPixmap::fromImage(IconImage(*icon)));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    if (type == SS_WHITEFRAME) {
        auto* frame = new QFrame(parent);
        frame->setFrameShape(c.cy <= 2 ? QFrame::HLine : QFrame::Box);
        frame->setFrameShadow((c.style & SS_SUNKEN) ? QFrame::Sunken : QFrame::Plain);
        // A sunken line needs its dark and its light pixel row, however thin the template's.
        if (c.style & SS_SUNKEN) frame->setMinimumHeight(2);
        return frame;
    }
    return MakeLabel(parent);
}

QWidget* MakeWidget(const ControlTemplate& c, QWidget* parent, const DialogBaseUnits& units) {
    switch (c.kind) {
        case ControlKind::Edit:
            if (c.style & ES_MULTILINE) return MakeMultiLineEdit(c, parent, units);
            return MakeLineEdit(c, parent);
        case ControlKind::Button:
            if ((c.style & BS_TYPEMASK) == BS_GROUPBOX) return MakeGroupBox(parent);
            return MakeButton(c, parent);
        case ControlKind::Static:
            return MakeStatic(c, parent);
    }
    return new QWidget(parent);
}

// The edit's text as it holds it, one '\n' between lines. (toPlainText would also turn
// no-break spaces into blanks, so the text would not read back as it went in.)
QString PlainEditText(const QPlainTextEdit& edit) {
    QString text = edit.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}
constexpr char kControlIdProperty[] = "kowabiControlId";
}  // namespace

int ControlIdOf(const QWidget& widget) {
    const QVariant id = widget.property(kControlIdProperty);
    return id.isValid() ? id.toInt() : -1;
}

void QtControl::SetBuddy(const QtControl& next) {
    if (auto* label = qobject_cast<QLabel*>(m_widget)) label->setBuddy(next.Widget());
}

QtControl::QtControl(const ControlTemplate& control, QWidget* parent, const DialogBaseUnits& units)
    : m_id(control.id), m_widget(MakeWidget(control, parent, units)) {
    if (control.codePage != kUtf8 && Document() == nullptr) m_codec.emplace(control.codePage);
    m_widget->setProperty(kControlIdProperty, control.id);
    m_widget->setGeometry(units.ToPixelsX(control.x), units.ToPixelsY(control.y),
                          units.ToPixelsX(control.cx), units.ToPixelsY(control.cy));
    if (control.text != nullptr && control.iconId == 0) SetText(control.text);
    if (control.kind == ControlKind::Edit) SetReadOnly((control.style & ES_READONLY) != 0);
    SetModified(false);  // as it was made, whatever building it took
    m_widget->setVisible((control.style & WS_VISIBLE) != 0);
    // Greyed, out of reach of the focus, the mouse and the keyboard.
    if (control.style & WS_DISABLED) m_widget->setEnabled(false);
    if (qobject_cast<QGroupBox*>(m_widget)) m_widget->lower();
}

QString QtControl::ToWidget(std::string_view bytes) const {
    if (m_codec) return m_codec->ToEdit(bytes);
    QString text = FromUtf8(bytes);
    // A multi-line edit's lines end in CR LF on the class library's side.
    if (qobject_cast<QPlainTextEdit*>(m_widget))
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

std::string QtControl::FromWidget(const QString& text) const {
    if (m_codec) return m_codec->FromEdit(text);
    if (qobject_cast<QPlainTextEdit*>(m_widget)) {
        QString lines = text;
        return ToUtf8(lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
    }
    return ToUtf8(text);
}

QString QtControl::WidgetText() const {
    if (auto* edit = qobject_cast<QPlainTextEdit*>(m_widget)) return PlainEditText(*edit);
    if (auto* edit = qobject_cast<QLineEdit*>(m_widget)) return edit->text();
    if (auto* button = qobject_cast<QPushButton*>(m_widget)) return button->text();
    if (auto* label = qobject_cast<QLabel*>(m_widget)) return label->text();
    return {};
}

DocumentEdit* QtControl::Document() const {
    return qobject_cast<DocumentEdit*>(m_widget);
}

void QtControl::SetText(std::string_view text) {
    if (auto* plain = qobject_cast<QPlainTextEdit*>(m_widget)) {
        const bool before = IsModified();
        m_quiet = true;
        if (DocumentEdit* document = Document()) {
            document->SetBytes(text);
        } else {
            plain->setPlainText(ToWidget(text));
        }
        // A text set anew is unmodified, as the original's edits have it.
        plain->document()->setModified(false);
        m_quiet = false;
        if (before && m_modifiedChanged) m_modifiedChanged();
        return;
    }
    const QString shown = ToWidget(text);
    if (auto* edit = qobject_cast<QLineEdit*>(m_widget)) {
        edit->setText(shown);
    } else if (auto* button = qobject_cast<QPushButton*>(m_widget)) {
        button->setText(shown);
    } else if (auto* label = qobject_cast<QLabel*>(m_widget)) {
        label->setText(shown);
    }
}

bool QtControl::IsModified() const {
    auto* edit = qobject_cast<QPlainTextEdit*>(m_widget);
    return edit != nullptr && edit->document()->isModified();
}

void QtControl::SetModified(bool modified) {
    if (auto* edit = qobject_cast<QPlainTextEdit*>(m_widget))
        edit->document()->setModified(modified);
}

void QtControl::WatchModified(std::function<void()> changed) {
    m_modifiedChanged = std::move(changed);
    auto* edit = qobject_cast<QPlainTextEdit*>(m_widget);
    if (edit == nullptr) return;
    QObject::connect(edit->document(), &QTextDocument::modificationChanged, edit, [this] {
        if (!m_quiet && m_modifiedChanged) m_modifiedChanged();
    });
}

void QtControl::BlankBytes(const std::vector<ByteRange>& ranges) {
    DocumentEdit* document = Document();
    if (document == nullptr || ranges.empty()) return;
    std::vector<std::pair<int, int>> spans;
    spans.reserve(ranges.size());
    for (const ByteRange& r : ranges) spans.emplace_back(r.start, r.end);
    document->BlankBytes(spans);
}

void QtControl::SetReadingAids(const ReadingAids& aids) {
    if (DocumentEdit* document = Document()) document->SetReadingAids(aids);
}

ReadingAids QtControl::GetReadingAids() const {
    DocumentEdit* document = Document();
    return document ? document->GetReadingAids() : ReadingAids{};
}

ByteRange QtControl::Selection() const {
    if (DocumentEdit* document = Document()) return document->ByteSelection();
    // Another edit's positions in its text's bytes: the text before each end, read back.
    int start = 0;
    int end = 0;
    if (auto* edit = qobject_cast<QPlainTextEdit*>(m_widget)) {
        const QTextCursor cursor = edit->textCursor();
        start = cursor.selectionStart();
        end = cursor.selectionEnd();
    } else if (auto* edit = qobject_cast<QLineEdit*>(m_widget)) {
        start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        end = edit->hasSelectedText() ? edit->selectionEnd() : start;
    } else {
        return {};
    }
    const QString text = WidgetText();
    const auto bytesBefore = [&](int units) {
        return static_cast<int>(FromWidget(text.left(units)).size());
    };
    return {bytesBefore(start), bytesBefore(end)};
}

std::string QtControl::Text() const {
    return ReadText().text;
}

namespace {

ControlText FromReadBack(codec::ReadBack back) {
    return {std::move(back.bytes), back.replaced, std::move(back.unheld)};
}

}  // namespace

ControlText QtControl::ReadText() const {
    if (DocumentEdit* document = Document()) return FromReadBack(document->Bytes());
    if (m_codec) return FromReadBack(m_codec->Read(WidgetText()));
    return {FromWidget(WidgetText()), 0, {}};
}

void QtControl::SetCodePage(int codePage, bool references) {
    // Characters typed from now on are of the new page (the scenario player reads it here).
    m_widget->setProperty("kowabiCodePage", codePage);
    if (DocumentEdit* document = Document()) {
        // The same text in another page is no change, and no change is forgotten by it.
        const bool modified = IsModified();
        m_quiet = true;
        document->SetCodePage(codePage, references);
        SetModified(modified);
        m_quiet = false;
    } else if (m_codec) {
        const std::string bytes = Text();
        m_codec.emplace(codePage, references);
        SetText(bytes);
    }
}

void QtControl::SetReadOnly(bool readOnly) {
    if (auto* edit = qobject_cast<QPlainTextEdit*>(m_widget)) {
        edit->setReadOnly(readOnly);
        // A read-only edit of the original still has a caret that the keyboard moves.
        if (readOnly) {
            edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        }
    } else if (auto* edit = qobject_cast<QLineEdit*>(m_widget)) {
        edit->setReadOnly(readOnly);
    }
}

int QtControl::CharPosition(int bytePosition) const {
    // The start of the text needs no reading back: the caret goes there after every load,
    // with the whole document in the edit.
    if (bytePosition == 0) return 0;
    const std::string bytes = Text();
    // A negative position means the end of the text, as with the original's edits.
    const size_t prefix =
        bytePosition < 0 ? bytes.size() : std::min(static_cast<size_t>(bytePosition), bytes.size());
    // A position inside a character clamps to the character's start.
    if (m_codec) return static_cast<int>(m_codec->Pure().EditPosition(bytes, prefix));
    return static_cast<int>(ToWidget(std::string_view(bytes).substr(0, prefix)).size());
}

void QtControl::SetSelection(int start, int end) {
    if (DocumentEdit* document = Document()) {
        document->SetByteSelection(start, end);
        return;
    }
    const int from = CharPosition(start);
    const int to = CharPosition(end);
    if (auto* edit = qobject_cast<QPlainTextEdit*>(m_widget)) {
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
    } else if (auto* edit = qobject_cast<QLineEdit*>(m_widget)) {
        edit->setSelection(from, to - from);
    }
}

void QtControl::ScrollCaret() {
    if (auto* edit = qobject_cast<QPlainTextEdit*>(m_widget)) edit->ensureCursorVisible();
}

}  // namespace kowabi::qt
