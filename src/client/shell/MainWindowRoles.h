/*
 * Holds the component names under which the windows of other subsystems register, so that the main
 * window can find them when it opens, reloads or clears them. Each constant's text is spelled
 * exactly like its identifier, so the name written in code and the registered name stay the same.
 * Being inline variables, each name is a single shared object in every translation unit that
 * includes this header.
 */
#pragma once

#include <QString>

// Roles (component names) of the windows of the other subsystems that the main window opens,
// reloads or makes drop their data. A window registers under its component name; one that
// does not exist is skipped.
namespace plj::client::role {
// Matching is on the exact text, so a renamed window must change its constant here too, or it will
// no longer be found.
inline const QString AgeClassForm = QStringLiteral("AgeClassForm");
inline const QString AnalyseForm = QStringLiteral("AnalyseForm");
inline const QString AquireBibOrderForm = QStringLiteral("AquireBibOrderForm");
inline const QString AthleteForm = QStringLiteral("AthleteForm");
inline const QString AthleteResultFinderForm = QStringLiteral("AthleteResultFinderForm");
inline const QString BarcodeInputForm = QStringLiteral("BarcodeInputForm");
inline const QString BarcodeSettingsForm = QStringLiteral("BarcodeSettingsForm");
inline const QString CertForm = QStringLiteral("CertForm");
inline const QString ClubForm = QStringLiteral("ClubForm");
inline const QString CompSetupWizardForm = QStringLiteral("CompSetupWizardForm");
inline const QString CsvImportForm = QStringLiteral("CsvImportForm");
inline const QString CupAgeClassAssignForm = QStringLiteral("CupAgeClassAssignForm");
inline const QString CupAthleteAssignForm = QStringLiteral("CupAthleteAssignForm");
inline const QString CupCertForm = QStringLiteral("CupCertForm");
inline const QString CupResultModelForm = QStringLiteral("CupResultModelForm");
inline const QString CupTeamAssignForm = QStringLiteral("CupTeamAssignForm");
inline const QString CupsForm = QStringLiteral("CupsForm");
inline const QString CustomCupColForm = QStringLiteral("CustomCupColForm");
// Both discipline windows: "DisciplinForm" and "DisciplinForm2".
inline const QString DisciplinForm = QStringLiteral("DisciplinForm");
inline const QString DisciplinListForm = QStringLiteral("DisciplinListForm");
inline const QString DisciplinePlaceForm = QStringLiteral("DisciplinePlaceForm");
inline const QString GlobalParameterForm = QStringLiteral("GlobalParameterForm");
inline const QString LoadDiscTemplateForm = QStringLiteral("LoadDiscTemplateForm");
inline const QString PortalisForm = QStringLiteral("PortalisForm");
inline const QString ResultCheckForm = QStringLiteral("ResultCheckForm");
inline const QString ResultDialog = QStringLiteral("ResultDialog");
inline const QString ScheduleForm = QStringLiteral("ScheduleForm");
inline const QString SpecialResultMappingForm = QStringLiteral("SpecialResultMappingForm");
inline const QString SquadCreateForm = QStringLiteral("SquadCreateForm");
inline const QString SquadForm = QStringLiteral("SquadForm");
inline const QString TallySheetForm = QStringLiteral("TallySheetForm");
inline const QString TeamForm = QStringLiteral("TeamForm");
inline const QString TeamMemberWarningForm = QStringLiteral("TeamMemberWarningForm");
inline const QString TimingImportForm = QStringLiteral("TimingImportForm");
inline const QString TimingSettingsForm = QStringLiteral("TimingSettingsForm");
}  // namespace plj::client::role
