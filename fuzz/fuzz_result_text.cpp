// Result texts: the result-unit patterns the server prescribes (rendered with a value taken
// from the input) and typed result input of every kind, shown again when it was accepted.
#include <cstdint>
#include <cstring>

#include "client/results/EInvalidResultUnitPattern.h"
#include "client/results/ResultText.h"
#include "client/results/ResultUnitParser.h"

using namespace plj::client;
namespace ws = plj::ws;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Input layout: the first sizeof(double) bytes are the value's raw bits, then one mode byte,
    // then UTF-8 text; shorter inputs are skipped.
    if (size < sizeof(double) + 1)
        return 0;
    double value = 0;
    // memcpy reads the unaligned bytes; the value may be NaN or infinite.
    std::memcpy(&value, data, sizeof value);
    const std::uint8_t mode = data[sizeof value];
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data) + sizeof value + 1,
                                           qsizetype(size - sizeof value - 1));
    try {
        // The text is used as a unit pattern; only pattern errors are expected, and any other
        // exception ends the run as a failure.
        ResultUnitParser::parseResultValue(text, value);
    } catch (const EInvalidResultUnitPattern&) {
    }

    const ws::ResultValueType kinds[] = {ws::ResultValueType::Distance, ws::ResultValueType::Time,
                                         ws::ResultValueType::Rank, ws::ResultValueType::Info};
    // Mode bits 0 and 1 pick the kind, bit 2 heights and bit 3 the fixed pattern: mode 6 gives
    // Rank with heights and no pattern.
    const ws::ResultValueType kind = kinds[mode % 4];
    const bool heights = (mode & 4) != 0;
    ws::ResultType result;
    bool isPoints = false;
    // Only accepted input is rendered again.
    if (StringToResult(text, kind, result, heights, isPoints)) {
        try {
            ResultToString(
                result, heights ? ResultFormat::Heights : ResultFormat::Default,
                (mode & 8) != 0 ? QStringLiteral("$(/60|.0):$(%60|.2|.-2) min") : QString());
        } catch (const EInvalidResultUnitPattern&) {
        }
    }
    return 0;
}
