#pragma once

#include <QString>

#include <optional>

namespace plj::client {

// Force bits of the discipline window's requests; a refused call is repeated with the bit of
// its warning added to those it already carried.
enum DisciplineForce : unsigned {
    dff_Modify = 1,
    dff_AgeClass = 2,
    dff_Remove = 4,
    dff_ReassignResults = 8,
    dff_RemoveAssignedResults = 16,
    dff_RemoveScheduleItems = 32,
    dff_ChangeResultType = 64,
};

// A warning fault the discipline window answers with its own question.
struct DisciplineWarning {
    QString text;
    unsigned bit = 0;

    // The warning of exceptionId for a request of kind (modify or remove); none for a fault
    // that is only reported.
    static std::optional<DisciplineWarning> of(int kind, int exceptionId);
    // The question: the warning, a line break and "Soll "name" wirklich ... werden?".
    static QString question(int kind, const QString& text, const QString& name);
    static QString questionCaption(int kind);
};

}  // namespace plj::client
