#pragma once

// The XML namespaces of the services. The host part is ours; client and server share these.
namespace plj::ws {

inline constexpr const char* kSoapEnvNs = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr const char* kXsiNs = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr const char* kServiceNs = "http://www.pellora-zevave.example/Pellora/Zevave/";
inline constexpr const char* kProgramInfoNs =
    "http://www.pellora-zevave.example/Pellora/Programinfo/";
inline constexpr const char* kHeaderNs = "http://www.pellora-zevave.example/Pellora/";

// Items inside a wrapper element (array parameters, arrays of non-inline types).
inline constexpr const char* kItemElement = "item";

}  // namespace plj::ws
