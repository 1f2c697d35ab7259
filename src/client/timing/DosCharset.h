#pragma once

#include <QByteArray>
#include <QString>

// The timing system's exchange files hold text in the DOS character set. Only the German
// umlauts, "ß", "é" and "á" are translated; every other character below 256 is written as its
// own byte, and read back the same way.
namespace plj::client::timing {

QByteArray toDos(const QString& text);
QString fromDos(const QByteArray& bytes);

}  // namespace plj::client::timing
