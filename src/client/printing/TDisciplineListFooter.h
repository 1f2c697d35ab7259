#pragma once

#include "client/printing/TPLJFooter.h"

namespace plj::client {

// The footer of a competition sheet: the note to hand the sheet in, the program line and,
// where wanted, the lines for the judges' signatures.
class TDisciplineListFooter : public TPLJFooter {
public:
    enum class Signatures { None = 0, AboveNote = 1, BesideFooter = 2 };

    static inline const QString kNote = QStringLiteral(
        "Fertig ausgefüllte Liste bitte nach Ende der Disziplin direkt ins Wettkampfbüro "
        "bringen.");

    explicit TDisciplineListFooter(Signatures signatures) : signatures_(signatures) {}

    int getHeight() override;
    void renderToPage(int x, int y, IPLPrintObject* chunk, PrintCanvas& canvas,
                      int pageWidth) override;

private:
    void renderSignatures(int y, PrintCanvas& canvas, int pageWidth);

    Signatures signatures_;
};

}  // namespace plj::client
