#pragma once

#include "client/wizard/TTemplateTab.h"

namespace plj::client::wizard {

// The evaluation tab of one age class.
class TResultEvaluationTab final : public TTemplateTab {
    Q_OBJECT
public:
    explicit TResultEvaluationTab(QWidget* parent = nullptr)
        : TTemplateTab(QStringLiteral("Auswertung"), QStringLiteral("Auswertungen"), parent) {
        setObjectName(QStringLiteral("ResultEvaluationTab"));
    }
};

}  // namespace plj::client::wizard
