#include "client/live/QrCode.h"

#include <qrencode.h>

#include <memory>

namespace plj::client {

std::optional<QrCode> QrCode::encode(const QByteArray& text) {
    if (text.isEmpty())
        return std::nullopt;
    // 8-bit mode: the address goes in byte for byte, whatever characters it holds.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString8bit(text.constData(), 0, QR_ECLEVEL_M), &QRcode_free);
    if (!code)
        return std::nullopt;
    QrCode out;
    out.size_ = code->width;
    out.modules_.resize(std::size_t(code->width) * std::size_t(code->width));
    for (std::size_t i = 0; i < out.modules_.size(); ++i)
        out.modules_[i] = (code->data[i] & 1) != 0;
    return out;
}

}  // namespace plj::client
