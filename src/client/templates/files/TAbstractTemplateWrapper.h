#pragma once

#include <QHash>
#include <QString>
#include <vector>

#include "client/templates/expressions/TPublishedObject.h"
#include "client/templates/files/TCreatedAggregator.h"
#include "client/templates/files/TSecureHashFile.h"

namespace plj::client::templates {

// A discipline or evaluation template file loaded for the wizard.
class TAbstractTemplateWrapper : public TSecureHashFile, public TPublishedObject {
public:
    TAbstractTemplateWrapper(QString fileName, QByteArrayView content);

    // The name shown to the user.
    const QString& displayName() const { return displayName_; }
    // The file name without folder and extension.
    const QString& name() const { return name_; }

    // Filled while the template is turned into server objects for one age class: the map
    // from template-local ids to server ids, and the aggregators made.
    QHash<int, int> idMap;
    std::vector<TCreatedAggregator> createdAggregators;

protected:
    QString displayName_;
    QString name_;
};

}  // namespace plj::client::templates
