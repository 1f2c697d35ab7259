#pragma once

#include "client/printing/TGenericTextHeader.h"

namespace plj::client {

// The page header of the athletes-per-team overview: "Teilnehmerübersicht - Klasse 3 -
// Grundschule - 3a (Druck: 14:05, Seite 1/4)", "Ohne Mannschaft" for athletes without team.
class TAthleteListHeader : public TGenericTextHeader {
public:
    static constexpr int kHeight = 70;

    int getHeight() override { return kHeight; }
    void renderToPage(int x, int y, IPLPrintObject* chunk, PrintCanvas& canvas,
                      int pageWidth) override;
};

}  // namespace plj::client
