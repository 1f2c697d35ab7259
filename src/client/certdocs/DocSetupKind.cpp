/*
 * Holds the three fixed configurations of the document set-up window: certificates, receipts and
 * team schedules. Each is a function-local static built once by a lambda on the first call, so the
 * returned reference stays valid for the rest of the program. A configuration names the key that
 * stores the document path, the template copied for a new document, and every caption and message
 * the window shows. Only certificates list from evaluation collections with four columns; the
 * other two leave listSource at its default and show an event and a path.
 */
#include "client/certdocs/DocSetupKind.h"

namespace plj::client {

const DocSetupKind& DocSetupKind::certificates() {
    static const DocSetupKind kind = [] {
        DocSetupKind k;
        k.windowTitle = QStringLiteral("Urkunde für Wertung einrichten");
        // The same key as CertDocList::kPathKey, which rowsOf searches for stored paths; the two
        // must stay equal, or existing certificates will not be listed.
        k.pathKey = QStringLiteral("AggColl_CertDocPath");
        // A relative path, resolved wherever the window looks for its templates.
        k.templateFile = QStringLiteral("Templates/Urkundenvorlage.docx");
        k.hint = QStringLiteral(
            "Die Urkunde ist ein Serienbrief-Dokument der Textverarbeitung. Seine Datenquelle ist "
            "eine csv-Datei mit den Daten der Wertung, die beim Drucken im Ordner des Dokuments "
            "angelegt wird.");
        k.existingChoice = QStringLiteral("bestehende Urkunde als Vorlage verwenden");
        // Collections are listed as CertDocRow entries, so the four columns follow its name, type,
        // origin and path.
        k.listSource = ListSource::Collections;
        k.columns = {QStringLiteral("Auswertung"), QStringLiteral("Typ"),
                     QStringLiteral("Ursprung"), QStringLiteral("Pfad")};
        k.loadingText = QStringLiteral("Lade Urkunden...");
        k.emptyText = QStringLiteral("Keine bestehenden Urkunden gefunden");
        k.loadCaption = QStringLiteral("Urkundenpfad laden");
        k.saveCaption = QStringLiteral("Urkundenpfad speichern");
        k.removeCaption = QStringLiteral("Urkundenpfad entfernen");
        k.listCaption = QStringLiteral("Urkundenpfade laden");
        k.setUpCaption = QStringLiteral("Urkunden einrichten");
        k.chooseCaption = QStringLiteral("Urkunde einrichten");
        k.createCaption = QStringLiteral("Urkundenvorlage anlegen");
        // This message and the other failure texts below are shown under the matching caption
        // above.
        k.saveFailedText = QStringLiteral(
            "Pfad zur Urkunde konnte nicht gespeichert werden. Verknüpfen Sie Datei manuell oder "
            "versuchen Sie es erneut.");
        k.chooseFromListText = QStringLiteral("Bitte Urkundenvorlage aus Liste wählen");
        k.linkFailedText = QStringLiteral(
            "Die Datenquelle konnte nicht mit der Urkundenvorlage verknüpft werden.");
        k.createErrorText = QStringLiteral("Fehler beim Erstellen der Urkundenvorlage: ");
        k.copyFailedText = QStringLiteral("Urkundenvorlage konnte nicht erstellt werden.");
        // Captions of the file dialogs for choosing an existing document and for saving a new one.
        k.openDialogCaption = QStringLiteral("Urkunde wählen");
        k.saveDialogCaption = QStringLiteral("Urkunde speichern unter");
        return k;
    }();
    return kind;
}

// Receipts store their path under a competition key and list existing documents as event and path
// only.
const DocSetupKind& DocSetupKind::receipts() {
    static const DocSetupKind kind = [] {
        DocSetupKind k;
        k.windowTitle = QStringLiteral("Quittungen einrichten");
        k.pathKey = QStringLiteral("Comp_BillingDocPath");
        k.templateFile = QStringLiteral("Templates/Quittungsvorlage.docx");
        // The %lcClub% placeholder is kept as written, in the same form that the bib windows pass
        // to replaceLanguageString.
        k.hint = QStringLiteral(
            "Die Quittung ist ein Serienbrief-Dokument der Textverarbeitung mit einer Quittung je "
            "%lcClub%. Seine Datenquelle ist die Datei \"Quittungsdaten.csv\", die beim Drucken "
            "im Ordner des Dokuments angelegt wird.");
        k.existingChoice = QStringLiteral("bestehende Quittung als Vorlage verwenden");
        // Two columns for this kind and for team schedules: the event and the document path.
        k.columns = {QStringLiteral("Veranstaltung"), QStringLiteral("Pfad")};
        k.loadingText = QStringLiteral("Lade Quittungen...");
        k.emptyText = QStringLiteral("Keine bestehenden Quittungen gefunden");
        k.loadCaption = QStringLiteral("Quittungspfad laden");
        k.saveCaption = QStringLiteral("Quittungspfad speichern");
        k.removeCaption = QStringLiteral("Quittungspfad entfernen");
        k.listCaption = QStringLiteral("Quittungspfade laden");
        k.setUpCaption = QStringLiteral("Quittungen einrichten");
        // Uses the same text as setUpCaption.
        k.chooseCaption = QStringLiteral("Quittungen einrichten");
        k.createCaption = QStringLiteral("Quittungsvorlage anlegen");
        k.saveFailedText = QStringLiteral(
            "Pfad zur Quittung konnte nicht gespeichert werden. Verknüpfen Sie Datei manuell oder "
            "versuchen Sie es erneut.");
        k.chooseFromListText = QStringLiteral("Bitte Quittungsvorlage aus Liste wählen");
        k.linkFailedText = QStringLiteral(
            "Die Datenquelle konnte nicht mit der Quittungsvorlage verknüpft werden.");
        k.createErrorText = QStringLiteral("Fehler beim Erstellen der Quittungsvorlage: ");
        k.copyFailedText = QStringLiteral("Quittungsvorlage konnte nicht erstellt werden.");
        k.openDialogCaption = QStringLiteral("Quittung wählen");
        k.saveDialogCaption = QStringLiteral("Quittungen speichern unter");
        return k;
    }();
    return kind;
}

// Team schedules have one sheet per team or squad, as the hint says.
const DocSetupKind& DocSetupKind::teamSchedules() {
    static const DocSetupKind kind = [] {
        DocSetupKind k;
        k.windowTitle = QStringLiteral("Ablaufplan einrichten");
        k.pathKey = QStringLiteral("Comp_TeamScheduleDocPath");
        // Only this kind sets typeKey; the other two leave it at its default.
        k.typeKey = QStringLiteral("Comp_TeamScheduleDocType");
        k.templateFile = QStringLiteral("Templates/Ablaufplanvorlage.docx");
        k.hint = QStringLiteral(
            "Der Ablaufplan ist ein Serienbrief-Dokument der Textverarbeitung mit einem Blatt je "
            "%lcTeam% oder Riege. Seine Datenquelle ist eine csv-Datei mit dem Zeitplan, die beim "
            "Drucken im Ordner des Dokuments angelegt wird.");
        k.existingChoice = QStringLiteral("bestehenden Ablaufplan als Vorlage verwenden");
        // Listed like receipts, with the event and the path.
        k.columns = {QStringLiteral("Veranstaltung"), QStringLiteral("Pfad")};
        k.loadingText = QStringLiteral("Lade Ablaufpläne...");
        k.emptyText = QStringLiteral("Keine bestehendenen Ablaufpläne gefunden");
        k.loadCaption = QStringLiteral("Ablaufplanpfad laden");
        k.saveCaption = QStringLiteral("Ablaufplanpfad speichern");
        k.removeCaption = QStringLiteral("Ablaufplanpfad entfernen");
        k.listCaption = QStringLiteral("Ablaufplanpfade laden");
        k.setUpCaption = QStringLiteral("Ablaufplan einrichten");
        k.chooseCaption = QStringLiteral("Ablaufplan einrichten");
        k.createCaption = QStringLiteral("Ablaufplanvorlage anlegen");
        k.saveFailedText = QStringLiteral(
            "Pfad zum Ablaufplan konnte nicht gespeichert werden. Verknüpfen Sie Datei manuell "
            "oder versuchen Sie es erneut.");
        k.chooseFromListText = QStringLiteral("Bitte Ablaufplanvorlage aus Liste wählen");
        k.linkFailedText = QStringLiteral(
            "Die Datenquelle konnte nicht mit der Ablaufplanvorlage verknüpft werden.");
        k.createErrorText = QStringLiteral("Fehler beim Erstellen der Ablaufplanvorlage: ");
        k.copyFailedText = QStringLiteral("Ablaufplanvorlage konnte nicht erstellt werden.");
        k.openDialogCaption = QStringLiteral("Ablaufplan wählen");
        // The last pair of dialog captions, matching the other kinds, for opening and saving the
        // schedule.
        k.saveDialogCaption = QStringLiteral("Ablaufplan speichern unter");
        return k;
    }();
    return kind;
}

}  // namespace plj::client
