#pragma once

// Every message type of the services.
#include "protocol/types/ServiceTypes.h"
