/*
 * Common base of the wizard pages. It holds the shared context and owns a page widget until
 * someone adopts it. It publishes the page's messages, plus its input errors once they are to be
 * shown, to the warning manager under the page's origin.
 */
#include "client/wizard/TWizardPageInfo.h"

#include <QWidget>

#include "client/wizard/TWarningManager.h"
#include "client/wizard/TWizardContext.h"

namespace plj::client::wizard {

TWizardPageInfo::TWizardPageInfo(TWizardContext& context, QString caption)
    : context_(context), caption_(std::move(caption)) {}

TWizardPageInfo::~TWizardPageInfo() = default;

void TWizardPageInfo::setWidget(QWidget* widget) {
    widget_ = widget;
    // The widget is owned only when it has no parent; a widget with a parent is left to that
    // parent.
    ownWidget_.reset(widget != nullptr && widget->parent() == nullptr ? widget : nullptr);
}

QWidget* TWizardPageInfo::adoptWidget() {
    static_cast<void>(ownWidget_.release());
    return widget_;
}

bool TWizardPageInfo::validateInput(bool silent) {
    const QStringList errors = inputErrors();
    // A silent check never starts showing input errors, but once shown they stay until
    // forgetMessages.
    if (!errors.isEmpty() && !silent)
        showInputErrors_ = true;
    publish();
    // Page messages of type error block as well, not only input errors.
    return errors.isEmpty() && !context_.warnings.hasErrors(getWarningOrigin());
}

void TWizardPageInfo::publish() {
    const QString origin = getWarningOrigin();
    std::vector<TWizardMessage> messages = pageMessages();
    if (showInputErrors_) {
        for (const QString& e : inputErrors())
            messages.emplace_back(origin, origin + QStringLiteral("_INPUT_") + e, e,
                                  TWizardMessage::Error);
    }
    context_.warnings.setMessages(origin, messages);
}

void TWizardPageInfo::forgetMessages() {
    showInputErrors_ = false;
    context_.warnings.removeOrigin(getWarningOrigin());
}

void TWizardPageInfo::changed() const {
    if (onChanged_)
        onChanged_();
}

QString TWizardPageInfo::lossQuestion() {
    return QStringLiteral(
        "Wenn Sie Fortfahren wird keine Veranstaltung angelegt. Bisherige Einstellungen in diesem "
        "Wizard gehen verloren.");
}

}  // namespace plj::client::wizard
