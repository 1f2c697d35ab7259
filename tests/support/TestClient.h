#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "protocol/AllPortTypes.h"
#include "protocol/CurlTransport.h"
#include "protocol/SessionHeader.h"

// One caller of the server as the client's worker threads are: a transport that leaves
// empty members out and carries the session header, with the transaction it opened.
class TestClient {
public:
    explicit TestClient(QString baseUrl);

    plj::ws::CompetitionManagementPortType& cms() { return *cms_; }
    plj::ws::DisciplinSetupPortType& dss() { return *dss_; }
    plj::ws::DataRetrievalPortType& drs() { return *drs_; }
    plj::ws::DataAquisitionPortType& das() { return *das_; }
    plj::ws::UiStorePortType& uis() { return *uis_; }
    plj::ws::UiRetrievalPortType& uir() { return *uir_; }
    plj::ws::ToolingPortType& tos() { return *tos_; }
    plj::ws::ProgrammInfoWebService& pis() { return *pis_; }
    plj::ws::CupRetrievalPortType& crs() { return *crs_; }
    plj::ws::CupSetupPortType& css() { return *css_; }

    void begin(bool readOnly = false);
    void commit();
    void rollback();
    plj::ws::CompetitionType create(const QString& name, const QDate& date = QDate(2026, 6, 12));
    // Names of every event the server holds, as this caller sees them.
    QStringList competitionNames();

    const plj::ws::SessionHeader& header() const { return header_; }
    plj::ws::SessionHeader& header() { return header_; }
    bool transactional = false;
    // Sent with every call when not empty (servers that want the access key).
    QString accessKey;

private:
    plj::ws::CurlTransport transport_{plj::ws::WriteMode::OmitEmpty};
    plj::ws::SessionHeader header_;
    std::shared_ptr<plj::ws::CompetitionManagementPortType> cms_;
    std::shared_ptr<plj::ws::DisciplinSetupPortType> dss_;
    std::shared_ptr<plj::ws::DataRetrievalPortType> drs_;
    std::shared_ptr<plj::ws::DataAquisitionPortType> das_;
    std::shared_ptr<plj::ws::UiStorePortType> uis_;
    std::shared_ptr<plj::ws::UiRetrievalPortType> uir_;
    std::shared_ptr<plj::ws::ToolingPortType> tos_;
    std::shared_ptr<plj::ws::ProgrammInfoWebService> pis_;
    std::shared_ptr<plj::ws::CupRetrievalPortType> crs_;
    std::shared_ptr<plj::ws::CupSetupPortType> css_;
};

// The fault of a call with its parameters; id -1 when it succeeds, 0 for another SOAP failure.
struct CallFault {
    int id = -1;
    std::vector<QString> parameters;
};
CallFault faultOf(const std::function<void()>& call);

// The exception id of the PLJ fault that call raises; 0 for any other SOAP failure, -1 when
// the call succeeds.
int faultId(const std::function<void()>& call);

// A raw HTTP POST for requests no proxy would send.
struct RawReply {
    long status = 0;
    QByteArray body;
};
RawReply rawPost(const QString& url, const QByteArray& body, const QByteArray& soapAction = {});
RawReply rawGet(const QString& url);
