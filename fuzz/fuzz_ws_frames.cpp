// The client's WebSocket frame reader over bytes from the server, delivered in two pieces
// split where the first byte says: it must never read past its buffer, loop, or hand out a
// frame above its limit.
#include <cstdint>
#include <cstdlib>

#include "client/webui/WebSocketFrameReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    constexpr qint64 kLimit = 4096;
    const std::size_t split = 1 + data[0] % size;
    const auto* bytes = reinterpret_cast<const char*>(data);
    plj::client::WebSocketFrameReader reader(kLimit);
    const auto drain = [&] {
        while (auto frame = reader.next()) {
            if (frame->payload.size() > kLimit)
                std::abort();
        }
    };
    reader.append(QByteArray(bytes + 1, qsizetype(split - 1)));
    drain();
    reader.append(QByteArray(bytes + split, qsizetype(size - split)));
    drain();
    return 0;
}
