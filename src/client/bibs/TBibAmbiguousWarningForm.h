#pragma once

#include <vector>

#include "client/shell/IBibAmbiguousWarning.h"
#include "client/shell/TPLJForm.h"
#include "protocol/types/ResultTypes.h"

class QTreeWidget;

namespace plj::client {

// "Startnummernzuordnung nicht eindeutig": the participants whose several bibs carry different
// results, one row per participant, discipline and attempt, with the competing bibs and their
// results.
class TBibAmbiguousWarningForm : public TPLJForm, public IBibAmbiguousWarning {
    Q_OBJECT
public:
    explicit TBibAmbiguousWarningForm(QWidget* parent = nullptr);

    void reloadData() override {}
    // An empty list does nothing; otherwise the list is refilled and the window shown.
    void showWarning(const std::vector<ws::AmbiguousResultType>& list) override;

    QTreeWidget* listView() const { return ListView1; }

private:
    QTreeWidget* ListView1;
};

}  // namespace plj::client
