#pragma once

#include <QByteArray>
#include <QString>

#include "client/certdocs/TCertDocEditor.h"

namespace plj::client {

// The link between a mail-merge main document (.docx) and its data file: relationship "rId1"
// of the settings part points at the file, and the merge query of the settings names it.
namespace MailMergeLink {

// The two parts the test and the edit get, in this order.
const QString kRelsMember = QStringLiteral("word/_rels/settings.xml.rels");
const QString kSettingsMember = QStringLiteral("word/settings.xml");

// Word's link encoding: every byte copied, except * # % < > space [ ] and the bytes below
// 0x21, which become "%" and two upper-case hex digits. Backslashes, colons and bytes from
// 0x80 stay.
QByteArray encodeWordLink(const QByteArray& pathBytes);
// The relationship target for a data file: "file:///" + the encoded Windows path, or for an
// absolute path of this system "file://" + the encoded path (its own "/" completes the three).
QString fileLink(const QString& path);

// Whether the documents (relationships, settings) carry a link this program can set: an rId1
// relationship to a "file://" target and a merge query beginning with SELECT (any case).
bool test(TCertDocEditor::Documents& documents);
// Points rId1 at dataFile, sets the query to "SELECT * FROM " + dataFile and drops the
// remembered active record. Always true (the documents passed the test before).
bool link(TCertDocEditor::Documents& documents, const QString& dataFile);

}  // namespace MailMergeLink

}  // namespace plj::client
