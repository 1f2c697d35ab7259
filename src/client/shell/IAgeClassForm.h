#pragma once

#include "protocol/types/ParticipantTypes.h"

#include <functional>
#include <optional>

class QWidget;

namespace plj::client {

// The age-class window (role AgeClassForm): the client's table of the event's age classes.
class IAgeClassForm {
public:
    virtual ~IAgeClassForm() = default;
    // The listed age class with the id, or none.
    virtual std::optional<ws::AgeClassType> getAgeClass(int ageClassId) const = 0;
    // The current age class's id (0: none).
    virtual int getSelected() const = 0;
    // Shows the window modal over caller; chosen gets the current id once it closes.
    virtual void showModalFor(QWidget* caller, std::function<void(int)> chosen) = 0;
};

}  // namespace plj::client
