#pragma once

// The ten port types: operation tags, proxies and factories.
#include "protocol/CompetitionManagementPortType.h"
#include "protocol/CupRetrievalPortType.h"
#include "protocol/CupSetupPortType.h"
#include "protocol/DataAquisitionPortType.h"
#include "protocol/DataRetrievalPortType.h"
#include "protocol/DisciplinSetupPortType.h"
#include "protocol/ProgrammInfoWebService.h"
#include "protocol/ToolingPortType.h"
#include "protocol/UiRetrievalPortType.h"
#include "protocol/UiStorePortType.h"
