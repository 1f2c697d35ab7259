#pragma once

#include <QString>

namespace plj::client {

// One input of an aggregator as the source list shows it.
struct TSourceListItem {
    int id = 0;
    bool resolved = false;
    QString label;
    QString templateName;
    QString sourceText;  // second column
    int disciplineId = 0;
    int eventId = 0;

    // "label (id)", else "template name (id)", else "Lade... (id)".
    QString caption() const;
    QString sourceColumn() const;
};

}  // namespace plj::client
