#pragma once

#include <QString>

namespace plj::client {

// What the compilation view's certificate actions offer for the linked document: set up a
// document, print/edit it, discard the link, and what the window shows about the link.
struct CertActionState {
    // What the view knows.
    struct Input {
        QString path;             // the linked document, empty without one
        bool fileExists = false;  // the document is there on this computer
        bool hasRows = false;
        bool isCup = false;  // a cup's compilation: the same actions
        bool loading = false;
        bool savingPath = false;    // the set-up window stores a path
        bool removingPath = false;  // the link is being removed
    };

    bool setup = false;
    bool print = false;
    bool discard = false;
    // The group "Urkunde verknüpft" with the path as link.
    bool linkShown = false;
    // The note that the linked document cannot be found here.
    bool missingNote = false;
    QString printCaption;

    static CertActionState of(const Input& input);
};

}  // namespace plj::client
