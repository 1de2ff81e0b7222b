/*
 * Packs by compressing, prepending a checksum of the compressed bytes, scrambling and encoding as
 * Base64. Unpacking undoes these steps in reverse, so the two orders must change together.
 */
#include "framework/io/intent_util.h"

#include "framework/base/digest.h"
#include "framework/io/compressor.h"
#include "framework/io/crc64.h"
#include "framework/io/encrypter.h"

namespace quorvel::IntentUtil {

String PackSendData(const Bytes& sendData) {
    return EncodeSendData(AddCrcTo(Compressor::Compress(sendData)));
}

Bytes AddCrcTo(const Bytes& sendData) {
    return CRC64::Prepend(sendData);
}

String EncodeSendData(const Bytes& sendData) {
    // Works on the bytes in place, so it must run before Base64 reads them.
    Encrypter::Encode(sendData, Encrypter::GetInterAppKey());
    return Base64::Encode(sendData);
}

Bytes UnpackReceivedData(const String& receivedData) {
    return Compressor::Expand(RemoveCrcFrom(DecodeReceivedData(receivedData)));
}

Bytes DecodeReceivedData(const String& receivedData) {
    const Bytes data = Base64::Decode(receivedData);
    if (!data) throw FormatException("The received text is not Base64");
    Encrypter::Decode(data, Encrypter::GetInterAppKey());
    return data;
}

Bytes RemoveCrcFrom(const Bytes& receivedData) {
    const Bytes payload = CRC64::VerifyAndStrip(receivedData);
    // Stops here so that Expand is not handed a payload that failed its checksum.
    if (!payload) throw Exception();
    return payload;
}

}  // namespace quorvel::IntentUtil
