/*
 * Reads event files as text and takes the proposed name and date from their XML.
 * getDefaultCompInfo chains readText and compInfoOf, and falls back to an empty name and today
 * when the file cannot be read.
 */
#include "client/imports/EventFile.h"

#include <QFile>
#include <QXmlStreamReader>

#include "core/CodePage.h"

namespace plj::client {

bool EventFile::isTemplate(const QString& path) {
    return path.endsWith(QLatin1String(".pjt"), Qt::CaseSensitive);
}

bool EventFile::readText(const QString& path, QString& text, QString& reason) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        reason = file.errorString();
        return false;
    }
    // These three bytes are the UTF-8 byte order mark and are dropped before decoding; without
    // them every byte is decoded as Windows-1252.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        text = QString::fromUtf8(QByteArrayView(bytes).sliced(3));
    else
        text = CodePage::windows1252().decode(bytes);
    return true;
}

TCompInfo EventFile::compInfoOf(const QString& xml) {
    TCompInfo info;
    info.date = QDate::currentDate();
    QXmlStreamReader reader(xml);
    // Stack of open element names: a start pushes and an end pops, so path holds the position of
    // each text event.
    QStringList path;
    QString name;
    QString date;
    bool sawName = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
            case QXmlStreamReader::StartElement:
                path << reader.name().toString();
                break;
            case QXmlStreamReader::EndElement:
                path.removeLast();
                break;
            case QXmlStreamReader::Characters:
                // Only text directly at depth three under xmlCompetition/competition counts, so a
                // name element elsewhere is ignored. Text can arrive in several Characters events,
                // which is why it is appended.
                if (path.size() == 3 && path[0] == QLatin1String("xmlCompetition") &&
                    path[1] == QLatin1String("competition")) {
                    if (path[2] == QLatin1String("name")) {
                        name += reader.text();
                        sawName = true;
                    } else if (path[2] == QLatin1String("date")) {
                        date += reader.text();
                    }
                }
                break;
            default:
                break;
        }
    }
    // A broken file proposes nothing; the import itself tells what is wrong with it.
    if (reader.hasError())
        return info;
    if (sawName)
        info.name = name;
    // A value with a time part, such as 'YYYY-MM-DDThh:mm:ss', is cut to its first ten characters;
    // an unparsable day leaves today in place.
    const QString day = date.trimmed().left(10);
    if (!day.isEmpty()) {
        const QDate parsed = QDate::fromString(day, Qt::ISODate);
        if (parsed.isValid())
            info.date = parsed;
    }
    return info;
}

TCompInfo EventFile::getDefaultCompInfo(const QString& path) {
    QString text;
    QString reason;
    // The read failure's reason is discarded here; the proposal is just an empty name and today.
    if (!readText(path, text, reason)) {
        TCompInfo info;
        info.date = QDate::currentDate();
        return info;
    }
    return compInfoOf(text);
}

}  // namespace plj::client
