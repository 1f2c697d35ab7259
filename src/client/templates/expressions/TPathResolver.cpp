/*
 * Walks a template path from a starting object to one number or string and returns its text. The
 * path is split at slashes and whitespace. Each element is a property name with an optional "[n]"
 * index, read through readProperty. Objects and indexed list items move the walk on, while an
 * integer, character or string ends it and must be the last element. Every other way the walk can
 * end throws, with the messages templates show.
 */
#include "client/templates/expressions/TPathResolver.h"

#include <QRegularExpression>
#include <QStringList>

#include "client/templates/expressions/TPublishedObject.h"
#include "client/templates/expressions/TemplateErrors.h"

namespace plj::client::templates {

namespace {

// One parsed path element; index is meaningful only when hasIndex is set.
struct PathElement {
    QString name;
    bool hasIndex = false;
    qsizetype index = 0;
};

// Splits "Name[2]" into name "Name" and index 2, and an element without "[" is all name. An
// unclosed bracket, or an index that is negative or not a number, throws.
PathElement parseElement(const QString& element) {
    PathElement out;
    const qsizetype open = element.indexOf(u'[');
    if (open < 0) {
        out.name = element;
        return out;
    }
    const qsizetype close = element.indexOf(u']', open + 1);
    if (close < 0) {
        throw EFunctionEvalException(QStringLiteral("Unclosed objectindex in path: ") + element);
    }
    // Takes the text between the first "[" and the next "]"; anything after "]" is not read.
    const QString indexText = element.mid(open + 1, close - open - 1);
    bool ok = false;
    const qlonglong index = indexText.trimmed().toLongLong(&ok);
    if (!ok || index < 0) {
        throw EFunctionEvalException(QStringLiteral("Invalid objectindex in path: ") + indexText);
    }
    out.name = element.left(open);
    out.hasIndex = true;
    out.index = qsizetype(index);
    return out;
}

}  // namespace

QString TPathResolver::resolve(const TPublishedObject* start, const QString& path) {
    // Example: " /SelectedDisciplines[2]/Name" splits into "SelectedDisciplines[2]" and "Name",
    // and empty pieces from leading or doubled separators are dropped. The pattern is static, so
    // it is compiled once.
    static const QRegularExpression separators(QStringLiteral("[/\\s]+"));
    const QStringList elements = path.split(separators, Qt::SkipEmptyParts);
    const TPublishedObject* current = start;
    for (qsizetype i = 0; i < elements.size(); ++i) {
        const PathElement e = parseElement(elements[i]);
        if (current == nullptr) {
            // An object property that holds nothing: there is nothing left to read.
            break;
        }
        // An unknown property name throws here; a known one whose value is Unsupported throws in
        // the switch below.
        const std::optional<TPublishedValue> value = current->readProperty(e.name);
        if (!value)
            throw EFunctionEvalException(QStringLiteral("Invalid path element: ") + e.name);
        const bool last = i + 1 == elements.size();
        // Built as a lambda, so the message is formatted only when it is thrown.
        const auto notAnArray = [&] {
            return EPropertyConvertError(
                QStringLiteral("Path element \"%1\" is not an array but index is specified")
                    .arg(e.name));
        };
        switch (value->kind) {
            case TPublishedValue::Kind::Integer:
            case TPublishedValue::Kind::Character:
            case TPublishedValue::Kind::String: {
                if (e.hasIndex)
                    throw notAnArray();
                // A character is given as its numeric code: 'A' gives "65".
                const bool isString = value->kind == TPublishedValue::Kind::String;
                const QString text = isString ? value->text
                                     : value->kind == TPublishedValue::Kind::Integer
                                         ? QString::number(value->integer)
                                         : QString::number(value->character.unicode());
                // A literal must be the last element: "/Name/X" throws EPathAfterLiteralError when
                // Name is a string.
                if (!last) {
                    throw EPathAfterLiteralError(
                        QStringLiteral(
                            "Path \"%1\" has further elements after literal %2 \"%3\" (%4).")
                            .arg(path,
                                 isString ? QStringLiteral("string") : QStringLiteral("number"),
                                 e.name, text));
                }
                return text;
            }
            case TPublishedValue::Kind::Object:
                if (e.hasIndex)
                    throw notAnArray();
                current = value->object;
                break;
            case TPublishedValue::Kind::ObjectList:
                if (!e.hasIndex) {
                    throw EPropertyConvertError(
                        QStringLiteral(
                            "Path element \"%1\" is an array but no valid index is specified")
                            .arg(e.name));
                }
                // Indexes are zero-based, so a list of 3 items accepts 0 to 2 and 3 throws
                // EListError. TXMLBeExists reads that error as the end of the list.
                if (e.index >= qsizetype(value->list.size())) {
                    throw EListError(QStringLiteral("FunctionEval: Index out of bounds"));
                }
                // A null list entry ends the walk at the next element, through the null check
                // above.
                current = value->list[size_t(e.index)];
                break;
            case TPublishedValue::Kind::Unsupported:
                throw EPropertyConvertError(
                    QStringLiteral("Path element \"%1\" is not a supported type").arg(e.name));
        }
    }
    // Reached when the path is empty, ends on an object or list, or meets an object property that
    // holds nothing.
    throw EPathNotLeadingToLiteralError(
        QStringLiteral("Path \"%1\" does not lead to a literal that can be evaluated.").arg(path));
}

}  // namespace plj::client::templates
