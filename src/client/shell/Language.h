#pragma once

#include <QString>

// The edition's vocabulary: placeholders such as %lcAth_pl% in captions and messages are
// replaced by the words of this edition ("Teilnehmer", "Mannschaft", "Schule", ...).
namespace plj::client {

// The placeholder keys, in the order of their table.
enum TLanguageContentId {
    lcAgeClass,
    lcAgeClass_nom_uart,
    lcAgeClass_nom_uart_lower,
    lcAgeClass_nom_dart,
    lcAgeClass_nom_dart_lower,
    lcAgeClass_nom_adjsuff,
    lcAgeClass_pl,
    lcAgeClass_gen,
    lcAgeClass_gen_dart,
    lcAgeClass_dat,
    lcAgeClass_dat_adjsuff,
    lcAC_dat_uart,
    lcAgeClass_akk_adjsuff,
    lcAgeClass_no,
    lcAgeClass_joinedSubPrefix,
    lcAgeClass_joinedSubSuffix,
    lcACExample,
    lcClub,
    lcClub_s,
    lcClub_us,
    lcClub_pl_wdart,
    lcClub_nom_dart_lower,
    lcClub_pl,
    lcClub_pl_s,
    lcClub_bill,
    lcClub_dat_wdart,
    lcClub_akk_adjsuff,
    lcClub_joinedSubPrefix,
    lcClub_joinedSubPrefix_safe,
    lcClub_joinedSubPrefix_s,
    lcClub_sample1,
    lcClub_sample2,
    lcBillingAddress,
    lcMainMenuParticipants,
    lcMainMenuCompLists,
    lcAth,
    lcAth_dart,
    lcAth_dart_lower,
    lcAth_pl,
    lcAth_joinedSubPrefix,
    lcAth_gen,
    lcAth_gen_dart,
    lcAth_dat,
    lcAth_dat_dart,
    lcAth_dat_uart,
    lcAth_dat_adjsuff,
    lcAth_akk,
    lcAth_akk_dart_lower,
    lcAth_akk_adjsuff,
    lcAth_akk_pl,
    lcTeam,
    lcTeam_short,
    lcTeam_dart,
    lcTeam_dart_lower,
    lcTeam_nom_uart,
    lcTeam_nom_uart_lower,
    lcTeam_pl,
    lcTeam_joinedSubPrefix,
    lcTeam_gen,
    lcTeam_gen_dart,
    lcTeam_gen_uart,
    lcTeam_dat,
    lcTeam_dat_dart,
    lcTeam_dat_dart_lower,
    lcTeam_dat_uart,
    lcTeam_dat_adjsuff,
    lcTeam_akk,
    lcTeam_akk_adjsuff,
    lcMenuDots,
    lcMenuCertResults,
    lcPortalImport,
    lcMenuInterfaces,
    lcHintBilling,
    lcStart,
};

inline constexpr int kLanguageContentCount = int(lcStart) + 1;

// The text of one key.
QString getLanguageString(TLanguageContentId id);
// The name of one key as written between the percent signs.
QString getLanguageKeyName(TLanguageContentId id);

// The text with every %key% that names a key (letter case ignored) replaced by the key's
// text. Unknown keys and unpaired percent signs stay as they are; replacement texts are not
// scanned again.
QString replaceLanguageString(const QString& text);

}  // namespace plj::client
