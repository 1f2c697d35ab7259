#pragma once

#include "client/printing/PrintTargetChooser.h"

namespace plj::client {

// The desktop's choice of destination: a small window offering the system print dialog and
// "Als PDF speichern" (also when no printer is installed); the PDF file is chosen through the
// Prompter.
class DesktopPrintTargetChooser final : public PrintTargetChooser {
public:
    std::optional<PrintDestination> choose(QWidget* parent, const QString& title,
                                           bool landscape) override;
    std::optional<PrintDestination> defaultDestination(const QString& title,
                                                       bool landscape) override;
};

}  // namespace plj::client
