#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>
#include <type_traits>
#include <vector>

#include "protocol/AnyMessage.h"
#include "protocol/ScalarText.h"
#include "protocol/SoapError.h"
#include "protocol/TypeInfo.h"
#include "protocol/WsNamespaces.h"
#include "protocol/XmlNodes.h"

// The generic codec: writes and reads any value of the services (simple values,
// enumerations, message types, nullable objects and arrays) as XML elements.
namespace plj::ws {

template <class T>
concept WsMessage = requires {
    { T::typeInfo() } -> std::same_as<const TypeInfo&>;
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
concept WsScalar = std::is_same_v<T, int> || std::is_same_v<T, double> ||
    std::is_same_v<T, float> || std::is_same_v<T, bool> || std::is_same_v<T, QString> ||
    std::is_same_v<T, QDate> || std::is_same_v<T, QTime> || WsEnumeration<T>;

// Declares a group of field tables (one per .cpp file) so that the registry links it.
#define PLJ_WS_TYPE_GROUP(name) \
    namespace detail {          \
    void typeGroup_##name() {}  \
    }

namespace codec {

// Writes v as an element `name` under parent. An array is written wrapped (items "item").
// itemMode: the value is an array item and is always written, even when empty, so that
// the positions of the items survive.
template <class T>
void write(xmlNodePtr parent, const char* name, const T& v, WriteMode mode, bool item = false) {
    if constexpr (WsScalar<T>) {
        const QString text = scalar::toText(v);
        if (text.isEmpty()) {
            if (mode == WriteMode::OmitEmpty && !item)
                return;
            xmlNodePtr e = xml::appendTextElement(parent, name, text);
            if constexpr (!std::is_same_v<T, QString>)
                xml::setNil(e);  // a null date or time
            return;
        }
        xml::appendTextElement(parent, name, text);
    } else if constexpr (IsOptional<T>::value) {
        if (v) {
            write(parent, name, *v, mode, item);
        } else if (mode == WriteMode::Explicit) {
            xml::setNil(xml::appendElement(parent, name));
        }
    } else if constexpr (IsVector<T>::value) {
        if (v.empty()) {
            if (mode == WriteMode::Explicit)
                xml::setNil(xml::appendElement(parent, name));
            return;
        }
        xmlNodePtr wrapper = xml::appendElement(parent, name);
        for (const auto& i : v)
            write(wrapper, kItemElement, i, mode, true);
    } else if constexpr (std::is_same_v<T, AnyMessage>) {
        if (v.isNull())
            return;
        xmlNodePtr e = xml::appendElement(parent, name);
        xml::setType(e, v.type()->xmlName());
        v.type()->writeMembers(e, v.object(), mode);
    } else {
        static_assert(WsMessage<T>, "not a value of the services");
        xmlNodePtr e = xml::appendElement(parent, name);
        T::typeInfo().writeMembers(e, &v, mode);
    }
}

// Reads a value from its element. A nil element gives the initial value; so does an empty
// element of a simple type other than text. Throws DecodeError for text that is not of the type
// and, in Strict mode, for an element that the value's type does not have.
template <class T>
void read(const xmlNode* element, T& out, ReadMode mode = ReadMode::Lenient) {
    if constexpr (WsScalar<T>) {
        if (xml::isNil(element)) {
            out = T{};
            return;
        }
        const QString text = xml::text(element);
        if constexpr (std::is_same_v<T, QString>) {
            out = text;
        } else {
            if (text.trimmed().isEmpty()) {
                out = T{};
                return;
            }
            if (!scalar::parse(text, out)) {
                throw DecodeError(
                    QStringLiteral("Ungültiger Wert \"%1\" im Element \"%2\" (erwartet: %3)")
                        .arg(text.left(80), QString::fromUtf8(xml::localName(element)),
                             scalar::typeLabel<T>()));
            }
        }
    } else if constexpr (IsOptional<T>::value) {
        if (xml::isNil(element)) {
            out.reset();
            return;
        }
        out.emplace();
        read(element, *out, mode);
    } else if constexpr (IsVector<T>::value) {
        out.clear();
        if (xml::isNil(element))
            return;
        for (xmlNodePtr child : xml::children(element)) {
            typename T::value_type item{};
            read(child, item, mode);
            out.push_back(std::move(item));
        }
    } else if constexpr (std::is_same_v<T, AnyMessage>) {
        const QString typeName = xml::attribute(element, "type").section(QLatin1Char(':'), -1);
        const TypeInfo* type = TypeInfo::find(typeName.toUtf8());
        if (type == nullptr) {
            throw DecodeError(
                QStringLiteral("Unbekannter Typ \"%1\" im Element \"%2\"")
                    .arg(typeName.left(80), QString::fromUtf8(xml::localName(element))));
        }
        std::shared_ptr<void> object = type->create();
        type->readMembers(element, object.get(), mode);
        out = AnyMessage(type, std::move(object));
    } else {
        static_assert(WsMessage<T>, "not a value of the services");
        T::typeInfo().readMembers(element, &out, mode);
    }
}

// A made-up value for examples: every member set, texts with characters that need escaping,
// numbers and times that only survive when written at full precision.
template <class T>
void fillExample(T& out, int& counter, int depth) {
    ++counter;
    if constexpr (std::is_same_v<T, int>) {
        out = counter * 7 - 3;
    } else if constexpr (std::is_same_v<T, double>) {
        out = 12345.67 + counter / 3.0;
    } else if constexpr (std::is_same_v<T, float>) {
        out = float(counter) + 1.0f / 3.0f;
    } else if constexpr (std::is_same_v<T, bool>) {
        out = counter % 2 == 1;
    } else if constexpr (std::is_same_v<T, QString>) {
        out = QStringLiteral("Wert %1 äöüß <&> \"€\"").arg(counter);
    } else if constexpr (std::is_same_v<T, QDate>) {
        out = QDate(2024, 1, 1).addDays(counter);
    } else if constexpr (std::is_same_v<T, QTime>) {
        out = QTime(8, 0).addMSecs(counter * 61007);
    } else if constexpr (WsEnumeration<T>) {
        out = static_cast<T>(counter % int(EnumNames<T>::names.size()));
    } else if constexpr (IsOptional<T>::value) {
        if (depth < 4) {
            out.emplace();
            fillExample(*out, counter, depth + 1);
        }
    } else if constexpr (IsVector<T>::value) {
        out.clear();
        if (depth < 4) {
            for (int i = 0; i < 2; ++i) {
                typename T::value_type item{};
                fillExample(item, counter, depth + 1);
                out.push_back(std::move(item));
            }
        }
    } else if constexpr (std::is_same_v<T, AnyMessage>) {
        const TypeInfo* type = TypeInfo::find("LanguageType");
        std::shared_ptr<void> object = type->create();
        type->fillExample(object.get(), counter, depth + 1);
        out = AnyMessage(type, std::move(object));
    } else {
        static_assert(WsMessage<T>, "not a value of the services");
        T::typeInfo().fillExample(&out, counter, depth);
    }
}

}  // namespace codec

// One member of a message type in its field table.
template <class Owner, class M>
class Field final : public FieldInfo {
public:
    Field(const char* element, M Owner::*member) : FieldInfo(element), member_(member) {}
    Field(Field&& other) noexcept : FieldInfo(other.element()), member_(other.member_) {}

    void write(xmlNodePtr parent, const void* object, WriteMode mode,
               ArrayStyle arrays) const override {
        const M& v = static_cast<const Owner*>(object)->*member_;
        if constexpr (IsVector<M>::value) {
            if (arrays == ArrayStyle::Inline) {
                for (const auto& i : v)
                    codec::write(parent, element(), i, mode, true);
                return;
            }
        }
        codec::write(parent, element(), v, mode);
    }

    void read(const xmlNode* e, void* object, ArrayStyle arrays, ReadMode mode) const override {
        M& v = static_cast<Owner*>(object)->*member_;
        if constexpr (IsVector<M>::value) {
            if (arrays == ArrayStyle::Inline) {
                typename M::value_type item{};
                codec::read(e, item, mode);
                v.push_back(std::move(item));
                return;
            }
        }
        codec::read(e, v, mode);
    }

    void fillExample(void* object, int& counter, int depth) const override {
        codec::fillExample(static_cast<Owner*>(object)->*member_, counter, depth);
    }

private:
    M Owner::*member_;
};

}  // namespace plj::ws

// The field table of message type T (in a .cpp file, inside namespace plj::ws).
// Base is the base message type or void; Arrays is Wrapped or Inline.
#define PLJ_WS_FIELD(m) ::plj::ws::Field(#m, &Self::m)
#define PLJ_WS_FIELD_AS(m, element) ::plj::ws::Field(element, &Self::m)
#define PLJ_WS_DEFINE(T, Base, XmlName, Arrays, ...)                          \
    const ::plj::ws::TypeInfo& T::typeInfo() {                                \
        using Self = T;                                                       \
        static const ::plj::ws::TypeInfo info(                                \
            std::type_identity<T>(), std::type_identity<Base>(), #T, XmlName, \
            ::plj::ws::ArrayStyle::Arrays __VA_OPT__(, ) __VA_ARGS__);        \
        return info;                                                          \
    }                                                                         \
    [[maybe_unused]] static const ::plj::ws::TypeInfo& plj_ws_registered_##T = T::typeInfo();
