#pragma once

#include "client/live/LiveSwitch.h"

namespace plj::client {

// The compilation window's switch: whether the shown compilation is on the live result pages
// (only while the event itself is published there).
class LiveCollectionSwitch : public LiveSwitch {
    Q_OBJECT
public:
    explicit LiveCollectionSwitch(QWidget* parent = nullptr);
};

}  // namespace plj::client
