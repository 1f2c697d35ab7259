/*
 * Builds the base part shared by all loaded template files.
 */
#include "client/templates/files/TAbstractTemplateWrapper.h"

#include <QFileInfo>

namespace plj::client::templates {

// name_ reads this->fileName() because the parameter was moved into the base, which is constructed
// first.
TAbstractTemplateWrapper::TAbstractTemplateWrapper(QString fileName, QByteArrayView content)
    : TSecureHashFile(std::move(fileName), content),
      name_(QFileInfo(this->fileName()).completeBaseName()) {}

}  // namespace plj::client::templates
