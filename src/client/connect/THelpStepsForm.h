#pragma once

#include "client/shell/TPLJForm.h"

class QPlainTextEdit;

namespace plj::client {

// "Hilfe - Grobe Schritte einer Veranstaltung": the rough steps of an event as a read-only
// text, copied when shown from the setup wizard's next-steps text (its property
// "nextStepsText"), and a button "Schließen".
class THelpStepsForm : public TPLJForm {
    Q_OBJECT
public:
    explicit THelpStepsForm(QWidget* parent = nullptr);

    void reloadData() override;
    QPlainTextEdit* text() const { return Memo1; }

protected:
    void formShown() override;

private:
    QPlainTextEdit* Memo1;
};

}  // namespace plj::client
