#pragma once

namespace plj::client {

// The program speaks German on every machine: numbers, dates and calendars in the German
// form, and Qt's own texts (standard buttons, file dialog, calendar) from Qt's German
// translation in the system's Qt translations folder.
class GermanUi {
public:
    GermanUi() = delete;

    // Sets German as the default locale and installs Qt's German translation on the running
    // application. False when the translation could not be loaded (Qt's own texts then stay
    // in English; everything else is German anyway).
    static bool install();
};

}  // namespace plj::client
