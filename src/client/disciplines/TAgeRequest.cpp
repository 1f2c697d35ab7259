/*
 * Maps each age-class request kind to the caption for its error-dialog entry. Each German template
 * passes through replaceLanguageString, which replaces placeholders such as %lcAgeClass%.
 */
#include "client/disciplines/TAgeRequest.h"

#include "client/shell/Language.h"

namespace plj::client {

QString TAgeRequest::caption(TAgeRequestKind kind) {
    switch (kind) {
        case agk_Load:
            return replaceLanguageString(QStringLiteral("%lcAgeClass_pl% laden"));
        case agk_Create:
            return replaceLanguageString(QStringLiteral("%lcAgeClass% anlegen"));
        case agk_Modify:
            return replaceLanguageString(QStringLiteral("%lcAgeClass% ändern"));
        case agk_Remove:
            return replaceLanguageString(QStringLiteral("%lcAgeClass% löschen"));
    }
    // Each of the four enumerators returns inside the switch. This line is reached only for a
    // value outside them, such as a cast integer, and then the caption is empty.
    return {};
}

}  // namespace plj::client
