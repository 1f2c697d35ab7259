/*
 * Test-side client for the server. Every port type except the programme-info one shares one curl
 * transport, and that transport stamps each outgoing SOAP envelope with the session header and
 * access key and reads the header back from each reply. Next to it are raw curl helpers that send
 * requests byte for byte, and wrappers that turn a call's exception into a fault id.
 */
#include "TestClient.h"

#include <curl/curl.h>

#include "protocol/AccessKey.h"
#include "protocol/PljFault.h"
#include "protocol/SoapError.h"

using namespace plj::ws;

TestClient::TestClient(QString baseUrl) {
    // The hook reads transactional and accessKey at send time, so changing them between calls
    // affects the next request without rebuilding any proxy.
    transport_.setBeforeSend([this](SoapEnvelope& env) {
        header_.write(env, transactional);
        AccessKey::write(env, accessKey);
    });
    // Reading the header from every reply keeps header_ in step with what the server last
    // returned, so the next request echoes it back.
    transport_.setAfterReceive([this](SoapEnvelope& env) { header_.read(env); });
    // For example, a base URL ending in "/" plus a service name "X" gives ".../X/"; the base URL
    // must already end with a slash.
    const auto url = [&](PortType port) {
        return baseUrl + QLatin1String(portTypeInfo(port).serviceName) + u'/';
    };
    cms_ =
        GetCompetitionManagementPortType(false, url(PortType::CompetitionManagement), &transport_);
    dss_ = GetDisciplinSetupPortType(false, url(PortType::DisciplinSetup), &transport_);
    drs_ = GetDataRetrievalPortType(false, url(PortType::DataRetrieval), &transport_);
    das_ = GetDataAquisitionPortType(false, url(PortType::DataAquisition), &transport_);
    uis_ = GetUiStorePortType(false, url(PortType::UiStore), &transport_);
    uir_ = GetUiRetrievalPortType(false, url(PortType::UiRetrieval), &transport_);
    tos_ = GetToolingPortType(false, url(PortType::Tooling), &transport_);
    // Built without the shared transport, so these calls carry no session header or access key.
    pis_ = GetProgrammInfoWebService(false, url(PortType::ProgrammInfo));
    crs_ = GetCupRetrievalPortType(false, url(PortType::CupRetrieval), &transport_);
    css_ = GetCupSetupPortType(false, url(PortType::CupSetup), &transport_);
}

void TestClient::begin(bool readOnly) {
    // The beginTransaction request itself goes out marked as not transactional; the flag turns on
    // only if that call returns, so a throwing begin leaves it false.
    transactional = false;
    cms_->beginTransaction(readOnly);
    transactional = true;
}

void TestClient::commit() {
    cms_->commitTransaction();
}

void TestClient::rollback() {
    cms_->rollbackTransaction();
}

CompetitionType TestClient::create(const QString& name, const QDate& date) {
    CompetitionInfoType info;
    info.Name = name;
    info.Date = date;
    return *cms_->createCompetition(info).Competition;
}

QStringList TestClient::competitionNames() {
    QStringList names;
    for (const CompetitionType& c : drs_->getCompetitions())
        names << c.Name;
    return names;
}

namespace {

// A curl write callback that appends each chunk to the QByteArray passed as WRITEDATA. Returning
// the full size*count tells curl every byte was taken; any other value would abort the transfer.
size_t collect(char* data, size_t size, size_t count, void* target) {
    static_cast<QByteArray*>(target)->append(data, qsizetype(size * count));
    return size * count;
}

RawReply perform(const QString& url, const QByteArray* body, const QByteArray& soapAction) {
    CURL* curl = curl_easy_init();
    RawReply reply;
    const QByteArray u = url.toUtf8();
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: text/xml");
    QByteArray action;
    if (!soapAction.isEmpty()) {
        action = "SOAPAction: " + soapAction;
        headers = curl_slist_append(headers, action.constData());
    }
    curl_easy_setopt(curl, CURLOPT_URL, u.constData());
    // A null body means GET: no POST option is set and the Content-Type and SOAPAction headers are
    // not attached.
    if (body != nullptr) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body->constData());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body->size()));
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    }
    // Sends the path unchanged, without curl collapsing "../" or "./" segments.
    curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 30000L);
    // On a transport failure or the 30-second timeout, status stays 0 and body holds whatever
    // arrived.
    if (curl_easy_perform(curl) == CURLE_OK)
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return reply;
}

}  // namespace

RawReply rawPost(const QString& url, const QByteArray& body, const QByteArray& soapAction) {
    return perform(url, &body, soapAction);
}

RawReply rawGet(const QString& url) {
    return perform(url, nullptr, {});
}

CallFault faultOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const PljFault& f) {
        return {f.exceptionId(), f.parameters()};
    } catch (const SoapError&) {
        return {0, {}};
    }
    return {};
}

int faultId(const std::function<void()>& call) {
    return faultOf(call).id;
}
