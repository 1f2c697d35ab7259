#pragma once

#include <QString>
#include <QStringList>

namespace plj::client {

// What tells the document set-up windows apart (certificates, receipts, running orders): where
// the link is stored, which template is offered, and the words of the window. The mechanism
// itself is TMergeDocSetupForm.
struct DocSetupKind {
    // Where the existing documents offered as templates come from: the evaluations of every
    // event and cup (paths stored per collection), or the events (paths stored per event).
    enum class ListSource { Collections, Events };

    QString windowTitle;
    QString pathKey;
    QString typeKey;       // the running order's kind ("TEAM"/"SQUAD"); empty for the others
    QString templateFile;  // relative to the program's folder
    QString hint;
    QString existingChoice;
    ListSource listSource = ListSource::Events;
    QStringList columns;  // of the list of existing documents; the path is the last one
    QString loadingText;
    QString emptyText;
    QString loadCaption;  // error captions of the four requests
    QString saveCaption;
    QString removeCaption;
    QString listCaption;
    QString setUpCaption;   // missing standard template
    QString chooseCaption;  // no row chosen
    QString createCaption;  // making the document
    QString saveFailedText;
    QString chooseFromListText;
    QString linkFailedText;
    QString createErrorText;
    QString copyFailedText;
    QString openDialogCaption;  // "manuell einrichten"
    QString saveDialogCaption;

    static const DocSetupKind& certificates();
    static const DocSetupKind& receipts();
    static const DocSetupKind& teamSchedules();
};

}  // namespace plj::client
