/*
 * Maps each discipline request kind to the transaction mode the communication thread runs it
 * under, and to the caption that labels a reported fault of that kind.
 */
#include "client/disciplines/TDisciplinRequest.h"

namespace plj::client {

// Load reads only, create and modify read and write, remove uses tm_None; a kind outside the four
// enumerators also falls through to tm_None.
TTransactionMode TDisciplinRequest::transactionMode() const {
    switch (kind) {
        case drk_Load:
            return tm_readonly;
        case drk_Create:
        case drk_Modify:
            return tm_readwrite;
        case drk_Remove:
            return tm_None;
    }
    return tm_None;
}

QString TDisciplinRequest::caption(TDisciplinRequestKind kind) {
    switch (kind) {
        case drk_Load:
            return QStringLiteral("Disziplinliste laden");
        case drk_Create:
            return QStringLiteral("Disziplin anlegen");
        case drk_Modify:
            return QStringLiteral("Disziplindaten ändern");
        case drk_Remove:
            return QStringLiteral("Disziplin entfernen");
    }
    return {};
}

}  // namespace plj::client
