/*
 * A list window showing one row per ambiguous entry sent by the server: discipline, participant,
 * the competing bibs and their results, attempt and event. showWarning rebuilds all rows from the
 * given list and stores the discipline, participant and event ids as item data in their columns.
 * It then shows the window and fits the columns to the new text.
 */
#include "client/bibs/TBibAmbiguousWarningForm.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "client/results/ResultText.h"
#include "client/shell/Language.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

namespace plj::client {

namespace {

// Registers the factory with the window registry under this form's role for the start-up stage.
const bool registered =
    WindowRegistry::registerFactory({roles::BibAmbiguousWarningForm, 100,
                                     [] { return std::make_unique<TBibAmbiguousWarningForm>(); },
                                     WindowRegistry::Stage::AtStart, true, std::nullopt});

// Column indexes in the order of the header labels set in the constructor; setText and setData
// depend on this order matching.
enum Column { Discipline, Participant, Bibs, Results, Attempt, Event };

// An athlete's name takes precedence over a team's. An athlete without a name structure falls
// through to the team, and "-" is used when neither yields a name. Given name "Anna" and surname
// "Berg" give "Anna Berg".
QString participantOf(const ws::AmbiguousResultType& entry) {
    if (entry.Athlete && entry.Athlete->Name)
        return entry.Athlete->Name->givenName + QLatin1Char(' ') + entry.Athlete->Name->surName;
    if (entry.Team)
        return entry.Team->Name;
    return QStringLiteral("-");
}

}  // namespace

TBibAmbiguousWarningForm::TBibAmbiguousWarningForm(QWidget* parent)
    : TPLJForm(parent), ListView1(new QTreeWidget(this)) {
    setObjectName(roles::BibAmbiguousWarningForm.name());
    setWindowTitle(QStringLiteral("Startnummernzuordnung nicht eindeutig"));
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setHeaderLabels(
        {QStringLiteral("Disziplin"), replaceLanguageString(QStringLiteral("%lcAth%/%lcTeam%")),
         QStringLiteral("Startnummern"), QStringLiteral("Mehrdeutige Ergebnisse"),
         QStringLiteral("Versuch"), QStringLiteral("Veranstaltung")});
    auto* close = new QPushButton(QStringLiteral("Schließen"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListView1);
    layout->addWidget(close, 0, Qt::AlignRight);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    resize(720, 320);
}

void TBibAmbiguousWarningForm::showWarning(const std::vector<ws::AmbiguousResultType>& list) {
    // An empty list keeps the earlier rows and leaves the window's visibility unchanged.
    if (list.empty())
        return;
    ListView1->clear();
    for (const ws::AmbiguousResultType& entry : list) {
        QStringList bibs;
        QStringList results;
        // Bibs and results are collected in step, so the n-th result listed belongs to the n-th
        // bib; a missing result is passed to ResultToString as null.
        for (const ws::AmbiguousBibResultType& r : entry.AmbiguousBibResults) {
            bibs << QString::number(r.Bib);
            results << ResultToString(r.Result ? &*r.Result : nullptr, ResultFormat::Default,
                                      QString());
        }
        auto* row = new QTreeWidgetItem(ListView1);
        row->setText(Discipline, entry.Discipline ? entry.Discipline->FullName : QString());
        row->setText(Participant, participantOf(entry));
        row->setText(Bibs, bibs.join(QStringLiteral(", ")));
        row->setText(Results, results.join(QStringLiteral(", ")));
        row->setText(Attempt, QString::number(entry.Attempt));
        row->setText(Event, entry.Competition ? entry.Competition->Name : QString());
        // The ids a double click needs to go to the result.
        row->setData(
            Participant, Qt::UserRole,
            entry.Athlete ? entry.Athlete->AthleteID : (entry.Team ? entry.Team->TeamID : 0));
        // A missing discipline or event stores 0. The participant column holds the athlete id when
        // there is an athlete, otherwise the team id, and 0 when there is neither.
        row->setData(Discipline, Qt::UserRole,
                     entry.Discipline ? entry.Discipline->DisciplinID : 0);
        row->setData(Event, Qt::UserRole, entry.Competition ? entry.Competition->ID : 0);
    }
    show();
    // Each refill fits every column to its new contents.
    for (int c = 0; c < ListView1->columnCount(); ++c)
        ListView1->resizeColumnToContents(c);
}

}  // namespace plj::client
