/*
 * Holds what one node of an aggregator tree shows and how it is coloured, reading the tree for
 * templates, other nodes, local ids and global parameters. The node's type (discipline results,
 * local, external or cup) is worked out through its inputs and cached on first use. typeColour
 * turns that type into a fill colour, faded towards white unless the analysis flag is Yes.
 * Parameter values are resolved from the instance's parameter texts and feed both the parsed label
 * and the box lines.
 */
#include "client/evaluation/TUiAggregator.h"

#include <algorithm>
#include <cmath>

#include "client/evaluation/AggregatorParams.h"
#include "client/evaluation/TAggregatorTree.h"
#include "client/shell/Language.h"
#include "core/UserLocale.h"

namespace plj::client {

namespace {

const QColor kDisciplineColour{192, 192, 192};
const QColor kLocalColour{224, 224, 32};
const QColor kExternalColour{32, 224, 224};
const QColor kCupColour{128, 224, 128};
const QColor kWhite{255, 255, 255};
// Share of white mixed into the colour of a node whose analysis flag is not Yes.
constexpr double kHiddenShare = 0.3;

}  // namespace

TUiAggregator::TUiAggregator(TAggregatorTree& tree, int id,
                             std::optional<ws::ResultAggregatorInstanceType> instance)
    : tree_(tree), id_(id), instance_(std::move(instance)) {
    // Without a cup the id stays 0, and 0 is then the cup passed to the global parameter look-ups.
    if (instance_ && instance_->Cup)
        cupId_ = instance_->Cup->CupID;
}

const ws::ResultAggregatorTemplateType* TUiAggregator::getTemplate() const {
    return instance_ ? tree_.lookupTemplate(instance_->TemplateID) : nullptr;
}

QString TUiAggregator::getParsedName() const {
    return replaceLanguageString(
        AggregatorParams::substitute(label_, [this](const QString& name) { return map(name); }));
}

QString TUiAggregator::getDisplayName() const {
    if (!label_.isEmpty())
        return label_;
    if (const auto* t = getTemplate())
        return t->Name;
    if (!instance_)
        return QStringLiteral("Ergebnisse ") + tree_.discipline().fullName;
    return QString();
}

QString TUiAggregator::getTemplateName() const {
    const auto* t = getTemplate();
    return t != nullptr ? t->Name : QString();
}

int TUiAggregator::getType() const {
    // type_ is mutable so the first call can cache it; -1 means not yet worked out.
    if (type_ < 0) {
        std::vector<const TUiAggregator*> visiting;
        type_ = computeType(visiting);
    }
    return type_;
}

int TUiAggregator::computeType(std::vector<const TUiAggregator*>& visiting) const {
    if (type_ >= 0)
        return type_;
    if (!instance_)
        return 0;
    // The cup check comes before the loop check, so a cup node is type 3 even when it is met again
    // on the path.
    if (instance_->Cup)
        return 3;
    // A node met again on the way (damaged data) counts as not local.
    if (std::find(visiting.begin(), visiting.end(), this) != visiting.end())
        return 2;
    visiting.push_back(this);
    bool local = true;
    // A node is local only if every input is a local id or a node that is itself local; an input
    // missing from the tree makes it external.
    for (int input : instance_->ConnectedAggregators) {
        if (tree_.localIds().contains(input))
            continue;
        const TUiAggregator* node = tree_.findAggregatorById(input);
        if (node == nullptr || node->computeType(visiting) != 1) {
            local = false;
            break;
        }
    }
    // visiting holds only the current path, so a node reached along two separate branches is not
    // taken for a loop.
    visiting.pop_back();
    return local ? 1 : 2;
}

std::vector<TUiAggregator*> TUiAggregator::getParents() const {
    std::vector<TUiAggregator*> parents;
    for (int i = 0; i < tree_.getAggregatorCount(); ++i) {
        TUiAggregator* node = tree_.getAggregator(i);
        const auto& c = node->children();
        if (std::find(c.begin(), c.end(), this) != c.end())
            parents.push_back(node);
    }
    return parents;
}

std::optional<double> TUiAggregator::resolveParam(int index) const {
    if (!instance_ || index < 0 || index >= int(instance_->Parameters.size()))
        return std::nullopt;
    return AggregatorParams::resolve(
        instance_->Parameters[std::size_t(index)], tree_.discipline().resultsPerRow,
        [this](const QString& name) { return tree_.lookupParameter(cupId_, name); });
}

QString TUiAggregator::map(const QString& name) const {
    std::optional<double> value;
    bool ok = false;
    const int n = name.toInt(&ok);
    // E.g. "2" with three parameters resolves the second parameter text; "5" there, or any
    // non-number, is looked up as a global parameter name.
    if (ok && instance_ && n >= 1 && n <= int(instance_->Parameters.size()))
        value = resolveParam(n - 1);
    else
        value = tree_.lookupParameter(cupId_, name);
    return value ? AggregatorParams::formatValue(*value) : QStringLiteral("?");
}

void TUiAggregator::setInfos(const QString& label) {
    label_ = label;
    labelsLoaded_ = true;
}

void TUiAggregator::setVisAnalysis(bool on) {
    setVisAnalysisFlag(on ? Yes : No);
}

void TUiAggregator::setVisCertificate(bool on) {
    setVisCertificateFlag(on ? Yes : No);
}

void TUiAggregator::setVisAnalysisFlag(int flag) {
    visAnalysis_ = flag;
    setTypeColor();
}

void TUiAggregator::setVisCertificateFlag(int flag) {
    visCertificate_ = flag;
    setTypeColor();
}

QString TUiAggregator::boxText() const {
    QStringList lines;
    // label_ starts as "Lade...", so that text heads the box until setInfos gives the real label.
    if (!label_.isEmpty())
        lines << getParsedName();
    const auto* t = getTemplate();
    if (instance_ && t != nullptr) {
        lines << t->Name;
        // A count mismatch gets one error line instead of the parameter lines, since the names
        // cannot be paired with the values.
        if (instance_->Parameters.size() != t->ParameterTypes.size()) {
            lines << QStringLiteral(
                "Fehler beim Laden der Parameter. Template passt nicht zur Instanz");
        } else {
            for (std::size_t i = 0; i < t->ParameterTypes.size(); ++i) {
                const auto value = resolveParam(int(i));
                lines << t->ParameterTypes[i].Name + QLatin1Char('=') +
                             (value ? UserLocale::formatFixed(*value, 2) : QStringLiteral("?"));
            }
        }
    } else if (!instance_ && label_.isEmpty()) {
        // Only the discipline's own node with an empty label reaches here, showing "Ergebnisse "
        // and the discipline name.
        lines << getDisplayName();
    }
    return lines.join(QLatin1Char('\n'));
}

QColor TUiAggregator::typeColour() const {
    QColor base;
    switch (getType()) {
        case 0:
            return kDisciplineColour;
        case 1:
            base = kLocalColour;
            break;
        case 2:
            base = kExternalColour;
            break;
        default:
            base = kCupColour;
            break;
    }
    // Anything other than Yes, Unknown included, fades the colour; the discipline colour is never
    // faded.
    return visAnalysis_ == Yes ? base : mix(base, kWhite, kHiddenShare);
}

QColor TUiAggregator::mix(const QColor& colour, const QColor& target, double share) {
    const auto channel = [share](int a, int b) {
        // nearbyint rounds halves to even in the default rounding mode.
        return int(std::nearbyint((1.0 - share) * a + share * b));
    };
    // E.g. the local colour (224, 224, 32) at share 0.3 gives red 0.7·224 + 0.3·255 = 233.3 → 233
    // and blue 22.4 + 76.5 = 98.9 → 99.
    return QColor(channel(colour.red(), target.red()), channel(colour.green(), target.green()),
                  channel(colour.blue(), target.blue()));
}

}  // namespace plj::client
