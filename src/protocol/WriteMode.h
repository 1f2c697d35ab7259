#pragma once

namespace plj::ws {

// How object members are written into a request or response.
enum class WriteMode {
    // The worker-thread transport: null objects and empty texts are left out.
    OmitEmpty,
    // The plain transport: a null object is an empty element marked nil, an empty text an
    // empty element.
    Explicit,
};

}  // namespace plj::ws
