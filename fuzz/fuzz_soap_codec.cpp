// The SOAP codec on both sides: an envelope from the network is read as the server reads a
// request (strictly) and as the client reads an answer (leniently), into the message type its
// first element names (or one picked by the input). What was read, written again and read
// again, must give the same text: the codec neither loses nor invents values.
#include <cstdint>
#include <cstdlib>

#include "protocol/AllPortTypes.h"
#include "protocol/SoapDispatcher.h"
#include "protocol/SoapEnvelope.h"
#include "protocol/SoapError.h"
#include "protocol/SoapFault.h"
#include "protocol/TypeInfo.h"
#include "protocol/XmlNodes.h"

using namespace plj::ws;

namespace {

QByteArray written(const TypeInfo& type, const void* object) {
    SoapEnvelope env = SoapEnvelope::create();
    xmlNodePtr e = env.addBodyElement(type.xmlName(), kServiceNs);
    type.writeMembers(e, object, WriteMode::OmitEmpty);
    return env.toBytes();
}

const TypeInfo& typeFor(const xmlNode* content, std::size_t size) {
    const std::vector<const TypeInfo*>& all = TypeInfo::all();
    if (const TypeInfo* named = TypeInfo::find(xml::localName(content)))
        return *named;
    return *all[size % all.size()];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // A few operations with handlers, so that their requests are decoded (strictly).
    static const SoapDispatcher dispatcher = [] {
        SoapDispatcher d;
        d.on<das::setResult>([](ServerCall&, const auto&...) { return setResultResponse{}; });
        d.on<cms::createCompetition>(
            [](ServerCall&, const auto&...) { return createCompetitionResponse{}; });
        d.on<drs::getAthletes>([](ServerCall&, const auto&...) { return getAthletesResponse{}; });
        d.on<dss::assignAthleteToHeat>([](ServerCall&, const auto&...) {});
        return d;
    }();
    dispatcher.dispatch(PortType(size % 10), bytes);

    std::optional<SoapEnvelope> env;
    try {
        env.emplace(SoapEnvelope::parse(bytes));
    } catch (const SoapError&) {
        return 0;
    }
    const xmlNode* content = env->content();
    if (content == nullptr)
        return 0;
    if (env->isFault()) {
        // Whatever its detail holds, a fault reaches the caller as an error.
        try {
            SoapFault::read(content).raise();
        } catch (const SoapError&) {
            return 0;
        }
        std::abort();
    }
    const TypeInfo& type = typeFor(content, size);
    for (const ReadMode mode : {ReadMode::Strict, ReadMode::Lenient}) {
        const std::shared_ptr<void> first = type.create();
        try {
            type.readMembers(content, first.get(), mode);
        } catch (const DecodeError&) {
            continue;
        }
        const QByteArray once = written(type, first.get());
        const SoapEnvelope again = SoapEnvelope::parse(once);
        const std::shared_ptr<void> second = type.create();
        type.readMembers(again.content(), second.get(), ReadMode::Strict);
        if (written(type, second.get()) != once)
            std::abort();
    }
    return 0;
}
