/*
 * Builds random ids of the requested length, each character picked from a 64-symbol URL-safe
 * alphabet by the system random generator.
 */
#include "server/session/IdGenerator.h"

#include <QRandomGenerator>

namespace plj::server {

QString IdGenerator::next(int length) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    QString id;
    id.reserve(length);
    QRandomGenerator* rng = QRandomGenerator::system();
    for (int i = 0; i < length; ++i)
        id += QLatin1Char(kAlphabet[rng->bounded(64)]);
    return id;
}

}  // namespace plj::server
