/*
 * Forwards a page's error to the shell's exception dialog, replacing language placeholders in the
 * message and naming the wizard window as its source.
 */
#include "client/wizard/TWizardContext.h"

#include "client/shell/Language.h"
#include "client/shell/ShellServices.h"

namespace plj::client::wizard {

void TWizardContext::report(const QString& caption, const QString& message, int exceptionId,
                            const QStringList& parameters) const {
    AddException(exceptionId, parameters, replaceLanguageString(message), caption, window);
}

}  // namespace plj::client::wizard
