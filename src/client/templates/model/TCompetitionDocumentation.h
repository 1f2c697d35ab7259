#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace plj::client::templates {

// The documentation PDFs collected for an event, by name, kept sorted by name.
class TCompetitionDocumentation {
public:
    void add(const QString& name, const QString& fileName) { files_.insert(name, fileName); }
    void clear() { files_.clear(); }
    bool isEmpty() const { return files_.isEmpty(); }
    qsizetype count() const { return files_.size(); }
    QStringList names() const { return files_.keys(); }
    // The files in name order.
    QStringList fileNames() const { return files_.values(); }

private:
    QMap<QString, QString> files_;
};

}  // namespace plj::client::templates
