#pragma once

namespace plj::client {

// The club window (role ClubForm) as other windows use it.
class IClubForm {
public:
    virtual ~IClubForm() = default;

    // The current club (0: none); read after showing the window modally.
    virtual int getSelected() const = 0;
};

}  // namespace plj::client
