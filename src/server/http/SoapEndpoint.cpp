/*
 * Turns one SOAP request body into an HTTP status and an answer body. handle parses the envelope
 * with the dispatcher, applies the optional access check, and resolves the caller's session
 * through the session registry. It then checks the SOAPAction header against the operation, locks
 * the named transaction if there is one, and runs the operation in a CallContext. Every answer
 * that gets past the access check carries a session header, and answer() maps faults to status
 * 500.
 */
#include "server/http/SoapEndpoint.h"

#include "protocol/AccessKey.h"
#include "protocol/SessionHeader.h"
#include "protocol/SoapDispatcher.h"
#include "server/services/FaultCatalog.h"
#include "server/session/CallContext.h"
#include "server/session/SessionRegistry.h"
#include "server/session/TransactionRegistry.h"

namespace plj::server {

using namespace plj::ws;

namespace {

// The answer's session header: the caller's session and the state of its transaction.
void writeHeader(SoapEnvelope& env, const QString& session,
                 const std::optional<QString>& transaction) {
    SessionHeader header;
    header.setSessionId(session);
    header.writeResponse(env, transaction);
}

SoapEndpoint::Answer answer(SoapEnvelope& env) {
    // Any fault envelope becomes status 500, whether it came from parsing, the access check, the
    // SOAPAction check or the operation itself; everything else is 200.
    return {env.isFault() ? 500 : 200, env.toBytes()};
}

// Builds a Server fault whose text comes from the catalog for the id; the detail repeats the same
// id and parameters, with the parameters as a vector.
SoapEnvelope faultEnvelope(int id, const QStringList& parameters) {
    return SoapFault{
        SoapFault::Code::Server, FaultCatalog::format(id, parameters),
        EPlExceptionDetail{id, std::vector<QString>(parameters.cbegin(), parameters.cend())}}
        .toEnvelope();
}

}  // namespace

SoapEndpoint::Answer SoapEndpoint::handle(PortType port, QByteArrayView body,
                                          const char* soapAction, const AccessCheck& access) const {
    auto parsed = dispatcher_.parse(port, body);
    // A body the dispatcher cannot parse gets its fault back at once, without a session header,
    // because there is no request envelope to read one from.
    if (auto* fault = std::get_if<SoapFault>(&parsed)) {
        SoapEnvelope env = fault->toEnvelope();
        return answer(env);
    }
    const SoapDispatcher::Request& request = std::get<SoapDispatcher::Request>(parsed);
    // A refused caller gets neither an operation nor a session.
    if (access) {
        // The key is read from the request envelope. A nonzero result is the fault id, returned as
        // a Client fault with no text parameters, before any session is resolved.
        if (const int refused = access(AccessKey::read(request.envelope)); refused != 0) {
            SoapEnvelope env = SoapFault{
                SoapFault::Code::Client, FaultCatalog::format(refused, {}),
                EPlExceptionDetail{
                    refused, {}}}.toEnvelope();
            return answer(env);
        }
    }
    SessionHeader header;
    header.readRequest(request.envelope);
    // The session is resolved before the SOAPAction check so that even a mismatch answer names the
    // session in use.
    const QString session = sessions_.resolve(header.sessionId());

    if (soapAction != nullptr && *soapAction != '\0') {
        const QByteArray expected = plj::ws::soapAction(port, request.info->name);
        QByteArray given(soapAction);
        // Both the bare and the quoted form are accepted: if the expected value is "X" with
        // quotes, a header given as X matches once the quotes are added. The fault text echoes at
        // most 200 bytes of the given header.
        if (given != expected && '"' + given + '"' != expected) {
            SoapEnvelope env = SoapFault{
                SoapFault::Code::Client,
                QStringLiteral("SOAPAction %1 passt nicht zur Operation %2")
                    .arg(QString::fromUtf8(given.left(200)), QLatin1String(request.info->name)),
                EPlExceptionDetail{
                    0, {}}}.toEnvelope();
            writeHeader(env, session, std::nullopt);
            return answer(env);
        }
    }

    // Calls of one transaction run one after the other: the lock is held until the answer.
    const std::shared_ptr<OpenTransaction> found =
        header.transactionId().isEmpty() ? nullptr : transactions_.find(header.transactionId());
    std::unique_lock<std::mutex> txnLock;
    std::shared_ptr<OpenTransaction> txn;
    if (found) {
        // The transaction's mutex is taken before finished and sessionId are read. txnLock keeps
        // it held until handle returns, which is across invoke and the header write.
        txnLock = std::unique_lock(found->mutex);
        // A transaction that is finished or belongs to another session is treated as absent. For
        // example, using another session's transaction id leads to the UnknownTransaction fault
        // below.
        if (!found->finished && found->sessionId == session)
            txn = found;
    }
    if (!header.transactionId().isEmpty()) {
        const bool isRollback = qstrcmp(request.info->name, "rollbackTransaction") == 0;
        // rollbackTransaction is let through with no transaction (txn stays null), so rolling back
        // a transaction that is gone reaches the operation instead of faulting here.
        if (!txn && !isRollback) {
            SoapEnvelope env =
                faultEnvelope(FaultCatalog::UnknownTransaction, {header.transactionId()});
            writeHeader(env, session, QString());
            return answer(env);
        }
    }

    // txn is null when no transaction header was sent, and in the rollback case above.
    // context.transactionHeader() later supplies the transaction state written into the answer.
    CallContext context(pool_, transactions_, session, txn);
    ServerCall call(request.envelope, request.operation);
    call.setContext(&context);
    SoapEnvelope response = dispatcher_.invoke(request, call);
    // lastUsed is updated only for a transaction that was found and is still held under its lock.
    if (txn)
        txn->lastUsed = OpenTransaction::Clock::now();
    writeHeader(response, session, context.transactionHeader());
    return answer(response);
}

}  // namespace plj::server
