/*
 * Builds the discipline tab: the template tab with a copy box added below. The %lcAgeClass_pl%
 * placeholder stays in the text until replaceComponentLables runs over the tab, as newTab does.
 */
#include "client/wizard/TDiscTab.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace plj::client::wizard {

TDiscTab::TDiscTab(QWidget* parent)
    : TTemplateTab(QStringLiteral("Disziplin"), QStringLiteral("Disziplinen"), parent),
      CopyDiscCheckBox(new QCheckBox(
          QStringLiteral("Gewählte Disziplinen auch für alle weiteren %lcAgeClass_pl% übernehmen"),
          this)) {
    setObjectName(QStringLiteral("DiscTab"));
    CopyDiscCheckBox->setObjectName(QStringLiteral("CopyDiscCheckBox"));
    layout_->addWidget(CopyDiscCheckBox);
}

}  // namespace plj::client::wizard
