#pragma once

#include <optional>

namespace plj::client {

// Result entry as other windows reach it through the window registry (role ResultDialog).
// A version marks the rows changed since it; std::nullopt marks none.
class IResultEntry {
public:
    virtual ~IResultEntry() = default;

    // An id or barcode of 0 only shows the window.
    virtual void showAndLoadDisciplin(int disciplineId, int heat, int row,
                                      std::optional<int> version) = 0;
    virtual void showAndLoadBarcodeDisciplin(int barcode, int heat, int row,
                                             std::optional<int> version) = 0;
    // Opens the discipline at the athlete's row. With offerToAdd an athlete that is not in the
    // discipline may be added to its first heat; with openRankCapture the finish-order capture
    // opens afterwards for the attempt.
    virtual void goToAthlete(int disciplineId, int athleteId, bool openRankCapture, bool show,
                             std::optional<int> version, bool offerToAdd, int attempt) = 0;
    virtual void goToBarcodeAthlete(int disciplineBarcode, int athleteBarcode, bool show,
                                    std::optional<int> version, int attempt) = 0;
    virtual void goToTeam(int disciplineId, int teamId, bool openRankCapture, bool show,
                          std::optional<int> version, int attempt) = 0;
    // The ranking of the discipline was changed elsewhere: reload.
    virtual void reloadFromBibRanking() = 0;
};

}  // namespace plj::client
