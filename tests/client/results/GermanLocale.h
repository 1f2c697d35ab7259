#pragma once

#include <gtest/gtest.h>

#include <QLocale>

// Runs a test with the German regional settings: "," as decimal separator, "." as the
// thousands separator that input must not contain.
class GermanLocale : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    void TearDown() override { QLocale::setDefault(previous_); }

private:
    QLocale previous_;
};
