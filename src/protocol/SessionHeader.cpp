/*
 * Moves session and transaction IDs between this object and SOAP headers. The client calls write
 * before a request and read after the answer; the server calls readRequest, then writeResponse.
 * Header elements are matched by local name.
 */
#include "protocol/SessionHeader.h"

#include "protocol/WsNamespaces.h"
#include "protocol/XmlNodes.h"

namespace plj::ws {

void SessionHeader::write(SoapEnvelope& request, bool transactional) const {
    // With an empty session ID nothing is written, so a transaction ID never travels alone.
    if (sessionId_.isEmpty())
        return;
    xmlNodePtr header = request.ensureHeader();
    xmlNodePtr session = xmlNewDocNode(request.doc(), nullptr, BAD_CAST "Session", nullptr);
    xmlAddChild(header, session);
    xmlSetNs(session, xmlNewNs(session, BAD_CAST kHeaderNs, nullptr));
    xmlSetProp(session, BAD_CAST "ID", BAD_CAST sessionId_.toUtf8().constData());
    if (transactional && !transactionId_.isEmpty()) {
        // Transaction goes inside Session and reuses its namespace.
        xmlNodePtr txn = xmlNewChild(session, session->ns, BAD_CAST "Transaction", nullptr);
        xmlSetProp(txn, BAD_CAST "ID", BAD_CAST transactionId_.toUtf8().constData());
    }
}

void SessionHeader::readRequest(const SoapEnvelope& request) {
    // Both IDs are cleared first, so a request without a header or without Session leaves them
    // empty.
    sessionId_.clear();
    transactionId_.clear();
    const xmlNode* header = request.header();
    if (header == nullptr)
        return;
    for (const xmlNode* e : xml::children(header)) {
        if (xml::hasName(e, "Session")) {
            sessionId_ = xml::attribute(e, "ID");
            if (const xmlNode* t = xml::findChild(e, "Transaction"))
                transactionId_ = xml::attribute(t, "ID");
        } else if (xml::hasName(e, "Transaction") && transactionId_.isEmpty()) {
            // A Transaction beside Session counts only while no ID is known yet; a later Session
            // with a Transaction inside still overrides it.
            transactionId_ = xml::attribute(e, "ID");
        }
    }
}

void SessionHeader::writeResponse(SoapEnvelope& response,
                                  const std::optional<QString>& transaction) const {
    xmlNodePtr header = response.ensureHeader();
    // Unlike write, Session and Transaction are siblings here, each declaring the header namespace
    // with the plj prefix.
    xmlNodePtr session = xmlNewChild(header, nullptr, BAD_CAST "Session", nullptr);
    xmlSetNs(session, xmlNewNs(session, BAD_CAST kHeaderNs, BAD_CAST "plj"));
    xmlSetProp(session, BAD_CAST "ID", BAD_CAST sessionId_.toUtf8().constData());
    if (transaction) {
        xmlNodePtr txn = xmlNewChild(header, nullptr, BAD_CAST "Transaction", nullptr);
        xmlSetNs(txn, xmlNewNs(txn, BAD_CAST kHeaderNs, BAD_CAST "plj"));
        // An empty string means the transaction ended, so Transaction is written without an ID
        // attribute.
        if (!transaction->isEmpty())
            xmlSetProp(txn, BAD_CAST "ID", BAD_CAST transaction->toUtf8().constData());
    }
}

void SessionHeader::read(const SoapEnvelope& response) {
    const xmlNode* header = response.header();
    if (header == nullptr)
        return;
    const xmlNode* session = nullptr;
    const xmlNode* transaction = nullptr;
    for (const xmlNode* e : xml::children(header)) {
        // Only the first Session and the first Transaction in the header count.
        if (session == nullptr && xml::hasName(e, "Session"))
            session = e;
        if (transaction == nullptr && xml::hasName(e, "Transaction"))
            transaction = e;
    }
    if (session == nullptr)
        return;
    const QString id = xml::attribute(session, "ID");
    if (id.isNull())
        return;  // no ID attribute at all
    // An empty ID keeps the current session ID but still lets the Transaction below update the
    // transaction ID.
    if (!id.isEmpty())
        sessionId_ = id;
    if (transaction != nullptr)
        transactionId_ = xml::attribute(transaction, "ID");
}

}  // namespace plj::ws
