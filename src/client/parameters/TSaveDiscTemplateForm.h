#pragma once

#include <optional>

#include "client/parameters/TTemplateFileForm.h"
#include "client/shell/ISaveDiscTemplate.h"

class QTreeWidget;

namespace plj::client::parameters {

// "Disziplinvorlage exportieren": writes a discipline of the open event with its result
// settings, the aggregators of its own tree and the global parameters they use into a "*.pdt"
// file. Each row can offer its results under a label, for evaluation templates to take; new
// labels are stored with the discipline as well.
class TSaveDiscTemplateForm : public TTemplateFileForm, public ISaveDiscTemplate {
    Q_OBJECT
public:
    static constexpr int kNewLabelColumn = 3;

    explicit TSaveDiscTemplateForm(QWidget* parent = nullptr);

    void exportDiscipline(int disciplineId) override;
    void reloadData() override;
    void unload() override;

    // Asks for the file and writes it; true when the file was written.
    bool exportToFile();

    QTreeWidget* listView() const { return ListView1; }

private:
    void finished(std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
                  const QStringList& parameters) override;
    void fill();

    QTreeWidget* ListView1;
    int disciplineId_ = 0;
    std::optional<TemplateExport> exported_;
};

}  // namespace plj::client::parameters
