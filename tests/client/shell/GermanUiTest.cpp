// German on any machine: numbers and month names in the German form and Qt's own standard
// buttons in German, after the start installed them, whatever the default was before.
#include "client/shell/GermanUi.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QDialogButtonBox>
#include <QLocale>
#include <QPushButton>
#include <QTranslator>

namespace plj::client {
namespace {

TEST(GermanUi, NumbersDatesAndQtsOwnButtonsAreGermanOnAnEnglishMachine) {
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    ASSERT_TRUE(GermanUi::install()) << "qt6-translations-l10n (scripts/install-deps) missing";
    EXPECT_EQ(QLocale().toString(10.0, 'f', 2), QStringLiteral("10,00"));
    EXPECT_EQ(QLocale().monthName(3), QStringLiteral("März"));
    EXPECT_EQ(QLocale().toString(QDate(2027, 6, 15), QLocale::ShortFormat),
              QStringLiteral("15.06.27"));
    QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Save |
                             QDialogButtonBox::Yes);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Save)->text(), QStringLiteral("Speichern"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Ja"));

    // The other tests of this program see Qt's texts as before.
    for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        translator->deleteLater();
    }
    QLocale::setDefault(previous);
}

}  // namespace
}  // namespace plj::client
