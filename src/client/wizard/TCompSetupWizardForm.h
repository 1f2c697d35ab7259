#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "client/shell/IWizardImport.h"
#include "client/shell/TPLJForm.h"
#include "client/templates/files/TTemplateFolders.h"
#include "client/wizard/TCompSetupWizardModel.h"
#include "client/wizard/TWarningManager.h"
#include "client/wizard/TWizardContext.h"
#include "client/wizard/TWizardSessionImport.h"
#include "protocol/types/ServiceTypes.h"

class QLabel;
class QPushButton;
class QStackedWidget;

namespace plj::client::wizard {

class TAgeClassesPageInfo;
class TCompCreationManager;
class TCompMetaDataPageInfo;
class TCompTypePageInfo;
class TDisciplinePageInfo;
class TDocuCreatePageInfo;
class TResultEvalPageInfo;
class TWarningPanel;
class TWizardFinishInfo;
class TWizardPageInfo;

// "Neue Veranstaltung anlegen": leads from a competition type to a complete event (name and
// date, descriptive data, age classes with start fees, disciplines and evaluations per age
// class, an optional PDF documentation) and creates it on the server in one transaction. It
// can also create an empty event at once, and take name, date and type handed over by a
// browser session (IWizardImport). The pages are TWizardPageInfo objects in a page stack;
// pages after the age class page are made for the ticked age classes.
//
// While the creation runs the wizard is disabled: Esc and closing are ignored and no second
// creation can start.
class TCompSetupWizardForm final : public TPLJForm, public IWizardImport {
    Q_OBJECT
public:
    // Called once a run ends, with the event it created (0 for none).
    using Done = std::function<void(int competitionId)>;

    explicit TCompSetupWizardForm(QWidget* parent = nullptr);
    ~TCompSetupWizardForm() override;

    // Where competition types and templates are read (the program folder by default); takes
    // effect with the next run.
    void setTemplateFolders(templates::TTemplateFolders folders);
    // What happens when the browser session turned out to be gone; by default the session
    // controller is marked disconnected.
    void setOnSessionExpired(std::function<void()> handler) {
        onSessionExpired_ = std::move(handler);
    }

    void reloadData() override {}

    // Starts a run on the type page and returns at once; does nothing while a run is shown.
    void startCompWizard(Done done);
    // Runs modally until the wizard ends; the created event's id or 0.
    int startCompWizard();
    // Takes what a browser session stored (keys ending "_name", "_date",
    // "_competition-type-xml") and starts on the third page; false, with a message, when the
    // values cannot be taken.
    bool startCompWizardImport(const std::vector<ws::SessionInformationsType>& items, Done done);
    // IWizardImport: fetches the session's values and runs the wizard with them; a created
    // event is then opened in the client.
    void importToWizard(const QString& sessionId, const QString& contextId) override;

    // A fresh wizard: name empty, only the first two pages, nothing chosen.
    void reset();

    // "Weiter" and "Zurück".
    void goNext();
    void goBack();

    bool isRunning() const { return running_; }
    bool isCreating() const { return busy_; }
    bool isImporting() const;

    int currentIndex() const { return current_; }
    TWizardPageInfo* currentPage() const;
    const std::vector<std::unique_ptr<TWizardPageInfo>>& pages() const { return pages_; }
    TCompTypePageInfo* typePage() const { return typePage_; }
    TCompMetaDataPageInfo* metaDataPage() const { return metaPage_; }
    TAgeClassesPageInfo* ageClassesPage() const { return agePage_; }
    TDisciplinePageInfo* disciplinePage(const QString& ageClass) const;
    TResultEvalPageInfo* resultEvalPage(const QString& ageClass) const;
    TDocuCreatePageInfo* docuPage() const;
    TWizardFinishInfo* summaryPage() const { return summaryPage_; }
    TCompSetupWizardModel& model() { return model_; }
    TWarningManager& warnings() { return warnings_; }
    TWarningPanel* warningPanel() const { return warningPanel_; }
    const TWizardContext& context() const { return context_; }

    QLabel* CaptionLabel;
    QStackedWidget* PageControl;
    QPushButton* BackButton;
    QPushButton* NextButton;
    QPushButton* CancelButton;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void begin(Done done);
    void finish(bool hideWindow);
    void showPage(int index, bool forward);
    void setBusy(bool busy);
    void updateButtons();
    void rebuildSelectionPages();
    void removePage(size_t index);
    TWizardPageInfo* addPage(std::unique_ptr<TWizardPageInfo> page, size_t at);
    void rename(const QString& name);
    bool askClose();
    void importFinished(const TWizardSessionImport::Answer& answer);
    void openCreatedCompetition(int competitionId);

    // Shared with a running creation (see TCompCreationManager).
    std::shared_ptr<TCompSetupWizardModel> modelHolder_;
    TCompSetupWizardModel& model_;
    TWarningManager warnings_;
    // Declared before the pages, which refer to it.
    TWizardContext context_;
    TWarningPanel* warningPanel_;
    TCompCreationManager* creation_;
    TWizardSessionImport* import_;
    std::vector<std::unique_ptr<TWizardPageInfo>> pages_;
    TCompTypePageInfo* typePage_ = nullptr;
    TCompMetaDataPageInfo* metaPage_ = nullptr;
    TAgeClassesPageInfo* agePage_ = nullptr;
    TWizardFinishInfo* summaryPage_ = nullptr;
    TWizardFinishInfo* createdPage_ = nullptr;
    int current_ = 1;
    bool running_ = false;
    bool busy_ = false;
    Done done_;
    std::function<void()> onSessionExpired_;
};

}  // namespace plj::client::wizard
