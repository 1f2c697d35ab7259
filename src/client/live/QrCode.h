#pragma once

#include <QByteArray>
#include <optional>
#include <vector>

namespace plj::client {

// A QR code (error correction level M, the smallest version that holds the text) as a square
// of modules; the quiet zone around it is the drawer's.
class QrCode {
public:
    // Nothing when the text is too long for any version.
    static std::optional<QrCode> encode(const QByteArray& text);

    int size() const { return size_; }
    bool dark(int x, int y) const { return modules_[std::size_t(y * size_ + x)]; }

private:
    int size_ = 0;
    std::vector<bool> modules_;
};

}  // namespace plj::client
