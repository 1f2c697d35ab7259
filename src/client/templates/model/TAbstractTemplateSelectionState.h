#pragma once

#include <QString>
#include <algorithm>
#include <utility>
#include <vector>

namespace plj::client::templates {

// The templates chosen for an age class, recorded as (hash value, algorithm name) pairs in
// the order they were chosen, so a choice survives reloading the template files.
class TAbstractTemplateSelectionState {
public:
    using Reference = std::pair<QString, QString>;

    void add(const QString& hashValue, const QString& algorithm) {
        items_.emplace_back(hashValue, algorithm);
    }
    void remove(const QString& hashValue, const QString& algorithm) {
        std::erase(items_, Reference(hashValue, algorithm));
    }
    void clear() { items_.clear(); }
    bool contains(const QString& hashValue, const QString& algorithm) const {
        return std::find(items_.begin(), items_.end(), Reference(hashValue, algorithm)) !=
               items_.end();
    }
    const std::vector<Reference>& items() const { return items_; }

private:
    std::vector<Reference> items_;
};

}  // namespace plj::client::templates
