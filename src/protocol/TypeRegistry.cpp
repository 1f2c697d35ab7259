#include "protocol/TypeInfo.h"

#include <mutex>

// Every message type registers itself when its field table is built. Referencing each
// group here makes sure the linker keeps all of them.
namespace plj::ws {
namespace detail {
void typeGroup_ParticipantTypes();
void typeGroup_DisciplineTypes();
void typeGroup_ResultTypes();
void typeGroup_CupTypes();
void typeGroup_AggregatorTypes();
void typeGroup_ServiceTypes();
void typeGroup_ResultHistoryTypes();
std::vector<const TypeInfo*> registeredTypes();
}  // namespace detail

const std::vector<const TypeInfo*>& TypeInfo::all() {
    static const std::vector<const TypeInfo*> types = [] {
        detail::typeGroup_ParticipantTypes();
        detail::typeGroup_DisciplineTypes();
        detail::typeGroup_ResultTypes();
        detail::typeGroup_CupTypes();
        detail::typeGroup_AggregatorTypes();
        detail::typeGroup_ServiceTypes();
        detail::typeGroup_ResultHistoryTypes();
        return detail::registeredTypes();
    }();
    return types;
}

}  // namespace plj::ws
