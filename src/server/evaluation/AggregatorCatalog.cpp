#include "server/evaluation/AggregatorCatalog.h"

namespace plj::server {
namespace {

constexpr unsigned bit(ValueKind k) {
    return 1u << unsigned(k);
}

constexpr unsigned kAnyKind = bit(ValueKind::Distance) | bit(ValueKind::Time) |
                              bit(ValueKind::Rank) | bit(ValueKind::InfoString) |
                              bit(ValueKind::Points);
// Values that can be added up, converted or ranked (free texts cannot).
constexpr unsigned kNumeric = kAnyKind & ~bit(ValueKind::InfoString);

QStringList names(std::initializer_list<const char*> list) {
    QStringList out;
    for (const char* n : list)
        out << QString::fromUtf8(n);
    return out;
}

}  // namespace

const std::vector<AggregatorTemplate>& AggregatorCatalog::all() {
    static const std::vector<AggregatorTemplate> catalogue{
        {1, "Bester Versuch", {}, false, kAnyKind, false, std::nullopt, false, false},
        {2, "Summe der besten Versuche", names({"Anzahl"}), false, kNumeric, false, std::nullopt,
         false, false},
        {3, "Platzierung", names({"Stichentscheid"}), false, kNumeric, false, ValueKind::Rank,
         false, false},
        {4, "Punkte linear", names({"A", "B"}), false, kNumeric, false, ValueKind::Points, false,
         false},
        {5, "Punkte Lauf", names({"Strecke", "a", "c", "Zuschlag"}), false, bit(ValueKind::Time),
         false, ValueKind::Points, false, false},
        {6, "Punkte Sprung/Wurf", names({"a", "c"}), false, bit(ValueKind::Distance), false,
         ValueKind::Points, false, false},
        {7, "Mehrkampfsumme", names({"Mindestanzahl"}), true, bit(ValueKind::Points), false,
         ValueKind::Points, false, false},
        {8, "Mannschaftswertung", names({"Anzahl", "Mindestanzahl"}), false, kNumeric, true,
         std::nullopt, true, false},
        {9, "Urkundenstufe nach Punkten", names({"EhrenM", "SiegerM", "EhrenW", "SiegerW"}), false,
         bit(ValueKind::Points), false, ValueKind::InfoString, false, false},
        {10, "Urkundenstufe nach Anteil", names({"AnteilEhren", "AnteilSieger"}), false, kNumeric,
         false, ValueKind::InfoString, false, false},
        {11, "Rangpunkte", {}, true, kNumeric, false, ValueKind::Rank, false, false},
        // Built for cups: one provider per cup event (the rules allow no second one of the same
        // event). It adds up values where more is better, points or distances, of one kind:
        // with times or places a participant missing an event would come out ahead.
        {12, "Cup-Summe", names({"Anzahl"}), true,
         bit(ValueKind::Distance) | bit(ValueKind::Points), false, std::nullopt, false, true},
    };
    return catalogue;
}

const AggregatorTemplate* AggregatorCatalog::find(int id) {
    for (const AggregatorTemplate& t : all()) {
        if (t.id == id)
            return &t;
    }
    return nullptr;
}

bool AggregatorCatalog::accepts(const AggregatorTemplate& t,
                                const std::vector<ProviderShape>& inputs) {
    if (inputs.empty() || (!t.severalInputs && inputs.size() != 1))
        return false;
    for (const ProviderShape& in : inputs) {
        if (in.kind != ValueKind::Unknown && (t.acceptedKinds & bit(in.kind)) == 0)
            return false;
        if (t.singleAthleteInput && in.team)
            return false;
        // Several inputs are combined per participant: athletes and teams do not mix.
        if (in.team != inputs.front().team)
            return false;
        if (t.sameKindInputs && in.kind != ValueKind::Unknown &&
            inputs.front().kind != ValueKind::Unknown && in.kind != inputs.front().kind)
            return false;
    }
    return true;
}

ProviderShape AggregatorCatalog::output(const AggregatorTemplate& t,
                                        const std::vector<ProviderShape>& inputs) {
    const ProviderShape& first = inputs.front();
    ProviderShape out;
    out.team = t.teamOutput || first.team;
    out.resultsPerRow = 1;
    out.kind = t.outputKind.value_or(first.kind);
    if (!t.outputKind) {
        out.pattern = first.pattern;
    } else if (*t.outputKind == ValueKind::Points) {
        out.pattern = QString::fromLatin1(kPointsPattern);
    }
    return out;
}

plj::ws::ResultAggregatorTemplateType AggregatorCatalog::toWire(const AggregatorTemplate& t) {
    plj::ws::ResultAggregatorTemplateType w;
    w.ID = t.id;
    w.Name = QString::fromUtf8(t.name);
    // The input shape as far as one table can say it: team tables or not; any number of
    // results per row (0).
    w.SupportedInputs = plj::ws::ResultTableType{false, 0, QString()};
    for (const QString& p : t.parameters)
        w.ParameterTypes.push_back({plj::ws::TypeEnumType::type_double, p});
    return w;
}

}  // namespace plj::server
