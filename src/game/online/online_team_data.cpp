/*
 * Fills a row of the built-in table from its source text. Load takes the cells one after another,
 * so its statements must stay in the order of the table's columns.
 */
#include "game/core/records/online_team_data.h"

#include "game/core/table_row.h"

namespace game {

OnlineTeamData::OnlineTeamData(int id, const String& src) {
    id_ = id;
    Load(src);
}

void OnlineTeamData::Load(const String& src) {
    TableRow row(src);
    name_ = row.Text();
    leaguePoint_ = row.Int();
    color_ = row.Int();
    ownerGender_ = row.Int();
    ownerHead_ = row.Int();
    ownerCareer_ = row.Int();
    driverSkill_ = row.Int();
    carId_ = row.Int();
    carDrive_ = row.Int();
    carLevel_ = row.Int();
    carNitro_ = row.Int();
    flag_ = row.Int();
}

}  // namespace game
