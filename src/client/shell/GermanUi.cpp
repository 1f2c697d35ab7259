#include "client/shell/GermanUi.h"

#include "client/shell/TLogger.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace plj::client {

bool GermanUi::install() {
    const QLocale german(QLocale::German, QLocale::Germany);
    QLocale::setDefault(german);
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) {
        return false;
    }
    // qt_de pulls in the module catalogues (qtbase_de, ...) beside it.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(german, QStringLiteral("qt"), QStringLiteral("_"), folder)) {
        PLJ_LOGGER().log(ll_warning,
                         QStringLiteral("Qt's German translation not found in ") + folder);
        return false;
    }
    QCoreApplication::installTranslator(translator.get());
    // The application keeps it for the rest of the run.
    translator.release()->setParent(app);
    return true;
}

}  // namespace plj::client
