/*
 * Creates an empty event through one synchronous createCompetition call and turns every failure
 * into fields of the returned Result instead of an exception.
 */
#include "client/wizard/TQuickCompCreation.h"

#include "client/backend/AccessKeyCall.h"
#include "client/backend/TCommunicationThread.h"
#include "client/backend/TCompetitionUrlHolder.h"
#include "protocol/CompetitionManagementPortType.h"
#include "protocol/PljFault.h"

namespace plj::client::wizard {

TQuickCompCreation::Result TQuickCompCreation::createSimpleComp(const QString& name,
                                                                const QDate& date) {
    Result result;
    try {
        // The guard is held for the whole call and is released when the try block is left, also by
        // an exception.
        const TCommunicationThread::ChannelGuard slot;
        const ws::createCompetitionResponse created =
            callWithAccessKey([&](ws::HttpTransport& transport) {
                return ws::GetCompetitionManagementPortType(
                           false, TCompetitionUrlHolder::instance().getFullUrl(CMS), &transport)
                    ->createCompetition(ws::CompetitionInfoType{name.trimmed(), date});
            });
        if (!created.Competition)
            throw ws::SoapError(QStringLiteral("Error creating new competition"));
        // competitionId is set only here, so it keeps its default 0 on every failure path.
        result.competitionId = created.Competition->ID;
    } catch (const ws::PljFault& fault) {
        result.error = fault.message();
        result.exceptionId = fault.exceptionId();
        for (const QString& p : fault.parameters())
            result.parameters << p;
    } catch (const std::exception& e) {
        const auto* soap = dynamic_cast<const ws::SoapError*>(&e);
        // SoapError text is taken from message(). Any other exception gives its what() text, read
        // as UTF-8.
        result.error = soap != nullptr ? soap->message() : QString::fromUtf8(e.what());
    }
    return result;
}

}  // namespace plj::client::wizard
