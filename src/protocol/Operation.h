#pragma once

#include <QByteArray>
#include <tuple>
#include <type_traits>

#include "protocol/PortType.h"
#include "protocol/Preprocessor.h"
#include "protocol/SoapEnvelope.h"
#include "protocol/SoapFault.h"
#include "protocol/ValueCodec.h"

// Operations of the services. Each port type lists its operations once, in a table of
//   OP(tag, wireName, ResultType, (ParamType, ParamName), ...)
// from which the operation tags (below), the client proxy methods and the server's dispatch
// entries are generated. The encoders here turn an operation's arguments and result into
// document/literal wrapped SOAP bodies and back.
namespace plj::ws {

namespace detail {
template <class... Ts>
struct TupleOf;
template <class... Ts>
struct TupleOf<void, Ts...> {
    using type = std::tuple<Ts...>;
};
}  // namespace detail

// Name and port type of an operation, for tables of all operations.
struct OperationInfo {
    PortType port;
    const char* name;
};

// Writes a request: the operation element with one child per parameter, in order.
template <class Op, class... A>
SoapEnvelope encodeRequest([[maybe_unused]] WriteMode mode, const A&... args) {
    static_assert(sizeof...(A) == std::tuple_size_v<typename Op::Args>,
                  "wrong number of arguments");
    SoapEnvelope env = SoapEnvelope::create();
    [[maybe_unused]] xmlNodePtr op = env.addBodyElement(Op::name, portTypeInfo(Op::port).ns);
    [[maybe_unused]] std::size_t i = 0;
    (codec::write(op, Op::params[i++], args, mode), ...);
    return env;
}

// Reads the parameters of a request's operation element. Elements are matched by local
// name; a missing one keeps its initial value. An element that is no parameter of the
// operation, or no member of a parameter's type, raises DecodeError naming it: a misspelt
// name must not turn into a stored 0.
template <class Op>
typename Op::Args decodeRequest(const xmlNode* operation) {
    for (xmlNodePtr child : xml::children(operation)) {
        bool known = false;
        for (const char* const* p = Op::params; *p != nullptr && !known; ++p)
            known = xml::hasName(child, *p);
        if (!known) {
            throw DecodeError(
                QStringLiteral("Unbekanntes Element \"%1\" in \"%2\"")
                    .arg(QString::fromUtf8(xml::localName(child).toByteArray().left(80)),
                         QLatin1String(Op::name)));
        }
    }
    typename Op::Args args{};
    std::apply(
        [&](auto&... a) {
            [[maybe_unused]] std::size_t i = 0;
            [[maybe_unused]] auto one = [&](auto& value) {
                if (const xmlNode* e = xml::findChild(operation, Op::params[i]))
                    codec::read(e, value, ReadMode::Strict);
                ++i;
            };
            (one(a), ...);
        },
        args);
    return args;
}

template <class Op>
QByteArray responseElementName() {
    return QByteArray(Op::name) + "Response";
}

namespace detail {
template <class R>
void writeResult(xmlNodePtr response, const R& result) {
    if constexpr (WsMessage<R>) {
        R::typeInfo().writeMembers(response, &result, WriteMode::OmitEmpty);
    } else if constexpr (IsVector<R>::value) {
        for (const auto& item : result)
            codec::write(response, kItemElement, item, WriteMode::OmitEmpty, true);
    } else {
        static_assert(WsScalar<R>, "unsupported result type");
        const QByteArray text = xml::contentText(scalar::toText(result));
        xmlNodeAddContent(response, BAD_CAST text.constData());
    }
}
}  // namespace detail

// Writes the answer of an operation: "<operation>Response" holding the result.
template <class Op, class... R>
SoapEnvelope encodeResponse(const R&... result) {
    static_assert(sizeof...(R) == (std::is_void_v<typename Op::Result> ? 0 : 1));
    SoapEnvelope env = SoapEnvelope::create();
    const QByteArray name = responseElementName<Op>();
    [[maybe_unused]] xmlNodePtr response =
        env.addBodyElement(name.constData(), portTypeInfo(Op::port).ns);
    (detail::writeResult(response, result), ...);
    return env;
}

// Reads the answer of an operation. A fault is raised as PljFault or SoapError; an answer
// that is not the operation's response raises DecodeError.
template <class Op>
typename Op::Result decodeResponse(const SoapEnvelope& env) {
    using R = typename Op::Result;
    if (env.isFault())
        SoapFault::read(env.content()).raise();
    const xmlNode* response = env.content();
    if (response == nullptr ||
        xml::localName(response) != QByteArrayView(responseElementName<Op>())) {
        throw DecodeError(
            QStringLiteral("Unerwartete Antwort des Servers auf %1").arg(QLatin1String(Op::name)));
    }
    if constexpr (std::is_void_v<R>) {
        return;
    } else if constexpr (IsVector<R>::value) {
        R result;
        for (xmlNodePtr item : xml::children(response)) {
            typename R::value_type v{};
            codec::read(item, v);
            result.push_back(std::move(v));
        }
        return result;
    } else {
        R result{};
        codec::read(response, result);
        return result;
    }
}

}  // namespace plj::ws

// One operation tag: port type, wire name, result, parameter types and names.
#define PLJ_WS_PARAM_TYPE_COMMA(p) , PLJ_PP_FIRST(p)
#define PLJ_WS_PARAM_NAME_COMMA(p) PLJ_PP_STRINGIZE_COMMA_PAIR p
#define PLJ_PP_STRINGIZE_COMMA_PAIR(t, n) #n,
#define PLJ_WS_DECLARE_OPERATION(tag, wire, R, ...)                            \
    struct tag {                                                               \
        static constexpr ::plj::ws::PortType port = kPort;                     \
        static constexpr const char* name = #wire;                             \
        using Result = R;                                                      \
        using Args = typename ::plj::ws::detail::TupleOf<void PLJ_PP_FOR_EACH( \
            PLJ_WS_PARAM_TYPE_COMMA, __VA_ARGS__)>::type;                      \
        static constexpr const char* params[] = {                              \
            PLJ_PP_FOR_EACH(PLJ_WS_PARAM_NAME_COMMA, __VA_ARGS__) nullptr};    \
    };

#define PLJ_WS_OPERATION_INFO(tag, wire, R, ...) ::plj::ws::OperationInfo{kPort, #wire},

// A proxy method calling operation ns::tag.
#define PLJ_WS_PARAM_DECL(p) const PLJ_PP_FIRST(p) & PLJ_PP_SECOND(p)
#define PLJ_WS_PARAM_USE(p) PLJ_PP_SECOND(p)
#define PLJ_WS_PROXY_METHOD(ns, tag, wire, R, ...)                        \
    R wire(PLJ_PP_LIST(PLJ_WS_PARAM_DECL, __VA_ARGS__)) {                 \
        return call<ns::tag>(PLJ_PP_LIST(PLJ_WS_PARAM_USE, __VA_ARGS__)); \
    }
