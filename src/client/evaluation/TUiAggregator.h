#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "client/evaluation/IStringMapper.h"
#include "protocol/types/AggregatorTypes.h"

namespace plj::client {

class TAggregatorTree;

// One node of an aggregator tree: a discipline's own results (no instance) or an aggregator.
// Its children are the nodes it feeds. The node holds what its box shows; the drawing surface
// paints it.
class TUiAggregator : public IStringMapper {
public:
    enum Flag { No = 0, Yes = 1, Unknown = 2 };
    static constexpr int kWidth = 140;
    static constexpr int kHeight = 40;
    static inline const QColor kMarkedColour{240, 48, 0};

    TUiAggregator(TAggregatorTree& tree, int id,
                  std::optional<ws::ResultAggregatorInstanceType> instance);

    int id() const { return id_; }
    int cupId() const { return cupId_; }
    const std::optional<ws::ResultAggregatorInstanceType>& instance() const { return instance_; }
    // The template of the instance, or nullptr (none, or not in the catalogue).
    const ws::ResultAggregatorTemplateType* getTemplate() const;
    const std::vector<TUiAggregator*>& children() const { return children_; }
    void addChild(TUiAggregator* child) { children_.push_back(child); }
    TAggregatorTree& tree() const { return tree_; }

    // The raw label; "Lade..." until the labels were read.
    QString getName() const { return label_; }
    // The label with its "$(" … ")" names and placeholders replaced.
    QString getParsedName() const;
    // The raw label; else the template name; else, for the discipline's own node,
    // "Ergebnisse " + the discipline name.
    QString getDisplayName() const;
    QString getTemplateName() const;
    // 0: the discipline's own results; 1: local; 2: external; 3: cup.
    int getType() const;
    // The nodes of the tree whose children contain this one.
    std::vector<TUiAggregator*> getParents() const;
    // The value of the i-th parameter text, or nothing when it cannot be resolved.
    std::optional<double> resolveParam(int index) const;
    // IStringMapper: a parameter number (1-based) or a global parameter name.
    QString map(const QString& name) const override;

    void setInfos(const QString& label);
    bool labelsLoaded() const { return labelsLoaded_; }
    int visAnalysis() const { return visAnalysis_; }
    int visCertificate() const { return visCertificate_; }
    void setVisAnalysis(bool on);
    void setVisCertificate(bool on);
    void setVisAnalysisFlag(int flag);
    void setVisCertificateFlag(int flag);

    // The lines of the box.
    QString boxText() const;
    QColor colour() const { return colour_; }
    // The colour of the node's type and analysis flag.
    QColor typeColour() const;
    void setTypeColor() { colour_ = typeColour(); }
    void markForDelete() { colour_ = kMarkedColour; }

    QRect box() const { return box_; }
    void setBox(const QRect& box) { box_ = box; }
    bool selected() const { return selected_; }
    void setSelectedFlag(bool on) { selected_ = on; }
    bool opened() const { return opened_; }
    void setOpenedFlag(bool on) { opened_ = on; }

    QStringList topLevelConnectionLabels;
    QStringList outputConnectionLabels;

    // Mixes colour towards target by share (0..1), each channel rounded to the nearest
    // integer, halves to even.
    static QColor mix(const QColor& colour, const QColor& target, double share);

private:
    friend class TAggregatorTree;
    int computeType(std::vector<const TUiAggregator*>& visiting) const;

    TAggregatorTree& tree_;
    int id_;
    int cupId_ = 0;
    std::optional<ws::ResultAggregatorInstanceType> instance_;
    std::vector<TUiAggregator*> children_;
    QString label_ = QStringLiteral("Lade...");
    bool labelsLoaded_ = false;
    int visAnalysis_ = Unknown;
    int visCertificate_ = Unknown;
    mutable int type_ = -1;
    QColor colour_{192, 192, 192};
    QRect box_;
    bool selected_ = false;
    bool opened_ = false;
};

}  // namespace plj::client
