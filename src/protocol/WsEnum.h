#pragma once

#include <QString>
#include <array>
#include <cstring>
#include <optional>

#include "protocol/Preprocessor.h"

namespace plj::ws {

// The wire names of an enumeration, in declaration order (value i has name names[i]).
// Specialised by PLJ_WS_ENUM for every enumeration of the services.
template <class E>
struct EnumNames;

template <class E>
concept WsEnumeration = std::is_enum_v<E> && requires {
    EnumNames<E>::names;
};

template <WsEnumeration E>
const char* enumName(E value) {
    const auto& names = EnumNames<E>::names;
    const auto i = static_cast<std::size_t>(value);
    return i < names.size() ? names[i] : "";
}

template <WsEnumeration E>
std::optional<E> enumFromName(const QString& name) {
    const QByteArray utf8 = name.toUtf8();
    const auto& names = EnumNames<E>::names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (std::strcmp(names[i], utf8.constData()) == 0)
            return static_cast<E>(i);
    }
    return std::nullopt;
}

}  // namespace plj::ws

// Declares an enumeration of the services and its wire names; use inside namespace plj::ws.
// The first value is the initial value of a member of this type.
#define PLJ_WS_ENUM(Name, ...)                                                                   \
    enum class Name { __VA_ARGS__ };                                                             \
    template <>                                                                                  \
    struct EnumNames<Name> {                                                                     \
        static constexpr const char* kTypeName = #Name;                                          \
        static constexpr std::array names{PLJ_PP_FOR_EACH(PLJ_PP_STRINGIZE_COMMA, __VA_ARGS__)}; \
    };
