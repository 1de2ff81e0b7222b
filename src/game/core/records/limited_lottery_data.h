// LimitedLotteryData: prizes that join the lotteries between two days of the calendar.
#pragma once

#include "game/core/base_data.h"

namespace game {

/// One line of "limited_lottery.txt".
class LimitedLotteryData : public BaseData {
public:
    /// One element of the advertising banner.
    struct Banner {
        static constexpr int TYPE_CAR = 0;
        static constexpr int TYPE_IMAGE = 1;
        static constexpr int TYPE_FUKIDASHI = 2;
        static constexpr int TYPE_ITEM = 3;

        int type_ = TYPE_CAR;
        // The one untyped `contents_` of an element is kept typed in two fields: an id for the types of a body and an
        // item, a text for the other two.
        /// The id of the body or item shown.
        int contents_ = 0;
        /// For the other two types: the picture's name, or the balloon's text.
        String contentsText_;
        int chara_ = 0;
        int x_ = 0;
        int y_ = 0;
        int scale_ = 0;
    };

    static constexpr int FLAG_DISABLE = 1;
    static constexpr int FLAG_PRIORITY = 2;

    /// The columns of `contents_`: a body's or item's id, and its weight.
    static constexpr int CONTENT_ID = 0;
    static constexpr int CONTENT_WEIGHT = 1;

    LimitedLotteryData() = default;
    /// A bare record, for a saved lottery whose line is gone.
    explicit LimitedLotteryData(int id);
    explicit LimitedLotteryData(const String& line);
    /// The line's own id replaces `id`.
    LimitedLotteryData(int id, const String& line);

    void Load(const String& line);
    void NewGame() override;
    void Serialize(OutputStream& stream) override;
    void Deserialize(InputStream& stream) override;

    /// Not disabled, and with something to win.
    bool IsEnable() const;

    String name_;
    /// Day codes; a start of -1 for never.
    int startDay_ = -1;
    int lastDay_ = -1;
    /// The chance in 10,000 of joining a draw.
    int ratio_ = 0;
    /// An item lottery joins only while the team has fewer of the banner's item; -1 for no limit.
    int max_ = -1;
    Array<Array<int>> contents_;
    /// The first element's type also says whether the prizes are cars or items.
    Array<Banner> banner_;
    String fukidashi_;
    String text_;
    int sort_ = 0;

    /// The period is open.
    bool shown_ = false;
    int64_t startDate_ = -1;
    int64_t lastDate_ = -1;
    bool new_ = false;
    /// Seen in the open window; not saved.
    bool read_ = false;
};

namespace app {

/// Opens and closes the limited lotteries, and notes whether today has the Friday treasure draw.
void UpdateLimitedLottery();

}  // namespace app

}  // namespace game
