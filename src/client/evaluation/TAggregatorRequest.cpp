/*
 * Derives a request's transaction mode from its kind and gives each request kind the caption shown
 * for it.
 */
#include "client/evaluation/TAggregatorRequest.h"

namespace plj::client {

TTransactionMode TAggregatorRequest::transactionMode() const {
    // Only a load reads, while create, modify and remove all need a read-write transaction.
    return kind == ark_Load ? tm_readonly : tm_readwrite;
}

QString TAggregatorRequest::caption(TAggregatorRequestKind kind) {
    switch (kind) {
        case ark_Load:
            return QStringLiteral("Ergebnisbaum laden");
        case ark_Create:
            return QStringLiteral("Ergebnis-Aggregator anlegen");
        case ark_Modify:
            return QStringLiteral("Ergebnis-Aggregatordaten ändern");
        case ark_Remove:
            return QStringLiteral("Ergebnis-Aggregator entfernen");
    }
    // Reached only for a value outside the four kinds, for example an int cast to the enum, which
    // gets an empty caption.
    return {};
}

}  // namespace plj::client
