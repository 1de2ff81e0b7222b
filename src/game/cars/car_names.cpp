// The names of developed cars, which run: body, grade numeral, drive, serial number.
#include "framework/base/regex.h"
#include "framework/text/language.h"
#include "game/cars/garage.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/records/drive_data.h"

namespace game {

namespace {

constexpr int SERIAL_GROUP = 2;

/// The patterns of a trailing drive name and serial number, with and without the space before them, which stand for
/// the cached `regex_` and `regex2_`: `plain` serves `GetSimpleName`, and `ChangeDriveName` in Japanese, and
/// `spaced` serves `ChangeDriveName` in the other languages.
struct DrivePatterns {
    Table<DriveData> drives;
    Regex plain;
    Regex spaced;
};

DrivePatterns MakeDrivePatterns(const Table<DriveData>& drives) {
    String names = "";
    for (int i = 0; i < drives.Length(); i++) {
        names += Concat(i == 0 ? "" : "|", drives[i]->name_);
    }
    const String pattern = Concat("(", names, ")([0-9]*)$");
    return {drives, Regex(pattern), Regex("\\s?" + pattern)};
}

/// Compiled once for each drive table: a change of language loads a new one, whose drive names a pattern kept from
/// the old table would miss, leaving the drive and serial on every name.
const DrivePatterns& GetDrivePatterns() {
    static std::optional<DrivePatterns> patterns;
    if (!patterns || patterns->drives != App().driveData_) patterns = MakeDrivePatterns(App().driveData_);
    return *patterns;
}

String DropGradeNumeral(const String& text) {
    for (const String numeral : app::CAR_GRADE_FOOTER) {
        if (numeral.Length() > 0 && text.StartsWith(numeral)) return text.Substring(numeral.Length());
    }
    return text;
}

}  // namespace

// In Japanese the drive follows the body at once. Elsewhere `ChangeDriveName` puts a space before it, which goes with
// the drive, so that a kit reads "Pipit Kit" rather than "Pipit  Kit"; a kit kept with that space is trimmed as well.
String Car::GetSimpleName(const String& name) {
    if (Language::Japanese()) return GetDrivePatterns().plain.Replace(name, "");
    return GetDrivePatterns().spaced.Replace(name, "").Trim();
}

String Car::ChangeDriveName(const String& name, const String& drive) {
    const bool spaced = !Language::Japanese();
    const DrivePatterns& patterns = GetDrivePatterns();
    return (spaced ? patterns.spaced : patterns.plain).ReplaceEach(name, [&](const RegexMatch& match) {
        return Concat(spaced ? " " : "", drive, match.Group(SERIAL_GROUP));
    });
}

String Car::GetEvolutionName(const CarData& car, const String& name, int grade) {
    const int start = name.IndexOf(car.name_);
    if (start == -1) return name;
    return name.Substring(0, start) + car.GetName(grade) + DropGradeNumeral(name.Substring(start + car.name_.Length()));
}

}  // namespace game
