#pragma once

#include <QEventLoop>

#include "client/shell/IChooseBib.h"
#include "client/shell/TPLJForm.h"

class QListWidget;
class QPushButton;

namespace plj::client {

// "Startnummern wählen": when a result is entered by bib and the row's participant has
// several bibs, the user picks the one the result is entered for.
class TChooseBibForm : public TPLJForm, public IChooseBib {
    Q_OBJECT
public:
    explicit TChooseBibForm(QWidget* parent = nullptr);

    void reloadData() override {}
    // Shows the bibs modally (the first one chosen in advance) and returns the choice.
    int ChooseBib(const std::vector<int>& bibs, bool report) override;
    // Ends the choice with the current bib ("Ok", Enter, double click) or with none.
    void accept();
    void reject();

    QListWidget* list() const { return ListBox1; }
    QPushButton* okButton() const { return Button1; }

signals:
    // The window is shown and waits for the choice.
    void choosing();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QListWidget* ListBox1;
    QPushButton* Button1;
    QPushButton* Button2;
    QEventLoop loop_;
    int chosen_ = 0;
};

}  // namespace plj::client
