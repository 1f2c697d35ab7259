#pragma once

#include <memory>

#include "protocol/TypeInfo.h"

namespace plj::ws {

// A message of any registered type, for the few answers whose items name their own type
// (xsi:type). Immutable once made, so copies may share the object.
class AnyMessage {
public:
    AnyMessage() = default;
    AnyMessage(const TypeInfo* type, std::shared_ptr<void> object)
        : type_(type), object_(std::move(object)) {}
    template <class T>
    static AnyMessage of(const T& value) {
        return AnyMessage(&T::typeInfo(), std::make_shared<T>(value));
    }

    const TypeInfo* type() const { return type_; }
    const void* object() const { return object_.get(); }
    bool isNull() const { return type_ == nullptr; }

    // The message as T, or null when it is of another type.
    template <class T>
    const T* as() const {
        return type_ == &T::typeInfo() ? static_cast<const T*>(object_.get()) : nullptr;
    }

    bool operator==(const AnyMessage& o) const {
        if (type_ != o.type_)
            return false;
        return type_ == nullptr || type_->equals(object_.get(), o.object_.get());
    }

private:
    const TypeInfo* type_ = nullptr;
    std::shared_ptr<const void> object_;
};

}  // namespace plj::ws
