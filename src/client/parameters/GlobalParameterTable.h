#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "protocol/types/AggregatorTypes.h"

namespace plj::client::parameters {

// The rows of the global parameter window with their edited values: which rows may be added,
// which changed rows are sent on saving.
class GlobalParameterTable {
public:
    struct Row {
        QString name;
        QString value;                 // as shown and edited
        std::optional<double> stored;  // none for a row added in the window
        bool readOnly = false;
    };

    void load(const ws::getGlobalParametersResponse& parameters);
    const std::vector<Row>& rows() const { return rows_; }
    void setValue(std::size_t row, const QString& text);

    // Adds a row for a new parameter; the message when the name is refused (the row is not
    // added then), empty on success.
    QString add(const QString& name);
    void remove(std::size_t row);

    struct Changes {
        ws::GlobalParametersInfoTypes changed;
        QString error;  // empty when everything can be sent
    };
    // The rows that differ from what is stored (new rows always); every one must hold a number.
    Changes changes() const;
    bool hasChanges() const;

    // A value as the window shows it, and the value a text stands for (the German decimal
    // comma and the point both read).
    static QString format(double value);
    static std::optional<double> parse(const QString& text);

private:
    std::vector<Row> rows_;
};

}  // namespace plj::client::parameters
