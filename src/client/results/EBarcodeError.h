#pragma once

#include <QString>
#include <stdexcept>

namespace plj::client {

// A barcode text that cannot be decoded, or a value that cannot be encoded.
class EBarcodeError : public std::runtime_error {
public:
    explicit EBarcodeError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}

    const QString& message() const { return message_; }

private:
    QString message_;
};

}  // namespace plj::client
