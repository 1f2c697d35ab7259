#pragma once

// Sections and keys of the settings file "PLJsettings.ini". Keys are looked up without
// regard to letter case.
namespace plj::client::settings {

// Full path of the client program, written at every start; the launcher reads it.
inline constexpr char kApplication[] = "Application";
inline constexpr char kExec[] = "exec";

// Server last connected to ("http://localhost:8080" or "Veranstaltung auf diesem PC" by
// reader), the range startIndex..endIndex (integers, default 1 and 0) of the saved servers
// "Server" + number.
inline constexpr char kConnections[] = "Connections";
inline constexpr char kCurrentServer[] = "currentServer";
inline constexpr char kStartIndex[] = "startIndex";
inline constexpr char kEndIndex[] = "endIndex";
inline constexpr char kServerPrefix[] = "Server";

// Identifier of the last event opened (integer, default 0).
inline constexpr char kCompetition[] = "Competition";
inline constexpr char kCurrentCompetition[] = "currentCompetition";

// Window name + one of the suffixes (integers, default -1).
inline constexpr char kWindowPositions[] = "WindowPositions";
inline constexpr char kPosX[] = ".PosX";
inline constexpr char kPosY[] = ".PosY";
inline constexpr char kWidth[] = ".Width";
inline constexpr char kHeight[] = ".Height";

// Hint name + ".DoNotShow", and "SuppressAll": "yes" or "no" (default "no").
inline constexpr char kHintSystem[] = "HintSystem";
inline constexpr char kDoNotShow[] = ".DoNotShow";
inline constexpr char kSuppressAll[] = "SuppressAll";
inline constexpr char kYes[] = "yes";
inline constexpr char kNo[] = "no";

// List identifier + "sortCol" / "sortDir" (integers, default 0; direction 1 = descending).
inline constexpr char kSortInformation[] = "SortInformation";
inline constexpr char kSortCol[] = "sortCol";
inline constexpr char kSortDir[] = "sortDir";

// Timing exchange folder and polling (integer, 1 = on).
inline constexpr char kTimingConnector[] = "TimingConnector";
inline constexpr char kExchangeFolder[] = "ExchangeFolder";
inline constexpr char kEnablePolling[] = "EnablePolling";

// Barcode scanner devices per input role (keys named by the barcode settings).
inline constexpr char kInputDevices[] = "InputDevices";

}  // namespace plj::client::settings
