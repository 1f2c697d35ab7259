#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "client/wizard/TWizardMessage.h"

class QWidget;

namespace plj::client::wizard {

class TWizardContext;

// One page of the setup wizard: its widget (owned by the page until the wizard's page stack
// adopts it) and what the
// wizard asks of it while the user goes forward and back. Errors in onInitPage,
// onActivatePage and NextButtonClick are thrown (ETemplateError, std::exception) and shown by
// the wizard.
class TWizardPageInfo {
public:
    // What "Weiter" does after the page's next action.
    enum class TNext {
        Advance,   // the next page becomes visible and active
        Complete,  // the wizard ends as completed
        Stay,      // nothing more now (the page goes on by itself later)
    };

    TWizardPageInfo(TWizardContext& context, QString caption);
    virtual ~TWizardPageInfo();
    TWizardPageInfo(const TWizardPageInfo&) = delete;
    TWizardPageInfo& operator=(const TWizardPageInfo&) = delete;

    const QString& caption() const { return caption_; }
    QWidget* widget() const { return widget_; }
    // The wizard's page stack takes the widget over.
    QWidget* adoptWidget();

    // The origin of the page's messages in the warning manager.
    virtual QString getWarningOrigin() const { return caption_; }
    // Called when the page is shown while moving forward, before onActivatePage.
    virtual void onInitPage() {}
    virtual void onActivatePage() {}
    // Whether the page's input allows going on; reports why not unless silent.
    virtual bool validateInput(bool silent);
    virtual TNext NextButtonClick() { return TNext::Advance; }
    // Whether the user may leave the page backwards.
    virtual bool BackButtonClick() { return true; }
    // Called when the wizard ends.
    virtual void Finalize() {}
    virtual bool isBackButtonEnabled() const { return true; }

    // The caption of the next button on this page.
    virtual QString nextCaption() const { return QStringLiteral("Weiter"); }
    // The question asked when the wizard is closed on this page; empty: none.
    virtual QString closeQuestion() const { return closeQuestion_; }

    // The page tells the wizard that its buttons may have changed.
    void setOnChanged(std::function<void()> handler) { onChanged_ = std::move(handler); }
    // The page owns a widget without parent until the page stack adopts it.
    void setWidget(QWidget* widget);
    // Drops the page's messages and stops showing its input errors until the next failed
    // validation.
    void forgetMessages();

    // ‹Wenn Sie Fortfahren wird keine Veranstaltung angelegt. ...›: pages that lose data.
    static QString lossQuestion();

protected:
    void changed() const;
    // Why the input does not allow going on (each shown as an error of the page once a
    // validation failed); empty when it does.
    virtual QStringList inputErrors() const { return {}; }
    // The page's other messages (constraints and the like), computed anew.
    virtual std::vector<TWizardMessage> pageMessages() { return {}; }
    // Puts the page's current messages into the warning manager.
    void publish();

    TWizardContext& context_;
    QString closeQuestion_;

private:
    bool showInputErrors_ = false;
    QString caption_;
    QWidget* widget_ = nullptr;
    std::unique_ptr<QWidget> ownWidget_;
    std::function<void()> onChanged_;
};

}  // namespace plj::client::wizard
