#include "core/GermanCollation.h"

#include <QCollator>
#include <QLocale>

namespace plj {

namespace {

QCollator makeCollator() {
    QCollator collator{QLocale(QLocale::German, QLocale::Germany)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

}  // namespace

int GermanCollation::compare(const QString& a, const QString& b) {
    // One per thread: a collator is not to be shared between threads (server workers, the
    // client's request threads).
    thread_local const QCollator collator = makeCollator();
    return collator.compare(a, b);
}

}  // namespace plj
