// The rewriting of links before they are opened. "market://details?id=" and a package name is any store's page of it.
#pragma once

#include "runtime/runtime.h"

namespace quorvel::Links {

/// Adds the parameter "_lh" to the query.
String AddLanguage(const String& url, const String& languageCode);

/// A store link becomes the store's web page, with this product as the referrer; any other link stays.
String ToStorePage(const String& url);

/// The same for the iPhone's store, by the service's list of apps. For an unknown app a debug build shows a dialog and
/// gives null.
String ToAppStorePage(const String& url);

}  // namespace quorvel::Links
