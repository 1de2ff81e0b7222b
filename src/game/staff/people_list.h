// The state and the steps of the lists of people that several staff windows share.
#pragma once

#include <array>
#include <vector>

namespace game {

class SubForm;
class WindowRegistry;

/// A mechanic who flies from their row into a place of the course.
struct CourseFlight {
    int chara = 0;
    int row = 0;
    int slot = 0;
    int frame = 0;
    /// In frames; 0 until the flight is first drawn and its distance known.
    int length = 0;
    float fromX = 0;
    float fromY = 0;
};

/// The registration of mechanics for a course.
struct CourseRegistration {
    std::vector<CourseFlight> flights;
};

/// For each crew, how many drivers and how many others the planned transfer puts into it, returned by value in place
/// of the shared `GetGroupAssignInfo_tmp`.
std::vector<std::array<int, 2>> GetGroupAssignInfo(SubForm& form);

/// Moves the page with the left and right keys and the row with the up and down keys, past the headings.
void MovePeopleListCursor(SubForm& form);

/// The offer list's branch of the people list input.
bool UpdateOfferList(SubForm& form);

void RegisterPeopleListWindow(WindowRegistry& windows);

}  // namespace game
