#pragma once

#include <functional>

#include "client/teams/TeamDrop.h"

class QWidget;

namespace plj::client {

// Who answers the age-class conflict of the squad window: TAgeMismatchPromptForm shown
// modally, unless a test installed a scripted answer.
using AgeMismatchAnswerer = std::function<AgeMismatchChoice(QWidget* parent, bool allowAll)>;

AgeMismatchChoice askAgeMismatch(QWidget* parent, bool allowAll);
// Installs answerer (empty: back to the window) and returns the previous one.
AgeMismatchAnswerer setAgeMismatchAnswerer(AgeMismatchAnswerer answerer);

}  // namespace plj::client
