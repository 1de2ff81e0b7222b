// Gives a test the configuration of a released game, and puts every setting back afterwards.
#pragma once

#include <vector>

#include "framework/base/config.h"
#include "framework/base/type_info.h"

namespace test {

class ConfigScope {
public:
    ConfigScope() {
        for (const quorvel::FieldInfo& setting : quorvel::Config::Type().Fields()) {
            saved_.push_back(setting.GetValue(nullptr));
        }
        quorvel::Config::DEBUG = false;
        quorvel::Config::PRINT = false;
        quorvel::Config::TESSEL_EDITOR = false;
        quorvel::Config::LANGUAGE = quorvel::Config::LANGUAGE_JAPANESE;
    }
    ConfigScope(const ConfigScope&) = delete;

    ~ConfigScope() {
        auto value = saved_.begin();
        for (const quorvel::FieldInfo& setting : quorvel::Config::Type().Fields()) {
            setting.SetValue(nullptr, *value++);
        }
    }

private:
    std::vector<quorvel::AnyValue> saved_;
};

}  // namespace test
