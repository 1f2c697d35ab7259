#pragma once

#include <optional>
#include <vector>

#include "client/parameters/TTemplateImportForm.h"

class QTreeWidget;

namespace plj::client::parameters {

// "Gesamtwertungsvorlage importieren": reads a "*.prt" file and makes its evaluation in the
// open event over the ticked disciplines, whose offered results (by label) feed it. Made in one
// transaction; when no ticked discipline offers what it takes, nothing is made.
class TLoadResultsTemplateForm : public TTemplateImportForm {
    Q_OBJECT
public:
    explicit TLoadResultsTemplateForm(QWidget* parent = nullptr);

    void unload() override;

    std::vector<int> chosenDisciplines() const;

    QTreeWidget* disciplineView() const { return ListView1; }
    // The aggregators the last import made, in the order they were made.
    const std::vector<int>& importedAggregators() const { return imported_; }

protected:
    void clearContent() override { content_.reset(); }
    void readContent(const QByteArray& bytes) override;
    bool hasContent() const override { return content_.has_value(); }
    void showContent(const QString& fileName) override;
    void fillImport(TemplateCommands::Request& request, const QString& name) const override;
    void showChoices(const TemplateCommands::Response& answer) override;
    QString imported(const TemplateCommands::Response& answer) override;

private:
    QTreeWidget* ListView1;
    std::optional<templates::TResultsTemplate> content_;
    std::vector<int> imported_;
};

}  // namespace plj::client::parameters
