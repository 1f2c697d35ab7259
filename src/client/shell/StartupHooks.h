#pragma once

#include <functional>

namespace plj::client {

// Steps of the start sequence that other subsystems supply, registered from their own
// source files like window factories (WindowRegistry).
class StartupHooks {
public:
    enum class Point {
        // Every start-up window exists: connect windows with each other (for example the
        // main window's handler for a change of the event).
        FormsCreated,
        // Choose server and event without showing the choice first. A step that returns
        // false ends the program before the main window shows.
        ChooseCompetition,
        // Right before the main window shows.
        BeforeMainLoop,
    };
    using Step = std::function<bool()>;

    // Returns true so that the result can initialise a static.
    static bool add(Point point, Step step, int order = 100);
    // Runs the steps of point in order; false as soon as one returns false.
    static bool run(Point point);
    static bool has(Point point);
};

}  // namespace plj::client
