// What the files of the service client share: its settings, and its view of the application and the device.
#pragma once

#include "runtime/runtime.h"

namespace quorvel::service {

/// A debug build, or a recorded or replayed run, which must not touch the public servers.
bool IsDevelopment();

/// Base addresses that end in "/".
String CommonServer(bool development);
String BackupServer();

/// With a scheme, and with HTTPS where that is on.
String NormaliseHost(const String& host);

Bytes QueryKey();
String PackageName();
String CountryCode();
/// The device as support requests name it.
String DeviceModel();

/// The first part of a reply, or null without one.
Bytes FirstPart(const Array<Bytes>& parts);

/// All that follows the first `count` bytes.
Bytes SkipBytes(const Bytes& data, int count);
bool BeginsWith(const Bytes& data, std::string_view prefix);

}  // namespace quorvel::service
