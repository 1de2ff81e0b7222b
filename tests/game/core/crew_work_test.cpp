// What a crew's cancelled work gives back, in a new game over the packaged tables.
#include <gtest/gtest.h>

#include "game/cars/garage.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/car_kit.h"
#include "game/core/records/car_data.h"
#include "game/core/records/drive_data.h"
#include "game/core/store.h"
#include "game/staff/group.h"
#include "support/race_harness.h"

namespace game {
namespace {

int FirstKnownBody() {
    for (const Ref<CarData>& body : App().carData_) {
        if (body && !body->CheckNotFind()) return body->id_;
    }
    return -1;
}

/// A car paid for without a kit stays, ready to race and to sell; one built from a kit gives the kit back instead.
TEST(Work, ACancelledDevelopmentKeepsThePaidCarOrReturnsItsKit) {
    EXPECT_TRUE(test::PlayNewGame([] {
        Group& crew = *App().groups_[0];
        ASSERT_GT(crew.GetMemberNum(), 0);
        const int body = FirstKnownBody();
        ASSERT_NE(body, -1);
        const int drive = App().driveData_[0]->id_;

        const Ref<Car> paid = app::StartDevelopCar(0, body, drive, nullptr);
        ASSERT_TRUE(paid);
        ASSERT_EQ(paid->state_, Car::STATE_DEVELOP);
        crew.CancelWork();
        EXPECT_EQ(crew.mecWork_, Group::MECWORK_NOTHING);
        EXPECT_EQ(paid->state_, Car::STATE_NORMAL);
        EXPECT_FALSE(paid->devExSpeck_);
        EXPECT_NE(app::SearchGarage(paid), -1);

        const int cars = App().garage_.Size();
        const Ref<CarKit> kit = Make<CarKit>(*paid);
        const Ref<Car> built = app::StartDevelopCar(0, body, drive, kit);
        ASSERT_TRUE(built);
        EXPECT_EQ(App().garage_.Size(), cars + 1);
        crew.CancelWork();
        EXPECT_EQ(app::SearchGarage(built), -1);
        EXPECT_EQ(App().garage_.Size(), cars);
        EXPECT_NE(Store::GetInstance().Search(*kit), -1);
        EXPECT_NE(app::SearchGarage(paid), -1);
    }));
}

}  // namespace
}  // namespace game
