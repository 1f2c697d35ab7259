#pragma once

#include <optional>
#include <vector>

#include "client/parameters/TTemplateFileForm.h"
#include "client/shell/ISaveResultsTemplate.h"

class QLineEdit;
class QTreeWidget;

namespace plj::client::parameters {

// "Gesamtwertungsvorlage exportieren": writes the chosen aggregators of the open event, with
// everything they feed and the global parameters they use, into a "*.prt" file. What they take
// from outside is named by labels, which the providers then offer (stored with them).
class TSaveResultsTemplateForm : public TTemplateFileForm, public ISaveResultsTemplate {
    Q_OBJECT
public:
    static constexpr int kLabelColumn = 2;

    explicit TSaveResultsTemplateForm(QWidget* parent = nullptr);

    void exportEvaluation(const std::vector<int>& aggregatorIds) override;
    void reloadData() override;
    void unload() override;

    // Asks for the file and writes it; true when the file was written.
    bool exportToFile();
    std::vector<int> chosenAggregators() const;

    QTreeWidget* aggregatorView() const { return ListView1; }
    QTreeWidget* inputView() const { return InputView; }
    QLineEdit* nameEdit() const { return NameEdit; }

protected:
    void formShown() override;

private:
    void finished(std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
                  const QStringList& parameters) override;
    void fill();
    void fillInputs();
    QHash<int, QString> inputLabels() const;

    QLineEdit* NameEdit;
    QTreeWidget* ListView1;
    QTreeWidget* InputView;
    std::vector<int> chosen_;
    std::optional<TemplateExport> exported_;
    bool filling_ = false;
};

}  // namespace plj::client::parameters
