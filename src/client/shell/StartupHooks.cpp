/*
 * Keeps a process-wide list of start-up steps, each tied to a Point and an order number, and runs
 * the steps of one point in ascending order.
 */
#include "client/shell/StartupHooks.h"

#include <QList>

#include <algorithm>

namespace plj::client {

namespace {

struct Registered {
    StartupHooks::Point point;
    int order;
    StartupHooks::Step step;
};

QList<Registered>& registered() {
    // Built on first use, so add() called from static initialisers in other files finds the list
    // ready, whatever order those files initialise in.
    static QList<Registered> steps;
    return steps;
}

}  // namespace

bool StartupHooks::add(Point point, Step step, int order) {
    registered().append({point, order, std::move(step)});
    return true;
}

bool StartupHooks::run(Point point) {
    QList<Registered> steps;
    for (const Registered& entry : registered()) {
        if (entry.point == point) {
            steps.append(entry);
        }
    }
    // The stable sort keeps equal orders in registration order; a point with no steps returns
    // true.
    std::stable_sort(steps.begin(), steps.end(),
                     [](const Registered& a, const Registered& b) { return a.order < b.order; });
    for (const Registered& entry : steps) {
        if (!entry.step()) {
            return false;
        }
    }
    return true;
}

bool StartupHooks::has(Point point) {
    return std::any_of(registered().cbegin(), registered().cend(),
                       [point](const Registered& entry) { return entry.point == point; });
}

}  // namespace plj::client
