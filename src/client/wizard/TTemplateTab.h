#pragma once

#include <QString>
#include <QWidget>

class QComboBox;
class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace plj::client::wizard {

// The controls of a discipline or evaluation tab: a filter, the template files (a
// double-click chooses one), the chosen templates and the button that removes chosen ones.
class TTemplateTab : public QWidget {
    Q_OBJECT
public:
    // noun: "Disziplin" or "Auswertung"; plural: "Disziplinen" or "Auswertungen".
    TTemplateTab(QString noun, QString plural, QWidget* parent = nullptr);

    // "Disziplin entfernen", "Ausgewählte Disziplin entfernen" or "Ausgewählte Disziplinen
    // entfernen" by the number of chosen templates marked in the list.
    QString removeCaption() const;
    void updateRemoveButton();

    QComboBox* FilterComboBox;
    QListWidget* TemplateListView;
    QListWidget* SelectedListView;
    QPushButton* RemoveButton;

protected:
    QVBoxLayout* layout_;

private:
    QString noun_;
    QString plural_;
};

}  // namespace plj::client::wizard
