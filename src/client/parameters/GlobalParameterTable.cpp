/*
 * Holds the rows of the parameter window. load replaces them with the server's values, and
 * setValue, add and remove edit them. changes compares each editable row's text with its stored
 * value, using format and parse so that text showing the stored number counts as unchanged. The
 * form decides its dirty state and what it saves from changes.
 */
#include "client/parameters/GlobalParameterTable.h"

#include <QLocale>
#include <cmath>

#include "client/templates/model/TParameterName.h"

namespace plj::client::parameters {

void GlobalParameterTable::load(const ws::getGlobalParametersResponse& parameters) {
    // Rows that were added but never saved are dropped.
    rows_.clear();
    for (const ws::GlobalParametersType& p : parameters)
        rows_.push_back({p.Key, format(p.Value), p.Value, p.IsReadOnly});
}

void GlobalParameterTable::setValue(std::size_t row, const QString& text) {
    // Out-of-range rows and read-only rows are ignored without notice.
    if (row < rows_.size() && !rows_[row].readOnly)
        rows_[row].value = text;
}

QString GlobalParameterTable::add(const QString& name) {
    const QString key = name.trimmed();
    for (const Row& r : rows_) {
        // Names are compared trimmed, so " a" clashes with an existing "a".
        if (r.name.trimmed() == key)
            return QStringLiteral("Parameter existiert bereits");
    }
    // Names that read as numbers (or as another parameter form) could never be referred to.
    if (!templates::TParameterName::isValid(key))
        return QStringLiteral("Ungültiger Name für Parameter");
    // The new row has no stored value and empty text. Empty text does not parse, so changes()
    // reports an error until a number is entered.
    rows_.push_back({key, QString(), std::nullopt, false});
    return {};
}

void GlobalParameterTable::remove(std::size_t row) {
    if (row < rows_.size())
        rows_.erase(rows_.begin() + std::ptrdiff_t(row));
}

GlobalParameterTable::Changes GlobalParameterTable::changes() const {
    Changes out;
    for (const Row& r : rows_) {
        if (r.readOnly)
            continue;
        // Text that equals the stored value's formatted form is skipped without parsing.
        if (r.stored && r.value.trimmed() == format(*r.stored))
            continue;
        const std::optional<double> value = parse(r.value);
        if (!value) {
            // A single unparsable row discards all collected changes, so nothing is sent in part.
            out.changed.clear();
            out.error = QStringLiteral("Ungültiger Wert für Parameter \"%1\".").arg(r.name);
            return out;
        }
        // Catches other spellings of the same number. If the stored value 2.5 shows as "2,5", then
        // "2,50" parses to 2.5 and is not sent.
        if (r.stored && *value == *r.stored)
            continue;
        out.changed.push_back({r.name, *value});
    }
    return out;
}

bool GlobalParameterTable::hasChanges() const {
    const Changes c = changes();
    // An error counts as a change, so unparsable text keeps the window dirty.
    return !c.error.isEmpty() || !c.changed.empty();
}

QString GlobalParameterTable::format(double value) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Without group separators and with 15 significant digits, the shown text reads back through
    // parse. For example, 1234.5 shows as "1234,5" in a German locale.
    return locale.toString(value, 'g', 15);
}

std::optional<double> GlobalParameterTable::parse(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    double v = QLocale().toDouble(t, &ok);
    // Falls back to the C locale, which reads a decimal point.
    if (!ok)
        v = QLocale::c().toDouble(t, &ok);
    // Infinity and NaN are refused.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

}  // namespace plj::client::parameters
