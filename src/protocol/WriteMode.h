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

// How unknown elements are treated when a message is read.
enum class ReadMode {
    // Answers of the server and stored files of older versions: unknown elements are ignored.
    Lenient,
    // Requests to the server: an element the type does not have is an error, so that a
    // misspelt member is never silently read as its initial value.
    Strict,
};

}  // namespace plj::ws
