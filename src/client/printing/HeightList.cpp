/*
 * Keeps a sorted, duplicate-free list of positive integers and converts it to and from two text
 * forms: a semicolon-joined string and one value per line. Both readers split their text and pass
 * the pieces to parse. parse drops pieces that are not integers and lets add drop values that are
 * not positive or already listed, so any input gives a valid list.
 */
#include "client/printing/HeightList.h"

#include <QRegularExpression>
#include <algorithm>

namespace plj::client {
namespace {

HeightList parse(const QStringList& pieces) {
    HeightList list;
    for (const QString& piece : pieces) {
        bool ok = false;
        // Trimming lets " 70 " through; "70cm" fails toInt and is dropped.
        const int value = piece.trimmed().toInt(&ok);
        if (ok)
            list.add(value);
    }
    return list;
}

}  // namespace

bool HeightList::add(int value) {
    if (value <= 0)
        return false;
    // A binary search keeps values_ ascending: adding 70 to {60, 80} inserts it before 80, and
    // adding 60 again finds it and returns false.
    const auto at = std::lower_bound(values_.begin(), values_.end(), value);
    if (at != values_.end() && *at == value)
        return false;
    values_.insert(at, value);
    return true;
}

void HeightList::remove(int value) {
    values_.removeAll(value);
}

QString HeightList::toUiInfo() const {
    QStringList pieces;
    for (const int value : values_)
        pieces << QString::number(value);
    return pieces.join(QLatin1Char(';'));
}

HeightList HeightList::fromUiInfo(const QString& text) {
    return parse(text.split(QLatin1Char(';'), Qt::SkipEmptyParts));
}

QString HeightList::toFileText() const {
    QString text;
    for (const int value : values_)
        text += QString::number(value) + QLatin1Char('\n');
    return text;
}

HeightList HeightList::fromFileText(const QString& text) {
    // Windows, Unix and old Mac line ends are all accepted, and empty lines are skipped.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    return parse(text.split(lineBreak, Qt::SkipEmptyParts));
}

QStringList HeightList::displayTexts() const {
    QStringList texts;
    for (const int value : values_)
        texts << QString::number(value) + QStringLiteral("cm");
    return texts;
}

QString HeightList::word(ResultFormat format) {
    return format == ResultFormat::Heights ? QStringLiteral("Höhe") : QStringLiteral("Weite");
}

QString HeightList::caption(ResultFormat format) {
    switch (format) {
        case ResultFormat::Heights:
            return QStringLiteral("Höhenliste einstellen");
        case ResultFormat::TargetPoints:
            return QStringLiteral("Zielweitenliste einstellen");
        case ResultFormat::TargetPointCollection:
            return QStringLiteral("Zielweitensammlungsliste einstellen");
        default:
            return {};
    }
}

}  // namespace plj::client
