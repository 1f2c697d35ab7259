#pragma once

namespace plj::client {

// The zone tally window as result entry reaches it through the window registry (role
// TallySheetForm).
class ITallySheet {
public:
    virtual ~ITallySheet() = default;

    // Shows the tally of a participant's attempt in a discipline (attempt 0: none chosen).
    virtual void ShowTallyDialog(int disciplineId, int participantId, int attempt) = 0;
    // The same for a scanned tally sheet: discipline and participant by their barcodes, the
    // participant list version the sheet was printed from.
    virtual void ShowTallyBarcodeDialog(int disciplineBarcode, int participantBarcode, int version,
                                        int attempt) = 0;
};

}  // namespace plj::client
