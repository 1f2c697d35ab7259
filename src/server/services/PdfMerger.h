#pragma once

#include <QByteArray>
#include <QString>
#include <variant>
#include <vector>

namespace plj::server {

// Joins PDF documents page by page, in order, into one new document.
class PdfMerger {
public:
    // A document that could not be read: its position (from 0) and why.
    struct Failure {
        int index = 0;
        QString reason;
    };

    static std::variant<QByteArray, Failure> merge(const std::vector<QByteArray>& documents);
};

}  // namespace plj::server
