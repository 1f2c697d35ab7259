/*
 * Looks up a backend message text by identifier and fills its conversion places with text
 * parameters. getExceptionById takes the first entry whose id matches, in the order the entries
 * were appended, and passes that entry's text to format. format walks the text once, copying plain
 * characters and replacing each recognised "%…type" place with a parameter.
 */
#include "client/shell/TExceptionMessages.h"

namespace plj::client {

QString TExceptionMessages::getExceptionById(int id, const QStringList& parameters) const {
    for (const TExceptionMsg& message : messages_) {
        if (message.id == id) {
            return format(message.text, parameters);
        }
    }
    // An id with no entry gives an empty string.
    return QString();
}

QString TExceptionMessages::format(const QString& text, const QStringList& parameters) {
    QString result;
    result.reserve(text.size());
    qsizetype next = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c != u'%') {
            result += c;
            ++i;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == u'%') {
            result += u'%';
            i += 2;
            continue;
        }
        // %[index:][-][width][.precision]type
        qsizetype j = i + 1;
        qsizetype index = -1;
        qsizetype digitsStart = j;
        while (j < text.size() && text[j].isDigit()) {
            ++j;
        }
        // The leading digits count as an index only when at least one digit is followed by a
        // colon. Otherwise scanning restarts right after the percent, so the same digits are read
        // as a width: "%1:s" sets index 1, while "%5s" leaves index at -1.
        if (j < text.size() && text[j] == u':' && j > digitsStart) {
            index = text.mid(digitsStart, j - digitsStart).toLongLong();
            ++j;
        } else {
            j = digitsStart;
        }
        if (j < text.size() && text[j] == u'-') {
            ++j;
        }
        while (j < text.size() && text[j].isDigit()) {
            ++j;
        }
        if (j < text.size() && text[j] == u'.') {
            ++j;
            while (j < text.size() && text[j].isDigit()) {
                ++j;
            }
        }
        const bool isConversion =
            j < text.size() && QStringLiteral("sdufgnmexpSDUFGNMEXP").contains(text[j]);
        // A percent that is not followed by a conversion letter, as in "50% off", is copied as a
        // lone percent, and scanning goes on at the next character.
        if (!isConversion) {
            result += c;
            ++i;
            continue;
        }
        // An explicit index also moves the running position: "%1:s %s" with ["a","b","c"] gives "b
        // c".
        const qsizetype argument = index >= 0 ? index : next;
        if (argument < parameters.size()) {
            result += parameters[argument];
            next = argument + 1;
        } else {
            // With no parameter for the place, the whole place from the percent to the letter is
            // kept as written.
            result += text.mid(i, j + 1 - i);
        }
        i = j + 1;
    }
    return result;
}

}  // namespace plj::client
