/*
 * Holds the table of fault ids and their German message patterns, fills each %s in a pattern with
 * the given parameters, and throws the result as a PljFault. raise calls format, which searches
 * messages() for the id. The table is built once, on first use, and then shared by every later
 * call. Ids are written either as plain numbers or as named constants, some taken from
 * CupEvaluationFaults. format searches the entries in the order they are written, so that order
 * decides which pattern an id gets.
 */
#include "server/services/FaultCatalog.h"

#include "protocol/PljFault.h"
#include "server/services/CupEvaluationFaults.h"

namespace plj::server {

// Returns a reference to a function-local static, so the table lives until the program ends and
// each call after the first costs only the reference.
const std::vector<plj::ws::ExceptionMessageType>& FaultCatalog::messages() {
    // The immediately invoked lambda runs only on the first call; the language guarantees that a
    // function-local static is initialised once, even when several threads reach it at the same
    // time.
    static const std::vector<plj::ws::ExceptionMessageType> table = [] {
        // Pairs of id and pattern, held as narrow UTF-8 literals; each %s takes the next parameter
        // in order, and a pattern without %s uses no parameters. The grouping comments inside name
        // id ranges, but format depends only on the ids themselves.
        const std::pair<int, const char*> texts[] = {
            {2, "Eine Veranstaltung mit dem Namen \"%s\" existiert bereits."},
            {10, "Kein Teilnehmer hat den Blanko-Barcode %s."},
            {12, "Die neue Ergebniszuordnung kann vorhandene Ergebnisse nicht zuordnen."},
            {13, "Die Disziplin %s existiert nicht."},
            {21, "%s ist eine Disziplin und keine Auswertung."},
            {22, "Die Auswertung %s existiert nicht."},
            {35, "Für die Disziplin existieren bereits Läufe."},
            {36, "Für die Disziplin existieren bereits Läufe und Ergebnisse."},
            {37, "Für höhere Versuche existieren bereits Ergebnisse."},
            {38,
             "Die Mannschaftseinstellung kann nicht geändert werden: es gibt Läufe mit "
             "Ergebnissen."},
            {39, "Die Mannschaftseinstellung kann nicht geändert werden: es gibt bereits Läufe."},
            {40, "Die Startnummer %s gehört bereits einem anderen Teilnehmer."},
            {41, "Zur entfernten Startnummer %s gibt es Ergebnisse."},
            {44, "Der Teilnehmer ist in Wettkampflisten eingetragen."},
            {45, "Ergebnisse des Teilnehmers würden gelöscht."},
            {46, "Die Mannschaft hat Mitglieder oder Riegen mit Ergebnissen würden entfernt."},
            {47, "Ergebnisse der Mannschaft würden gelöscht."},
            {48, "Die Mannschaft ist in Wettkampflisten eingetragen."},
            {51,
             "Die neue Ergebniszuordnung kann vorhandene Ergebnisse nicht zuordnen "
             "(Startnummern)."},
            {52, "Die neue Ergebniszuordnung kann vorhandene Ergebnisse nicht zuordnen (Bahnen)."},
            {54,
             "Die neue Ergebniszuordnung kann vorhandene Ergebnisse nicht zuordnen (Teilnehmer)."},
            {56,
             "Die neue Ergebniszuordnung kann vorhandene Ergebnisse nicht zuordnen "
             "(Mannschaften)."},
            {57, "Vorlage %s, Parameter %s: der globale Parameter \"%s\" existiert nicht."},
            {61, "Eine Mannschaft ist bereits in einer anderen Riege."},
            {66, "Die Riege ist einer Disziplin zugeordnet."},
            {67, "Die Riege der Mannschaft gehört zu einem anderen Wettkampf."},
            {70, "Der Disziplin sind Riegen anderer Wettkämpfe zugeordnet."},
            {71, "Die Riege ist Disziplinen eines anderen Wettkampfs zugeordnet."},
            {73, "Riege und Disziplin gehören zu verschiedenen Wettkämpfen."},
            {74, "Die Riege enthält Mannschaften eines anderen Wettkampfs."},
            {80, "Der Cup %s existiert nicht."},
            {100, "Die Spalte enthält Werte."},
            {102, "Ein Parameter verweist auf einen Parameter der Veranstaltung."},
            {110, "Cup-Auswertungen verwenden Quellen dieser Veranstaltungen."},
            {117, "Der Verein rechnet für Mannschaften ab."},
            {118, "Der Verein hat Teilnehmer."},
            {119, "Der Teilnehmer hat bereits eine Startnummer."},
            {122, "Die Startnummer %s bezeichnet nicht genau einen Teilnehmer."},
            {143, "Die Eingaben werden von der Vorlage \"%s\" nicht unterstützt."},
            {151, "Die Riege ist im Zeitplan eingetragen."},
            {153, "Der Wettkampfort ist im Zeitplan eingetragen."},
            {168, "Die Disziplin ist im Zeitplan eingetragen."},
            {169, "Eine entfernte Zuordnung ist im Zeitplan eingetragen."},
            {178, "Die Startnummern würden Ergebnisse mehrdeutig machen."},
            {179, "Startnummer und neue Mannschaft würden Ergebnisse mehrdeutig machen."},
            {180, "Der Veranstaltungsparameter \"%s\" wird von einer Auswertung verwendet."},
            {181, "Der Cup-Parameter wird von einer Auswertung verwendet."},
            {182, "Die Ergebnisart kann nicht geändert werden: es gibt bereits Ergebnisse."},
            {183, "Die Browser-Sitzung ist unbekannt oder abgelaufen."},
            {OperationNotAvailable, "Operation nicht verfügbar: %s"},
            {UnknownTransaction, "Die Transaktion %s ist unbekannt oder abgelaufen."},
            {CompetitionMissing, "Die Veranstaltung %s existiert nicht."},
            {ReadOnlyTransaction, "In einer Nur-Lese-Transaktion kann nichts geändert werden."},
            {ObjectMissing, "Das Objekt %s existiert nicht."},
            {EmptyName, "Der Name darf nicht leer sein."},
            {RequestTooLarge, "Die Anfrage ist zu groß."},
            {StorageFailure, "Fehler der Datenbank: %s"},
            {NoTransaction, "Es ist keine Transaktion offen."},
            {EmptyKey, "Der Schlüssel darf nicht leer sein."},
            {ServerBusy, "Der Server ist ausgelastet, bitte später erneut versuchen: %s"},
            {AgeClassNameExists, "Eine Altersklasse mit dem Namen \"%s\" existiert bereits."},
            {InvalidParameterName, "Ungültiger Name für Parameter: \"%s\""},
            {InvalidParameterText,
             "Vorlage %s, Parameter %s: \"%s\" ist kein gültiger Parameterwert."},
            {ParameterCount, "Die Vorlage %s erwartet %s Parameter, angegeben sind %s."},
            {ProviderCycle,
             "Die Quelle %s hängt von der Auswertung %s ab und kann nicht ihre Eingabe sein."},
            {ForeignProvider, "Die Quelle %s gehört zu einer anderen Veranstaltung."},
            {NoSource, "Eine Auswertung braucht mindestens eine Quelle."},
            {OnlySource, "Die Auswertung %s ist die einzige Quelle der Auswertung %s."},
            {AgeClassMissing, "Die Altersklasse %s existiert nicht."},
            {CollectionMissing, "Die Zusammenstellung %s existiert nicht."},
            {InvalidEventFile, "Die Datei ist keine gültige Veranstaltungsdatei: %s"},
            {InvalidAttempts, "Ungültige Anzahl Versuche: %s"},
            {ParameterMissing, "Der Parameter \"%s\" existiert nicht."},
            {TemplateMissing, "Die Auswertungsvorlage %s existiert nicht."},
            {InvalidParameterValue, "Ungültiger Wert für Parameter \"%s\"."},
            {InvalidSortIndex, "Ungültiger Sortierindex %s."},
            {AthleteMissing, "Der Teilnehmer %s existiert nicht."},
            {TeamMissing, "Die Mannschaft %s existiert nicht."},
            {ClubMissing, "Der Verein %s existiert nicht."},
            {InvalidBib, "Ungültige Startnummer %s: Startnummern sind ganze Zahlen größer 0."},
            {InvalidYearOfBirth, "Ungültiges Geburtsjahr %s: erlaubt sind 0 (unbekannt) bis 9999."},
            {BlankBarcodeTaken, "Der Blanko-Barcode %s ist bereits dem Teilnehmer %s zugeordnet."},
            {BlankBarcodeNotIssued,
             "Der Blanko-Barcode %s wurde in dieser Veranstaltung nicht ausgegeben."},
            {InvalidCount, "Ungültige Anzahl: %s"},
            {NotForDiscipline, "%s kann nicht an der Disziplin %s teilnehmen."},
            {InvalidAttempt, "Ungültiger Versuch %s: die Disziplin hat %s Versuche."},
            {ParticipantNotGiven, "Das Ergebnis nennt nicht genau einen Teilnehmer."},
            {InvalidResult, "Ungültiger Ergebniswert: %s"},
            {InvalidParticipantFile, "Die Teilnehmerdatei kann nicht importiert werden: %s"},
            {LaneEmpty, "Bahn %s in Lauf/Gruppe %s ist nicht besetzt."},
            {InvalidPdf, "Das %s. Dokument ist kein gültiges PDF-Dokument: %s"},
            {NoPdfDocuments, "Es wurden keine PDF-Dokumente zum Zusammenfügen übergeben."},
            {AgeClassInUse,
             "Die Altersklasse \"%s\" kann nicht gelöscht werden: ihr sind noch %s Disziplinen und "
             "%s "
             "Mannschaften zugeordnet."},
            {270, "Die Riege %s existiert nicht."},
            // Evaluation.
            {NeedsCupData,
             "Die Auswertung \"%s\" wird nur in einem Cup berechnet; in einer Veranstaltung fehlen "
             "ihr die Cup-Daten."},
            // Competition lists.
            {NotInList, "%s steht nicht in der Wettkampfliste der Disziplin %s."},
            {PositionOutOfRange,
             "Position %s für %s liegt außerhalb von Lauf/Gruppe %s (Positionen 1 bis %s)."},
            {ParticipantTwice,
             "%s ist mehrfach angegeben oder zwei Teilnehmer sollen auf "
             "dieselbe Position %s."},
            {InvalidHeat, "Ungültige Nummer für Lauf/Gruppe: %s"},
            {InvalidLockState, "Ungültiger Freigabestatus für die Wettkampfliste: %s"},
            {SquadOfOtherEvent, "Die Riege %s gehört nicht zur Veranstaltung der Disziplin %s."},
            // Cups.
            {CupEventAssigned, "Die Veranstaltung \"%s\" ist dem Cup bereits zugeordnet."},
            {CupEventNotAssigned, "Die Veranstaltung %s ist dem Cup nicht zugeordnet."},
            {CupItemMissing, "Der Cup-Eintrag %s existiert nicht."},
            {CupItemKind, "Der Cup-Eintrag %s ist kein Eintrag der Art \"%s\"."},
            {CupColumnNameEmpty, "Der Spaltenname darf nicht leer sein."},
            {CupColumnNameExists, "Eine Spalte mit dem Namen \"%s\" existiert bereits."},
            {CupColumnMissing, "Die Spalte %s existiert nicht."},
            {CupColumnForeign, "Die Spalte %s gehört nicht zu diesem Cup-Eintrag."},
            {CupEntryOutside, "Der Eintrag %s gehört zu keiner Veranstaltung des Cups %s."},
            {CupAggregatorState, "Die Auswertung %s: %s"},
            {CupInvalidMinimum, "Ungültige Mindestteilnahmen %s: erlaubt sind 0 bis 100."},
            {CupEntryKind, "Der Eintrag %s ist kein Eintrag der Art \"%s\"."},
            // Access key.
            {AccessKeyRequired, "Zugriff verweigert"},
            {AccessKeyWrong, "Zugriff verweigert: Der Zugangsschlüssel ist falsch."},
            {AccessKeyTooManyTries,
             "Zugriff verweigert: Zu viele falsche Zugangsschlüssel von dieser Adresse. Bitte "
             "später erneut versuchen."},
            // Cup evaluations and compilations (322-329, ids in CupEvaluationFaults).
            {CupEvaluationFaults::OneSourcePerEvent,
             "Die Cup-Summe %s hat bereits eine Quelle aus der Veranstaltung von %s."},
            {CupEvaluationFaults::CupEvaluationAsInput,
             "Die Cup-Auswertung %s kann keine Quelle der Veranstaltungsauswertung %s sein."},
            {CupEvaluationFaults::FeedsEventEvaluation,
             "Die Auswertung %s ist Quelle der Veranstaltungsauswertung %s und kann daher keine "
             "Cup-Auswertung werden."},
            {CupEvaluationFaults::NoOwnSourceLeft,
             "Die Cup-Auswertung %s hat keine Quelle aus ihrer eigenen Veranstaltung mehr und kann "
             "daher nicht aus dem Cup entfernt werden."},
            {CupEvaluationFaults::CollectionNeedsCupEvaluations,
             "Die Auswertung %s ist keine Auswertung des Cups %s."},
            // Discipline places and the schedule (360-369, ids in PlaceFaults).
            {360, "Die Wettkampfanlage %s existiert nicht."},
            {361, "Der Zeitplaneintrag %s existiert nicht."},
            {362, "Die Zuordnung %s von Disziplin und Wettkampfanlage existiert nicht."},
            {363, "Die Wettkampfanlage braucht einen Namen."},
            {364, "Die Disziplin %s gehört nicht zur Veranstaltung der Wettkampfanlage."},
            {365, "Die Riege %s gehört nicht zur Veranstaltung der Wettkampfanlage %s."},
            {366, "Der Zeitplaneintrag braucht eine gültige Startzeit."},
            // Result history (350-359; raised by number from ResultHistoryService).
            {350, "Die Ergebnisänderung %s existiert nicht."},
            {351,
             "Die Änderung kann nicht rückgängig gemacht werden: das Ergebnis wurde seitdem "
             "geändert und lautet jetzt %s (geändert %s von %s)."},
            {352, "Die Ergebnisänderung %s kann nicht rückgängig gemacht werden: %s"},
        };
        // The vector keeps the order of the pairs, so when an id appears more than once, the first
        // entry is the one format finds.
        std::vector<plj::ws::ExceptionMessageType> v;
        // fromUtf8 turns the narrow literals, umlauts included, into QString; the id is copied
        // unchanged.
        for (const auto& [id, text] : texts)
            v.push_back({id, QString::fromUtf8(text)});
        // This vector becomes the static table; the lambda does not run again.
        return v;
    }();
    return table;
}

// A linear search over the whole table on every call; only the first entry whose id matches is
// formatted.
QString FaultCatalog::format(int id, const QStringList& parameters) {
    for (const auto& m : messages()) {
        if (m.ExceptionID != id)
            continue;
        QString out;
        const QString& text = m.ExceptionMessage;
        // The index of the parameter that the next %s marker takes; it advances on every marker,
        // even once the parameters have run out.
        int next = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            // Only the exact pair of a percent sign followed by s counts as a marker. A percent
            // sign followed by anything else, or one standing last in the pattern, is copied as it
            // is.
            if (text.at(i) == QLatin1Char('%') && i + 1 < text.size() &&
                text.at(i + 1) == QLatin1Char('s')) {
                // Example: "Ungültige Anzahl Versuche: %s" with {"0"} gives "Ungültige Anzahl
                // Versuche: 0". When there are fewer parameters than markers, the extra markers
                // become empty text, and parameters beyond the last marker are dropped.
                out += next < parameters.size() ? parameters.at(next) : QString();
                ++next;
                // Steps past the s, so the marker's second character is not copied into the
                // output.
                ++i;
            } else {
                // Every other character is copied one at a time, so the rest of the pattern comes
                // through unchanged.
                out += text.at(i);
            }
        }
        return out;
    }
    // For an id with no pattern, the message is just the parameters joined by comma and space:
    // {"7", "Lauf"} gives "7, Lauf", and no parameters give an empty message.
    return parameters.join(QLatin1String(", "));
}

// Never returns normally; every path through it ends in the throw.
void FaultCatalog::raise(int id, const QStringList& parameters) {
    // Besides the formatted text, the fault carries the id and the raw parameters, copied into a
    // std::vector in their original order, so whoever catches it gets both the finished message
    // and its parts.
    throw plj::ws::PljFault(format(id, parameters), id,
                            std::vector<QString>(parameters.cbegin(), parameters.cend()));
}

}  // namespace plj::server
