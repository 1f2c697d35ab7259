#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace plj {

// The conversation on a running client's local socket: the caller sends one request line,
// the client answers with one line and closes. Everything that crosses the socket is
// treated as text: length-limited, stripped of control characters, and never interpreted
// beyond comparing the request with the known words.
namespace InstanceProtocol {

// Request words.
inline constexpr QByteArrayView kCaption = "caption";
inline constexpr QByteArrayView kActivate = "activate";
// Answers other than a caption.
inline constexpr QByteArrayView kOk = "ok";
inline constexpr QByteArrayView kUnknown = "unknown";

// A request line longer than this (without its line feed) is refused.
inline constexpr qsizetype kMaxRequestBytes = 64;
// A caption is cut to this many characters, as a window caption is read.
inline constexpr qsizetype kMaxCaptionChars = 255;
// An answer line longer than this (without its line feed) is refused by the caller.
inline constexpr qsizetype kMaxReplyBytes = 4 * kMaxCaptionChars + 4;

// The caption as it may cross the socket: control characters become blanks, and the text
// is cut to kMaxCaptionChars characters (never inside a surrogate pair).
QString sanitizeCaption(const QString& caption);

// One line of the wire, UTF-8, ended by a line feed.
QByteArray encodeLine(QByteArrayView text);
QByteArray encodeCaption(const QString& caption);

// Takes one complete line off the front of buffer (without its line feed). std::nullopt
// while no line feed has arrived; an empty optional also when the line is longer than
// maxBytes, which tooLong reports so that the caller can give up on the peer.
std::optional<QByteArray> takeLine(QByteArray& buffer, qsizetype maxBytes, bool& tooLong);

}  // namespace InstanceProtocol

}  // namespace plj
