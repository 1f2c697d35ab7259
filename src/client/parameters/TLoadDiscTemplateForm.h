#pragma once

#include <optional>

#include "client/parameters/TTemplateImportForm.h"

class QComboBox;
class QTreeWidget;

namespace plj::client::parameters {

// "Disziplinvorlage importieren": reads a "*.pdt" file and makes its discipline, with the
// aggregators and the global parameters it needs, in the open event (for an age class or
// none). Everything is made in one transaction: a failure leaves nothing behind.
class TLoadDiscTemplateForm : public TTemplateImportForm {
    Q_OBJECT
public:
    explicit TLoadDiscTemplateForm(QWidget* parent = nullptr);

    void unload() override;

    QComboBox* ageClassBox() const { return AgeClassBox; }
    QTreeWidget* listView() const { return ListView1; }
    // The discipline the last import made, 0 before.
    int importedDiscipline() const { return imported_; }

protected:
    void clearContent() override;
    void readContent(const QByteArray& bytes) override;
    bool hasContent() const override { return content_.has_value(); }
    void showContent(const QString& fileName) override;
    void fillImport(TemplateCommands::Request& request, const QString& name) const override;
    void showChoices(const TemplateCommands::Response& answer) override;
    QString imported(const TemplateCommands::Response& answer) override;

private:
    QComboBox* AgeClassBox;
    QTreeWidget* ListView1;
    std::optional<templates::TDisciplineTemplate> content_;
    int imported_ = 0;
};

}  // namespace plj::client::parameters
