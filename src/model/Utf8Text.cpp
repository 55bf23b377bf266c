/*
 * Converts through a QStringDecoder, because its ConvertInitialBom flag lets a leading U+FEFF come
 * out as a character.
 */
#include "model/Utf8Text.h"

#include <QByteArrayView>
#include <QStringDecoder>

namespace velmora::model::detail {

QString fromCheckedUtf8(std::string_view text) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(text.data(), qsizetype(text.size())));
}

}  // namespace velmora::model::detail
