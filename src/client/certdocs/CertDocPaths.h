#pragma once

#include <QString>

namespace plj::client::CertDocPaths {

// The data file of a certificate document: in the document's folder, the whole evaluation
// name made safe for file names, ".csv".
QString dataFile(const QString& documentPath, const QString& evaluationName);
// The document name the save dialog proposes: folder, the evaluation name up to its first "/"
// made safe, then the template's extension (".docx").
QString proposedDocument(const QString& folder, const QString& evaluationName,
                         const QString& extension);

}  // namespace plj::client::CertDocPaths
