// The code page boundary of a document edit for Qt: the pure codec (platform/codec) over
// QString.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "platform/codec/edit_codec.h"

namespace kowabi::qt {

// A view of a QString's UTF-16 as the pure codec takes it.
inline std::u16string_view View(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())};
}

inline QString FromView(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

// Lossless for any bytes without NUL, also after a trip through a QTextDocument (its
// paragraph separators read back as CR LF). The document edit (document_edit.h) uses it.
class EditCodec {
  public:
    explicit EditCodec(int codePage, bool references = false) : codec_(codePage, references) {}

    QString ToEdit(std::string_view bytes) const { return FromView(codec_.ToEdit(bytes)); }
    codec::ReadBack Read(const QString& text) const { return codec_.FromEdit(View(text)); }
    std::string FromEdit(const QString& text) const { return Read(text).bytes; }

    const codec::EditCodec& Pure() const { return codec_; }

  private:
    codec::EditCodec codec_;
};

}  // namespace kowabi::qt
