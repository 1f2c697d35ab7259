#pragma once

#include <QString>

namespace plj {

// Names in the order a German reader expects, whatever the machine's locale: umlauts and ß
// beside their base letters (Koch, Köhler, König, Krüger), upper and lower case together.
// Every list, print, export and server answer that orders names goes through here, so the
// client and the server agree on one order.
class GermanCollation {
public:
    GermanCollation() = delete;

    // Negative when a sorts before b, 0 when they are equal for this order.
    static int compare(const QString& a, const QString& b);
    static bool less(const QString& a, const QString& b) { return compare(a, b) < 0; }
};

}  // namespace plj
