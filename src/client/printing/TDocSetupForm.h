#pragma once

#include <QString>
#include <functional>

#include "client/shell/TPLJForm.h"

class QObject;

namespace plj::client {

// Base of the document set-up windows (certificates, receipts, team schedules): the window
// that opened one learns about its progress through a status callback.
class TDocSetupForm : public TPLJForm {
    Q_OBJECT
public:
    using StatusCallback =
        std::function<void(int status, const QString& text, int value, QObject* object)>;

    explicit TDocSetupForm(QWidget* parent = nullptr) : TPLJForm(parent) {}

    void setStatusCallback(StatusCallback callback) { statusCallback_ = std::move(callback); }
    // Forwards to the status callback when one is set.
    void notifyStatusChange(int status, const QString& text, int value, QObject* object);

private:
    StatusCallback statusCallback_;
};

}  // namespace plj::client
