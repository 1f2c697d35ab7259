/*
 * Maps a club to the two printed columns, name and comment, by column index; any other index gives
 * an empty cell.
 */
#include "client/overviews/TClubColMapper.h"

namespace plj::client {

TClubColMapper::TClubColMapper() {
    addHeader(QStringLiteral("%lcClub%"));
    addHeader(QStringLiteral("Bemerkung"));
}

QString TClubColMapper::cell(const plj::ws::ClubType& club, int column) const {
    switch (column) {
        case 0:
            return club.Name;
        case 1:
            return club.Comment;
        default:
            return QString();
    }
}

}  // namespace plj::client
