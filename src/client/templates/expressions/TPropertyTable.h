#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "client/templates/expressions/TPublishedValue.h"

namespace plj::client::templates {

// The readable properties of one template class: a name and a getter each. A class keeps
// one static table and answers readProperty() through it.
template <class T>
class TPropertyTable {
public:
    using Getter = std::function<TPublishedValue(const T&)>;

    TPropertyTable(std::initializer_list<std::pair<const char*, Getter>> entries) {
        for (const auto& [name, getter] : entries)
            entries_.emplace_back(QString::fromLatin1(name), getter);
    }

    std::optional<TPublishedValue> read(const T& object, const QString& name) const {
        for (const auto& [n, getter] : entries_) {
            if (n.compare(name, Qt::CaseInsensitive) == 0)
                return getter(object);
        }
        return std::nullopt;
    }

    QStringList names() const {
        QStringList out;
        for (const auto& e : entries_)
            out << e.first;
        return out;
    }

private:
    std::vector<std::pair<QString, Getter>> entries_;
};

}  // namespace plj::client::templates
