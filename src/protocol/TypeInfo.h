#pragma once

#include <QByteArrayView>
#include <QString>
#include <memory>
#include <type_traits>
#include <vector>

#include <libxml/tree.h>

#include "protocol/WriteMode.h"

namespace plj::ws {

// How the array members declared by a type appear in XML.
enum class ArrayStyle {
    // Items inside one wrapper element named after the member, each item named "item".
    Wrapped,
    // Each item is its own element named after the member, repeated in the parent.
    Inline,
};

// One member of a message type: its element name and how to write, read and invent it.
class FieldInfo {
public:
    explicit FieldInfo(const char* element) : element_(element) {}
    virtual ~FieldInfo() = default;
    FieldInfo(const FieldInfo&) = delete;
    FieldInfo& operator=(const FieldInfo&) = delete;

    const char* element() const { return element_; }

    virtual void write(xmlNodePtr parent, const void* object, WriteMode mode,
                       ArrayStyle arrays) const = 0;
    // Called once per child element that carries this member's name.
    virtual void read(const xmlNode* element, void* object, ArrayStyle arrays,
                      ReadMode mode) const = 0;
    // Fills the member with a made-up value (examples for tests and benchmarks).
    virtual void fillExample(void* object, int& counter, int depth) const = 0;

private:
    const char* element_;
};

// The field table of one message type: XML type name, base type, members in declaration
// order. One generic codec serves every type through these tables.
class TypeInfo {
public:
    template <class T, class Base, class... Fields>
    TypeInfo(std::type_identity<T>, std::type_identity<Base>, const char* cppName,
             const char* xmlName, ArrayStyle arrays, Fields&&... fields)
        : cppName_(cppName), xmlName_(xmlName), arrays_(arrays) {
        if constexpr (!std::is_void_v<Base>) {
            static_assert(std::is_base_of_v<Base, T>);
            base_ = &Base::typeInfo();
            upcast_ = [](const void* p) -> const void* {
                return static_cast<const Base*>(static_cast<const T*>(p));
            };
            upcastMutable_ = [](void* p) -> void* {
                return static_cast<Base*>(static_cast<T*>(p));
            };
        }
        create_ = [] { return std::shared_ptr<void>(std::make_shared<T>()); };
        equals_ = [](const void* a, const void* b) {
            return *static_cast<const T*>(a) == *static_cast<const T*>(b);
        };
        fields_.reserve(sizeof...(Fields));
        (fields_.push_back(std::make_unique<std::decay_t<Fields>>(std::forward<Fields>(fields))),
         ...);
        registerType(this);
    }
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    const char* cppName() const { return cppName_; }
    const char* xmlName() const { return xmlName_; }
    const TypeInfo* base() const { return base_; }
    ArrayStyle arrayStyle() const { return arrays_; }
    // Own members only; the base type's come first on the wire.
    const std::vector<std::unique_ptr<FieldInfo>>& ownFields() const { return fields_; }
    // Every element name, base members first.
    std::vector<const char*> elementNames() const;

    // Writes all members (base first) as children of element.
    void writeMembers(xmlNodePtr element, const void* object, WriteMode mode) const;
    // Reads members from the children of element; missing ones keep their initial value.
    // Unknown children are ignored (Lenient) or raise DecodeError naming them (Strict).
    // Throws DecodeError for a value that is not of its type.
    void readMembers(const xmlNode* element, void* object, ReadMode mode = ReadMode::Lenient) const;
    void fillExample(void* object, int& counter, int depth) const;

    std::shared_ptr<void> create() const { return create_(); }
    bool equals(const void* a, const void* b) const { return equals_(a, b); }

    // Every registered message type, and a look-up by XML type name.
    static const std::vector<const TypeInfo*>& all();
    static const TypeInfo* find(QByteArrayView xmlName);

private:
    static void registerType(const TypeInfo* type);
    bool readMember(const xmlNode* child, void* object, ReadMode mode) const;

    const char* cppName_;
    const char* xmlName_;
    ArrayStyle arrays_;
    const TypeInfo* base_ = nullptr;
    const void* (*upcast_)(const void*) = nullptr;
    void* (*upcastMutable_)(void*) = nullptr;
    std::shared_ptr<void> (*create_)() = nullptr;
    bool (*equals_)(const void*, const void*) = nullptr;
    std::vector<std::unique_ptr<FieldInfo>> fields_;
};

}  // namespace plj::ws

// Inside a message struct: its field table accessor and member-wise comparison.
#define PLJ_WS_MESSAGE(T)                         \
    static const ::plj::ws::TypeInfo& typeInfo(); \
    bool operator==(const T&) const = default;
