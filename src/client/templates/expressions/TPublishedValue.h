/*
 * Holds one property value as a tagged record: kind says which payload field is meaningful. Each
 * static factory sets kind plus that one field and leaves the others at their defaults.
 * TPathResolver switches on kind to decide whether a path goes on through an object or list or
 * ends on a literal.
 */
#pragma once

#include <QChar>
#include <QString>
#include <vector>

namespace plj::client::templates {

class TPublishedObject;

// The value of one readable property of a template object, as a template path sees it.
struct TPublishedValue {
    enum class Kind {
        Integer,
        Character,
        String,
        Object,
        ObjectList,
        // Enumerations, truth values, floating-point numbers: readable, but not by paths.
        Unsupported,
    };

    Kind kind = Kind::Unsupported;
    qint64 integer = 0;
    QChar character;
    QString text;
    // Not owned. It may be null, which TPathResolver treats as a property holding nothing.
    const TPublishedObject* object = nullptr;
    std::vector<const TPublishedObject*> list;

    static TPublishedValue ofInteger(qint64 v) {
        TPublishedValue r;
        r.kind = Kind::Integer;
        r.integer = v;
        return r;
    }
    static TPublishedValue ofCharacter(QChar c) {
        TPublishedValue r;
        r.kind = Kind::Character;
        r.character = c;
        return r;
    }
    static TPublishedValue ofString(const QString& s) {
        TPublishedValue r;
        r.kind = Kind::String;
        r.text = s;
        return r;
    }
    static TPublishedValue ofObject(const TPublishedObject* o) {
        TPublishedValue r;
        r.kind = Kind::Object;
        r.object = o;
        return r;
    }
    // Copies the pointers from any range of object pointers into list; the objects themselves are
    // not owned.
    template <class Range>
    static TPublishedValue ofList(const Range& objects) {
        TPublishedValue r;
        r.kind = Kind::ObjectList;
        for (const auto* o : objects)
            r.list.push_back(o);
        return r;
    }
    // A default-constructed value, whose kind is Unsupported.
    static TPublishedValue unsupported() { return {}; }
};

}  // namespace plj::client::templates
