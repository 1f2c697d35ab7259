#pragma once

#include <QString>
#include <optional>
#include <utility>

#include "client/printing/PrintTargetChooser.h"

namespace plj::client::test {

// Answers every printer question with one PDF file, as "print to file" in the print dialog
// would: the tests read what was printed back from that file.
class PdfChooser final : public PrintTargetChooser {
public:
    PdfChooser() = default;
    explicit PdfChooser(QString path) : pdf(std::move(path)) {}
    std::optional<PrintDestination> choose(QWidget*, const QString&, bool) override {
        return PrintDestination{nullptr, pdf};
    }
    std::optional<PrintDestination> defaultDestination(const QString&, bool) override {
        return PrintDestination{nullptr, pdf};
    }

    QString pdf;
};

}  // namespace plj::client::test
