/*
 * Backs the per-type field tables. Each TypeInfo adds itself to a process-wide list when
 * constructed. Every member walk handles the base type first, with the upcast object pointer, and
 * then the type's own fields.
 */
#include "protocol/TypeInfo.h"

#include <mutex>

#include "protocol/SoapError.h"
#include "protocol/XmlNodes.h"

namespace plj::ws {
namespace {

struct Registry {
    std::mutex mutex;
    std::vector<const TypeInfo*> types;
};

// As a function-local static, the registry is built on first use, even when TypeInfo objects
// register during static initialization of other files.
Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

void TypeInfo::registerType(const TypeInfo* type) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.types.push_back(type);
}

namespace detail {
std::vector<const TypeInfo*> registeredTypes() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // Returns a copy taken under the lock, so callers can iterate without holding it.
    return r.types;
}
}  // namespace detail

const TypeInfo* TypeInfo::find(QByteArrayView xmlName) {
    // Linear search by exact XML type name; the first match in all() wins.
    for (const TypeInfo* t : all()) {
        if (xmlName == QByteArrayView(t->xmlName()))
            return t;
    }
    return nullptr;
}

std::vector<const char*> TypeInfo::elementNames() const {
    std::vector<const char*> names =
        base_ != nullptr ? base_->elementNames() : std::vector<const char*>{};
    for (const auto& f : fields_)
        names.push_back(f->element());
    return names;
}

void TypeInfo::writeMembers(xmlNodePtr element, const void* object, WriteMode mode) const {
    if (base_ != nullptr)
        base_->writeMembers(element, upcast_(object), mode);
    for (const auto& f : fields_)
        f->write(element, object, mode, arrays_);
}

bool TypeInfo::readMember(const xmlNode* child, void* object, ReadMode mode) const {
    // Own fields are tried before the base's, so an own member whose element name matches a base
    // member takes the child.
    for (const auto& f : fields_) {
        if (xml::hasName(child, f->element())) {
            f->read(child, object, arrays_, mode);
            return true;
        }
    }
    return base_ != nullptr && base_->readMember(child, upcastMutable_(object), mode);
}

void TypeInfo::readMembers(const xmlNode* element, void* object, ReadMode mode) const {
    for (xmlNodePtr child : xml::children(element)) {
        // An unmatched child fails only in Strict mode; its name is cut to 80 bytes in the
        // message.
        if (!readMember(child, object, mode) && mode == ReadMode::Strict) {
            throw DecodeError(
                QStringLiteral("Unbekanntes Element \"%1\" in \"%2\"")
                    .arg(QString::fromUtf8(xml::localName(child).toByteArray().left(80)),
                         QString::fromUtf8(xml::localName(element))));
        }
    }
}

void TypeInfo::fillExample(void* object, int& counter, int depth) const {
    if (base_ != nullptr)
        base_->fillExample(upcastMutable_(object), counter, depth);
    for (const auto& f : fields_)
        f->fillExample(object, counter, depth);
}

}  // namespace plj::ws
