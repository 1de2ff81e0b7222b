// The scrambler: a repeating-key XOR with one current key for the whole process.
#pragma once

#include "runtime/runtime.h"

// Keys of unsigned bytes are shared with the caller, keys of signed bytes are copied. Until a key is installed,
// scrambling changes nothing.
namespace quorvel::Encrypter {

/// Installs a key and forgets the pushed ones.
void SetEncryptionKey(const Bytes& key);
void SetEncryptionKey(const Array<int8_t>& key);

void PushEncryptionKey(const Bytes& key);
void PushEncryptionKey(const Array<int8_t>& key);
void PopEncryptionKey();

/// Remembers the current key for any number of later `RestoreKey` calls.
void BackupKey();
void RestoreKey();

/// Scrambles in place. The key starts at the first byte, so a buffer must be unscrambled whole.
void Encode(const Bytes& src);
void Encode(const Bytes& src, const Bytes& key);
void Encode(const Bytes& src, const Array<int8_t>& key);

void Decode(const Bytes& src);
void Decode(const Bytes& src, const Bytes& key);
void Decode(const Bytes& src, const Array<int8_t>& key);

/// Unscrambles in place a piece of a buffer that was scrambled whole: the bytes that lay from `position` on in it.
/// Internal to the packaged-file reader, which reads large archives in pieces: the bytes equal a whole-file Decode's.
void DecodeAt(const Bytes& src, int64_t position);

/// The key of the saves and the packaged archives, from the settings. The game installs it at start-up.
Bytes GetSaveKey();

/// The key of data handed to other apps, from the settings.
Bytes GetInterAppKey();

}  // namespace quorvel::Encrypter
