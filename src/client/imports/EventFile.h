#pragma once

#include <QDate>
#include <QString>

namespace plj::client {

// Name and date of an event file as the import window proposes them.
struct TCompInfo {
    QString name;
    QDate date;  // today when the file names none
};

// Event files (".pjc") and event templates (".pjt") as the client reads them. The backend
// writes and reads their content; the client only needs the text and the event's name and date.
class EventFile {
public:
    // Whether the file is a template: its extension is exactly ".pjt" (".PJT" is an event file).
    static bool isTemplate(const QString& path);
    // The file's text: UTF-8 after a byte order mark, otherwise single-byte text in the
    // Windows code page. False with the reason when it cannot be read.
    static bool readText(const QString& path, QString& text, QString& reason);
    // Name and date of /xmlCompetition/competition; whatever cannot be read stays empty or
    // today.
    static TCompInfo getDefaultCompInfo(const QString& path);
    static TCompInfo compInfoOf(const QString& xml);
};

}  // namespace plj::client
