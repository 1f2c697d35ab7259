#pragma once

namespace plj::server {

class ServiceHost;

// Cup items: listing them with their event entries, finishers, moving entries between cup
// items, completion, their own data and custom cells; the custom columns of a cup.
class CupItemService {
public:
    static void install(ServiceHost& host);
};

}  // namespace plj::server
