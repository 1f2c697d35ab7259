#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

#include "client/cups/CupRequestData.h"
#include "protocol/types/AllTypes.h"

namespace plj::client {

// Filling the custom columns of a cup's athletes from a CSV file: the first two cells of a row
// are given name and surname, the header's cells from the third on name the columns.
class CustomColImport {
public:
    struct File {
        QStringList columns;
        QList<CustomColRow> rows;
        QStringList messages;  // rows without a complete name
        QString error;         // the file cannot be used at all
    };
    // One cup athlete's cells to write from a file row.
    struct Write {
        int row = 0;  // index into the file's rows
        int cupAthleteId = 0;
    };

    static File read(const QByteArray& bytes);
    // The cup column id for each file column (0: not in the cup, its values are left out),
    // with a message per column.
    static std::vector<int> recognise(const QStringList& columns,
                                      const plj::ws::getCustomCupColumnsResponse& cupColumns,
                                      QStringList& messages);
    // The cup athlete each row goes to: the first fitting one not yet taken by an earlier row,
    // the completed ones before the pending ones; when all are taken, the last fitting one.
    // Ambiguous and unknown names are reported.
    static std::vector<Write> match(const QList<CustomColRow>& rows,
                                    const std::vector<plj::ws::CupAthleteType>& completed,
                                    const std::vector<plj::ws::CupAthleteType>& pending,
                                    QStringList& messages);
    // The cells of a row for the recognised columns, empty for cells the row lacks.
    static plj::ws::CustomInformationsDataTypes cells(const std::vector<int>& columnIds,
                                                      const QStringList& values);
};

}  // namespace plj::client
