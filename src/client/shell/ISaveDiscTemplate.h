#pragma once

namespace plj::client {

// The discipline template export window (role SaveDiscTemplateForm).
class ISaveDiscTemplate {
public:
    virtual ~ISaveDiscTemplate() = default;
    // Shows the window for the discipline of the open event and reads it.
    virtual void exportDiscipline(int disciplineId) = 0;
};

}  // namespace plj::client
