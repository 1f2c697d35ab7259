/*
 * Turns the tree model's heats into the records the timing system receives. Heats without entries
 * are skipped. Each remaining heat is titled with the full name and "heat/highest heat". Each
 * entry is numbered in list order, takes its last bib as the bib, and appends its earlier bibs to
 * the surname.
 */
#include "client/lists/TimingListExport.h"

#include <algorithm>

#include "client/lists/ParticipantTreeModel.h"

namespace plj::client {

int highestHeat(const ParticipantTreeModel& model) {
    const QList<int> heats = model.heatNumbers();
    // Returns 0 for a list without heats.
    return heats.isEmpty() ? 0 : *std::max_element(heats.begin(), heats.end());
}

QList<TTimingExportHeat> timingHeats(const ParticipantTreeModel& model, const QString& fullName) {
    const int highest = highestHeat(model);
    QList<TTimingExportHeat> heats;
    for (const int heatNo : model.heatNumbers()) {
        const QList<const TTreeNodeInformation*> entries = model.entriesOf(heatNo);
        if (entries.isEmpty())
            continue;
        TTimingExportHeat heat;
        heat.heatNo = heatNo;
        // highest is the largest heat number, not a count of heats, and empty heats still count
        // toward it. Example: "100m" in heat 2 with highest heat 5 gives "100m 2/5".
        heat.title = fullName + QStringLiteral(" %1/%2").arg(heatNo).arg(highest);
        int position = 0;
        for (const TTreeNodeInformation* node : entries) {
            TTimingExportParticipant p;
            // Numbered 1, 2, 3… in entry order, independent of the node's own position field.
            p.position = ++position;
            p.bib = node->bibs.isEmpty() ? 0 : node->bibs.back();
            p.surName = node->surName;
            // Example: bibs [11, 12, 13] with surname "X" give bib 13 and surname "X, 11, 12".
            for (qsizetype i = 0; i + 1 < node->bibs.size(); ++i)
                p.surName += QStringLiteral(", ") + QString::number(node->bibs[i]);
            p.givenName = node->givenName;
            p.teamName = node->teamName;
            heat.participants.append(p);
        }
        heats.append(heat);
    }
    return heats;
}

}  // namespace plj::client
