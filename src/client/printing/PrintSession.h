#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "client/printing/TPrintManager.h"

class QTreeView;
class QWidget;

namespace plj::client {

// A print job for the user: asks for the printer (or PDF file) unless told not to, and
// reports every failure through the Prompter; null when the user cancels or the destination
// cannot be used.
std::unique_ptr<TPrintManager> InitPrint(QWidget* parent, bool ask, const QString& title,
                                         bool landscape);
// Ends the job: a failure is shown to the user, a finished PDF is opened. False on failure.
bool finishPrint(QWidget* parent, TPrintManager& manager);
// The whole printout: InitPrint, "Verarbeite Druckauftrag..." while body draws, finishPrint.
// A failure while drawing drops the job and is shown. False when nothing was printed.
bool runPrint(QWidget* parent, const QString& title, bool landscape,
              const std::function<void(TPrintManager&)>& body, bool ask = true);
// Prints what the list view shows as a table (landscape).
bool ResultListPrint(QWidget* parent, const QTreeView& view, const QString& title,
                     const QString& subtitle, bool ask = true);

}  // namespace plj::client
