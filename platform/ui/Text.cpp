/*
 * Converts text both ways through a QString, with a fresh converter for each call, so no state
 * carries over.
 */
#include "platform/ui/Text.h"

#include <QtCore/QStringDecoder>
#include <QtCore/QStringEncoder>

#include "platform/ui/Detail.h"

namespace ui {

std::string FromData(std::string_view bytes) {
    QStringDecoder decode("Windows-1252");
    // Qt may lack a Windows-1252 codec; Latin-1 differs from it only in bytes 0x80 to 0x9F.
    if (!decode.isValid()) decode = QStringDecoder(QStringConverter::Latin1);
    const QString text = decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    return detail::S(text);
}

std::string ToData(std::string_view utf8) {
    QStringEncoder encode("Windows-1252");
    if (!encode.isValid()) encode = QStringEncoder(QStringConverter::Latin1);
    const QByteArray bytes = encode(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
    return bytes.toStdString();
}

}  // namespace ui
