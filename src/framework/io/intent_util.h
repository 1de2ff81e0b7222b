// Packs bytes into one line of text for another app: compressed, checksummed, scrambled and in Base64.
#pragma once

#include "runtime/runtime.h"

/// `IntentUtil` has only statics, so it is a namespace.
namespace quorvel::IntentUtil {

String PackSendData(const Bytes& sendData);
Bytes AddCrcTo(const Bytes& sendData);

/// Scrambles `sendData` in place and returns its Base64 text.
String EncodeSendData(const Bytes& sendData);

/// Throws when the text is not Base64 or fails its checksum; null when the compressed stream is damaged.
Bytes UnpackReceivedData(const String& receivedData);
Bytes DecodeReceivedData(const String& receivedData);
Bytes RemoveCrcFrom(const Bytes& receivedData);

}  // namespace quorvel::IntentUtil
