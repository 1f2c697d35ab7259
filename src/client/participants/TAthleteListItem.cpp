#include "client/participants/TAthleteListItem.h"

#include "client/participants/AthleteListTexts.h"

namespace plj::client {

TAthleteListItem::TAthleteListItem(QTreeWidget* view, plj::ws::AthleteType athlete)
    : QTreeWidgetItem(view, AthleteListTexts::rowTexts(athlete)), athlete_(std::move(athlete)) {}

}  // namespace plj::client
