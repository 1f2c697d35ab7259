#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>

namespace plj {

// A participant file as spreadsheets save it: given name, surname, team, age class and,
// optionally, year of birth, gender ("M"/"W", any case) and club; the first row is the
// header. Rows with fewer than four cells, or with a team but no age class, are faulty; rows
// without a given name are passed over without being counted. Cells are trimmed. Shared by
// the client's CSV import and the server's participant import.
class ParticipantCsv {
public:
    enum class Gender { NotSpecified, Male, Female };

    struct Participant {
        QString givenName;
        QString surName;
        QString team;         // may be empty: no team
        QString ageClass;     // may be empty only without a team
        QString club;         // may be empty: no club
        int yearOfBirth = 0;  // 0 when missing or not a whole number
        Gender gender = Gender::NotSpecified;
    };

    struct Result {
        // Empty when the file was read; otherwise the reader's message, and nothing else.
        QString error;
        QList<Participant> participants;  // the valid rows, in file order
        int faulty = 0;
    };

    static Result read(QByteArrayView file);
};

}  // namespace plj
