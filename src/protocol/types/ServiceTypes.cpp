#include "protocol/types/ServiceTypes.h"

#include "protocol/ValueCodec.h"

namespace plj::ws {

// Field tables: element names, base types and array styles of the wire format.
PLJ_WS_TYPE_GROUP(ServiceTypes)

PLJ_WS_DEFINE(getUiInfoResponse, void, "getUiInfoResponse", Wrapped, PLJ_WS_FIELD(Value))
PLJ_WS_DEFINE(SessionInformationsType, void, "SessionInformationsType", Wrapped, PLJ_WS_FIELD(key),
              PLJ_WS_FIELD(sessionInformation))
PLJ_WS_DEFINE(notifySessionClientResponse, void, "notifySessionClientResponse", Wrapped,
              PLJ_WS_FIELD(notified))
PLJ_WS_DEFINE(LanguageType, void, "LanguageType", Wrapped, PLJ_WS_FIELD(LanguageId),
              PLJ_WS_FIELD(LanguageName))
PLJ_WS_DEFINE(ExceptionMessageType, void, "ExceptionMessageType", Wrapped,
              PLJ_WS_FIELD(ExceptionID), PLJ_WS_FIELD(ExceptionMessage))
PLJ_WS_DEFINE(EPlExceptionDetail, void, "PljRuntimeException", Inline, PLJ_WS_FIELD(ExceptionID),
              PLJ_WS_FIELD(ExceptionParameters))
PLJ_WS_DEFINE(mergePDFResponse, void, "mergePDFResponse", Wrapped, PLJ_WS_FIELD(pdfDocBase64))
PLJ_WS_DEFINE(GenericPljVersion, void, "GenericPljVersion", Wrapped, PLJ_WS_FIELD(majorVersion),
              PLJ_WS_FIELD(minorVersion), PLJ_WS_FIELD(buildNumber))
PLJ_WS_DEFINE(getBackendVersionResponse1, void, "getBackendVersionResponse1", Wrapped,
              PLJ_WS_FIELD(version))

}  // namespace plj::ws
