#pragma once

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace plj::client::wizard {

// The controls of the documentation page: whether to create the PDF documentation of the
// chosen disciplines, where to save it, and the documents it will join.
class TDocuCreateTab final : public QWidget {
    Q_OBJECT
public:
    explicit TDocuCreateTab(QWidget* parent = nullptr);

    QCheckBox* CreateDocuCheckBox;
    QLineEdit* DocuFileEdit;
    QPushButton* ChooseFileButton;
    QListWidget* DocumentListView;
};

}  // namespace plj::client::wizard
