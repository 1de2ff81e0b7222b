// Metric quantities in US measures. Outside US English, and for an unknown unit, everything here returns its input.
#pragma once

#include <span>

#include "runtime/runtime.h"

namespace game::app {

struct MeasurementSystem {
    const char* From;
    const char* To;
    float Mul;
};

struct Measure {
    float value = 0;
    String unit;
};

/// The first row that fits a unit applies. A constant table stands in place of the static `neasurementSystemTable_`
/// that would be built on first use.
std::span<const MeasurementSystem> GetMeasurementSystem();

/// Converts both in place; false when nothing applies. A unit that already is the US one converts only the value.
bool ChangeMeasurementSystemF(Measure& measure);
float ChangeMeasurementSystemF(float value, const String& unit);
/// `converted` receives the unit to show.
float ChangeMeasurementSystemF(float value, const String& unit, String& converted);
int64_t ChangeMeasurementSystem(int64_t value, const String& unit);
int64_t ChangeMeasurementSystem(int64_t value, const String& unit, String& converted);

/// Converts the first number of a text, which is measured in `unit`. With a null `unit`, it converts the quantity or
/// the bare unit that the text ends in. `to` receives the text to show.
bool ChangeMeasurementSystem(const String& text, String& to, const String& unit);
String ChangeMeasurementSystem(const String& text, const String& unit);

/// With separators. A small value gains up to two more decimals rather than showing as 0.
String GetMeasurementSystemString(float v, int decimalFig);
/// Fills a template such as "<0>℃", in Fahrenheit when its translation says so.
String GetTemperature(const String& s, int temperature);

}  // namespace game::app
