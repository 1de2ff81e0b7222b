// What the tests of the formats and of storage share: a quiet configuration, readable bytes and damaged inputs.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/base/exceptions.h"
#include "support/scratch_folders.h"

namespace quorvel {

/// The shipped configuration on the virtual clock, with empty folders and no scrambling key.
class IoTest : public testing::Test {
protected:
    IoTest();
    ~IoTest() override;

    test::ScratchFolders folders_;
};

/// Bytes from digits such as "00 FF", which may be grouped in any way.
Bytes FromHex(std::string_view digits);

/// Upper-case digits without blanks, or "null".
std::string ToHex(const Bytes& bytes);

Bytes FromText(std::string_view text);
std::string ToText(const Bytes& bytes);

Bytes RandomBytes(int length, unsigned seed);

MATCHER_P(IsHex, digits, "") {
    *result_listener << "which is " << ToHex(arg);
    return arg.SameElements(FromHex(digits));
}

template <class Error>
auto ThrowsText(const std::string& message) {
    return testing::Throws<Error>(testing::ResultOf([](const Error& e) { return e.Message().Utf8(); }, message));
}

/// Feeds `read` every truncation of `valid` and thousands of mutations. It may return or throw an Exception, but the
/// test fails when memory balloons, or when no input at all is refused.
void FeedDamagedCopies(const Bytes& valid, const std::function<void(const Bytes&)>& read);

}  // namespace quorvel
