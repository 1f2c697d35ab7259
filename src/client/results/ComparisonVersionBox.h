#pragma once

#include <QWidget>
#include <optional>

class QCheckBox;
class QLineEdit;

namespace plj::client {

// "Geänderte Einträge seit Version": a check box and the version rows are compared with. The
// version must be a number from 0 on (else the field turns red and the box is unchecked); one
// above the current list version turns it yellow.
class ComparisonVersionBox : public QWidget {
    Q_OBJECT
public:
    explicit ComparisonVersionBox(QWidget* parent = nullptr);

    // A caller's version: none (or the largest integer) compares nothing.
    void setVersion(std::optional<int> version);
    void setListVersion(int listVersion);
    // The version rows are compared with while the box is checked.
    std::optional<int> version() const { return version_; }

    QLineEdit* edit() const { return Edit1; }
    QCheckBox* check() const { return CheckBox1; }

signals:
    void changed(std::optional<int> version);

private:
    void validate();

    QCheckBox* CheckBox1;
    QLineEdit* Edit1;
    std::optional<int> version_;
    std::optional<int> listVersion_;
};

}  // namespace plj::client
