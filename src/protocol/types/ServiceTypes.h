/*
 * Plain data structs for UI text, per-session key/value pairs, languages, exception texts, merged
 * PDFs and the server version. Scalars start at zero, false or empty, and list replies are
 * std::vector aliases of their item type.
 */
#pragma once

// Message types of browser sessions, languages and exception texts, the PDF tool and the
// server version (program-information namespace).
// Members in wire order, base type first; nullable objects are std::optional.

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>
#include <vector>

#include "protocol/TypeInfo.h"
#include "protocol/types/AggregatorTypes.h"
#include "protocol/types/EnumTypes.h"

namespace plj::ws {

struct getUiInfoResponse {
    QString Value;
    PLJ_WS_MESSAGE(getUiInfoResponse)
};

struct SessionInformationsType {
    QString key;
    QString sessionInformation;
    PLJ_WS_MESSAGE(SessionInformationsType)
};
using SessionInformationsTypes = std::vector<SessionInformationsType>;
using getSessionInformationResponse = std::vector<SessionInformationsType>;

struct notifySessionClientResponse {
    bool notified = false;
    PLJ_WS_MESSAGE(notifySessionClientResponse)
};

struct LanguageType {
    int LanguageId = 0;
    QString LanguageName;
    PLJ_WS_MESSAGE(LanguageType)
};
using getLanguagesResponse = std::vector<LanguageType>;

struct ExceptionMessageType {
    int ExceptionID = 0;
    QString ExceptionMessage;
    PLJ_WS_MESSAGE(ExceptionMessageType)
};
using getExceptionMessagesResponse = std::vector<ExceptionMessageType>;

// Its field table registers it under the name PljRuntimeException, not under the struct's own
// name.
struct EPlExceptionDetail {
    int ExceptionID = 0;
    std::vector<QString> ExceptionParameters;
    PLJ_WS_MESSAGE(EPlExceptionDetail)
};

struct mergePDFResponse {
    QString pdfDocBase64;
    PLJ_WS_MESSAGE(mergePDFResponse)
};

struct GenericPljVersion {
    int majorVersion = 0;
    int minorVersion = 0;
    int buildNumber = 0;
    PLJ_WS_MESSAGE(GenericPljVersion)
};

// version is empty when the reply carries no version object, so check it before reading the three
// numbers.
struct getBackendVersionResponse1 {
    std::optional<GenericPljVersion> version;
    PLJ_WS_MESSAGE(getBackendVersionResponse1)
};

}  // namespace plj::ws
