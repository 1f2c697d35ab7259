/*
 * Gives each TLanguageContentId a key name and the edition's German word from a table indexed by
 * the enum, and expands %key% placeholders in texts. getLanguageString and getLanguageKeyName
 * index the table directly, so an id must lie in 0 to kLanguageContentCount - 1.
 * replaceLanguageString splits a text on percent signs and looks each enclosed piece up without
 * regard to case. Pieces that match no key keep their percent signs.
 */
#include "client/shell/Language.h"

#include "client/shell/TLogger.h"

#include <QStringList>

#include <iterator>

namespace plj::client {

namespace {

// Both pointers refer to static UTF-16 literals and are never freed.
struct LanguageEntry {
    const char16_t* key;
    const char16_t* text;
};

// The edition's words, in the order of TLanguageContentId.
constexpr LanguageEntry langStrings[] = {
    {u"lcAgeClass", u"Wettkampf"},
    {u"lcAgeClass_nom_uart", u"Ein"},
    {u"lcAgeClass_nom_uart_lower", u"ein"},
    {u"lcAgeClass_nom_dart", u"Der"},
    {u"lcAgeClass_nom_dart_lower", u"der"},
    {u"lcAgeClass_nom_adjsuff", u"er"},
    {u"lcAgeClass_pl", u"Wettkämpfe"},
    {u"lcAgeClass_gen", u"Wettkampfs"},
    {u"lcAgeClass_gen_dart", u"des"},
    {u"lcAgeClass_dat", u"Wettkampf"},
    {u"lcAgeClass_dat_adjsuff", u"em"},
    {u"lcAC_dat_uart", u"einem"},
    {u"lcAgeClass_akk_adjsuff", u"en"},
    {u"lcAgeClass_no", u"Kein Wettkampf"},
    {u"lcAgeClass_joinedSubPrefix", u"Wettkampf"},
    {u"lcAgeClass_joinedSubSuffix", u"wettkampf"},
    {u"lcACExample", u""},
    {u"lcClub", u"Schule"},
    {u"lcClub_s", u"Schule"},
    {u"lcClub_us", u"Schule"},
    {u"lcClub_pl_wdart", u"Die Schule"},
    {u"lcClub_nom_dart_lower", u"die"},
    {u"lcClub_pl", u"Schulen"},
    {u"lcClub_pl_s", u"Schulen"},
    {u"lcClub_bill", u"Schule"},
    {u"lcClub_dat_wdart", u"der Schule"},
    {u"lcClub_akk_adjsuff", u"e"},
    {u"lcClub_joinedSubPrefix", u"Schul"},
    {u"lcClub_joinedSubPrefix_safe", u"Schul"},
    {u"lcClub_joinedSubPrefix_s", u"Schul"},
    {u"lcClub_sample1", u"Mustergesamtschule"},
    {u"lcClub_sample2", u"Erika-Musterfrau-Gymnasium"},
    {u"lcBillingAddress", u"Zusätzliche Schulinformationen"},
    {u"lcMainMenuParticipants", u"Mannschaften"},
    {u"lcMainMenuCompLists", u"Ablaufplanung"},
    {u"lcAth", u"Teilnehmer"},
    {u"lcAth_dart", u"Der"},
    {u"lcAth_dart_lower", u"der"},
    {u"lcAth_pl", u"Teilnehmer"},
    {u"lcAth_joinedSubPrefix", u"Teilnehmer"},
    {u"lcAth_gen", u"Teilnehmers"},
    {u"lcAth_gen_dart", u"des"},
    {u"lcAth_dat", u"Teilnehmer"},
    {u"lcAth_dat_dart", u"Dem"},
    {u"lcAth_dat_uart", u"einem"},
    {u"lcAth_dat_adjsuff", u"m"},
    {u"lcAth_akk", u"Teilnehmer"},
    {u"lcAth_akk_dart_lower", u"den"},
    {u"lcAth_akk_adjsuff", u"en"},
    {u"lcAth_akk_pl", u"Teilnehmern"},
    {u"lcTeam", u"Mannschaft"},
    {u"lcTeam_short", u"Mannsch."},
    {u"lcTeam_dart", u"Die"},
    {u"lcTeam_dart_lower", u"die"},
    {u"lcTeam_nom_uart", u"Eine"},
    {u"lcTeam_nom_uart_lower", u"eine"},
    {u"lcTeam_pl", u"Mannschaften"},
    {u"lcTeam_joinedSubPrefix", u"Mannschafts"},
    {u"lcTeam_gen", u"Mannschaft"},
    {u"lcTeam_gen_dart", u"der"},
    {u"lcTeam_gen_uart", u"einer"},
    {u"lcTeam_dat", u"Mannschaft"},
    {u"lcTeam_dat_dart", u"Der"},
    {u"lcTeam_dat_dart_lower", u"der"},
    {u"lcTeam_dat_uart", u"einer"},
    {u"lcTeam_dat_adjsuff", u"r"},
    {u"lcTeam_akk", u"Mannschaft"},
    {u"lcTeam_akk_adjsuff", u"e"},
    {u"lcMenuDots", u""},
    {u"lcMenuCertResults", u"Ergebnisse / Teilnehmerurkunden"},
    {u"lcPortalImport", u"Import aus Portal und "},
    {u"lcMenuInterfaces", u""},
    {u"lcHintBilling", u""},
    {u"lcStart", u"Starter"},
};

// Checks only the count against the enum, not that the entries follow its order.
static_assert(std::size(langStrings) == kLanguageContentCount);

// Linear scan where the first match wins, ignoring case, so "LCCLUB" finds lcClub. Returns nullptr
// when no key matches.
const LanguageEntry* findKey(QStringView name) {
    for (const LanguageEntry& entry : langStrings) {
        if (name.compare(QStringView(entry.key), Qt::CaseInsensitive) == 0) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace

QString getLanguageString(TLanguageContentId id) {
    // There is no bounds check here; the id's range is the caller's rule.
    return QString::fromUtf16(langStrings[id].text);
}

QString getLanguageKeyName(TLanguageContentId id) {
    return QString::fromUtf16(langStrings[id].key);
}

QString replaceLanguageString(const QString& text) {
    // Texts without a percent sign come back unchanged and are not logged.
    if (!text.contains(u'%')) {
        return text;
    }
    PLJ_LOGGER().log(ll_debug, QStringLiteral("Checking string for language replacement: ") + text);
    // Text outside percent pairs lands at even indexes and enclosed text at odd ones. For example,
    // "Die %lcClub% und %x" gives ["Die ", "lcClub", " und ", "x"], which becomes "Die Schule und
    // %x".
    const QStringList pieces = text.split(u'%');
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QString& piece = pieces[i];
        if (i % 2 == 0) {
            result += piece;
        } else if (i + 1 < pieces.size()) {
            // Between two percent signs: a key, or text that merely contains them.
            if (const LanguageEntry* entry = findKey(piece)) {
                result += QStringView(entry->text);
            } else {
                // A non-key is restored with both signs. For example, "50%-70%" splits into "50",
                // "-70" and "", and comes back as "50%-70%"; "%%" also survives because no key is
                // empty.
                result += u'%' + piece + u'%';
            }
        } else {
            // An odd index as the last piece means the text had an odd number of percent signs, so
            // the one left over is put back.
            result += u'%' + piece;  // after an unpaired last percent sign
        }
    }
    return result;
}

}  // namespace plj::client
