#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "client/results/ResultFormat.h"

namespace plj::client {

// The heights or target distances of a discipline, in centimetres, ascending and each once.
// Stored as the discipline's UI information "Disciplin_HeightList" ("60;70;80") and in
// height list files (*.hls, one value per line).
class HeightList {
public:
    const QList<int>& values() const { return values_; }
    bool isEmpty() const { return values_.isEmpty(); }
    // False for a value that is not positive or already listed.
    bool add(int value);
    void remove(int value);
    void clear() { values_.clear(); }

    QString toUiInfo() const;
    // Pieces that are no positive number are left out.
    static HeightList fromUiInfo(const QString& text);
    QString toFileText() const;
    // Lines that are no positive number are ignored.
    static HeightList fromFileText(const QString& text);
    // "60cm", ...
    QStringList displayTexts() const;

    // The window's word: "Höhe" for heights, "Weite" for everything else.
    static QString word(ResultFormat format);
    // "Höhenliste einstellen", "Zielweitenliste einstellen", ...; empty for formats without
    // a list.
    static QString caption(ResultFormat format);

private:
    QList<int> values_;
};

}  // namespace plj::client
