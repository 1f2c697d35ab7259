#pragma once

#include <QString>
#include <QTime>
#include <optional>

namespace plj::client {

// Start times as the schedule's time field shows and takes them ("hh:nn").
namespace ScheduleTime {

// The time of "hh:nn" after blanks became "0"; nullopt for anything else (letters, hours past
// 23, minutes past 59, a missing colon).
std::optional<QTime> parse(const QString& text);
QString format(const QTime& time);
// The previous (up false) or next multiple of five minutes, staying within the day.
QTime step(const QTime& time, bool up);

}  // namespace ScheduleTime

}  // namespace plj::client
