/*
 * Lists every window role once in an X-macro, PLJ_CLIENT_WINDOW_ROLES. The list is expanded twice
 * in namespace roles: into one constexpr WindowRole constant per entry and into the array all, so
 * the constants and the table always have the same members in the same order. Each entry's name is
 * stringised, so a constant's identifier, its role name and its window's object name are the same
 * text. WindowRole::fromName scans all in table order, so a name listed twice would always resolve
 * to its first entry. A new Registered entry also needs a factory that makes its window, or
 * markComplete reports it after start-up.
 */
#pragma once

#include "client/shell/WindowRole.h"

#include <array>

// The client's one role table: every window of the client, once, by its component name. Other
// parts open, reload or ask a window only through these entries.
//
// A window is Registered (made at start, in the window registry) or OnDemand (a dialog its
// caller makes). A registered window missing from the registry, or a name the table does not
// have, is a fault.
#define PLJ_CLIENT_WINDOW_ROLES(X)                                                         \
    /* framework */                                                                        \
    X(ExceptionForm, Registered)                                                           \
    X(Form10, Registered) /* the wait dialog */                                            \
    X(HintForm, Registered)                                                                \
    X(SearchForm, Registered)                                                              \
    /* main window, choice of server and event */                                          \
    X(MainForm, Registered)                                                                \
    X(ChooseCompetitionForm, Registered)                                                   \
    X(CompetitionForm, Registered)                                                         \
    X(InfoForm, Registered)                                                                \
    X(HelpStepsForm, Registered)                                                           \
    /* setup wizard */                                                                     \
    X(CompSetupWizardForm, Registered)                                                     \
    X(UnmappedParameterWarningForm, Registered)                                            \
    /* participants */                                                                     \
    X(AthleteForm, Registered)                                                             \
    X(TeamMemberWarningForm, Registered)                                                   \
    X(ConfirmBatchForm, OnDemand)                                                          \
    /* disciplines and age classes */                                                      \
    X(DisciplinForm, Registered) /* the two discipline windows */                          \
    X(DisciplinForm2, Registered)                                                          \
    X(DisciplinListForm, Registered)                                                       \
    X(AgeClassForm, Registered)                                                            \
    X(SpecialResultMappingForm, Registered)                                                \
    /* teams, schools, squads */                                                           \
    X(TeamForm, Registered)                                                                \
    X(ClubForm, Registered)                                                                \
    X(SquadForm, Registered)                                                               \
    X(SquadCreateForm, Registered)                                                         \
    X(AgeMismatchPromptForm, OnDemand)                                                     \
    /* imports */                                                                          \
    X(CompImportForm, Registered)                                                          \
    X(CompImportSwitchForm, Registered)                                                    \
    X(CsvImportForm, Registered)                                                           \
    X(PortalisForm, Registered)                                                            \
    /* barcodes */                                                                         \
    X(BarcodeInputForm, Registered)                                                        \
    X(BarcodeSettingsForm, Registered)                                                     \
    X(BlankoBarcodeForm, Registered)                                                       \
    /* results */                                                                          \
    X(ResultDialog, Registered)                                                            \
    X(AssignBibForm, Registered)                                                           \
    X(BibAmbiguousWarningForm, Registered)                                                 \
    X(AquireBibOrderForm, Registered)                                                      \
    X(ChooseBibForm, Registered)                                                           \
    X(ResultCellHistoryForm, Registered) /* the result history */                          \
    X(ResultChangesForm, Registered)                                                       \
    X(TallySheetForm, Registered)                                                          \
    X(ResultCheckForm, Registered)                                                         \
    X(AthleteResultFinderForm, Registered)                                                 \
    /* printing */                                                                         \
    X(PrintHighJumpForm, Registered)                                                       \
    X(ParticipantListPrint, Registered) /* the participant windows' overview printouts. */ \
    /* evaluation */                                                                       \
    X(AnalyseForm, Registered)                                                             \
    /* certificates */                                                                     \
    X(CertForm, Registered)                                                                \
    X(DataViewForm, Registered)                                                            \
    X(CertDocSetupForm, Registered)                                                        \
    X(CupCertForm, Registered)              /* the compilations of a cup */                \
    X(BillingDocSetupForm, Registered)      /* receipts */                                 \
    X(TeamScheduleDocSetupForm, Registered) /* running orders */                           \
    /* places and schedule */                                                              \
    X(DisciplinePlaceForm, Registered)                                                     \
    X(ScheduleForm, Registered)                                                            \
    /* timing system */                                                                    \
    X(TimingSettingsForm, Registered)                                                      \
    X(TimingImportForm, Registered)                                                        \
    /* cups */                                                                             \
    X(CupsForm, Registered)                                                                \
    X(CupAgeClassAssignForm, Registered) /* the three cup item windows */                  \
    X(CupTeamAssignForm, Registered)                                                       \
    X(CupAthleteAssignForm, Registered)                                                    \
    X(CustomCupColForm, Registered)                                                        \
    X(CustomColImportForm, Registered)                                                     \
    X(CupResultModelForm, Registered)                                                      \
    /* global parameters and templates */                                                  \
    X(GlobalParameterForm, Registered)                                                     \
    X(SaveDiscTemplateForm, Registered)                                                    \
    X(SaveResultsTemplateForm, Registered)                                                 \
    X(LoadDiscTemplateForm, Registered)                                                    \
    X(LoadResultsTemplateForm, Registered)

namespace plj::client::roles {

// #name turns the entry's identifier into the string literal that the consteval constructor
// stores, so each constant is built at compile time and points to a literal that lives for the
// whole program.
#define PLJ_CLIENT_ROLE_CONSTANT(name, state) \
    inline constexpr WindowRole name{#name, WindowRole::State::state};
// Expanding the list here gives one inline constexpr definition per entry, shared by every source
// file that includes this header. The array below is deduced as std::array<WindowRole, N>, with N
// the number of entries; the trailing comma after the last entry is allowed inside its braces.
PLJ_CLIENT_WINDOW_ROLES(PLJ_CLIENT_ROLE_CONSTANT)
#undef PLJ_CLIENT_ROLE_CONSTANT

#define PLJ_CLIENT_ROLE_ENTRY(name, state) name,
// Every entry of the table, in table order.
inline constexpr std::array all{PLJ_CLIENT_WINDOW_ROLES(PLJ_CLIENT_ROLE_ENTRY)};
#undef PLJ_CLIENT_ROLE_ENTRY

}  // namespace plj::client::roles
