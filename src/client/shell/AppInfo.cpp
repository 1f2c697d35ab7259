/*
 * Holds the application title in one function-local static that the getter reads and the setter
 * replaces.
 */
#include "client/shell/AppInfo.h"

namespace plj::client::appinfo {

namespace {

QString& title() {
    static QString value;
    return value;
}

}  // namespace

QString applicationTitle() {
    return title();
}

void setApplicationTitle(const QString& value) {
    title() = value;
}

}  // namespace plj::client::appinfo
