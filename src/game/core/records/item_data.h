// ItemData: any good of the game, from money and fuel to research subjects, facility kits and tickets.
#pragma once

#include <array>
#include <optional>

#include "game/core/base_data.h"

namespace game {

class Car;
class CarData;
class DataPack;
class Parts;
class PartsData;

/// One line of "items.txt", with its discovery, sale and stock in this game. It keeps no static `apdat_`: the game
/// state is asked of `App()` where needed.
class ItemData : public BaseData {
public:
    static constexpr int STATE_UNFINDED = 0;
    static constexpr int STATE_FINDED = 1;
    static constexpr int STATE_RESEARCH = 2;
    static constexpr int STATE_COMPLETE = 3;

    static constexpr int SHOP_CAR = 0;
    static constexpr int SHOP_ITEM = 1;
    static constexpr int SHOP_TREASURE = 2;
    static constexpr int SHOP_FREE = 3;
    static constexpr int SHOP_END = 4;

    static constexpr int FLAG_INIT_FIND = 1;
    /// Each unit takes a place in the warehouse.
    static constexpr int FLAG_STORE = 2;
    static constexpr int FLAG_COMPOSE = 4;
    static constexpr int FLAG_CASH = 8;
    static constexpr int FLAG_EGG = 16;
    static constexpr int FLAG_SEED = 32;
    static constexpr int FLAG_BOOK = 64;
    static constexpr int FLAG_RANDOM_ARRIVAL = 128;
    /// Sold in counted units.
    static constexpr int FLAG_ARRIVAL = 256;
    /// Can be neither sold nor thrown away.
    static constexpr int FLAG_NODROP = 512;
    /// Using it does not use it up.
    static constexpr int FLAG_CALL = 1024;
    static constexpr int FLAG_OBJECT = 2048;
    static constexpr int FLAG_UNLIMITED_SALE = 4096;
    static constexpr int FLAG_NO_NOTICE = 8192;
    static constexpr int FLAG_LOT_TICKET = 16384;
    static constexpr int FLAG_REAL_ICON = 32768;
    /// Exists only while the language is Japanese.
    static constexpr int FLAG_NATIONAL = 65536;
    static constexpr int FLAG_COLLABO = 131072;

    static constexpr int CATEGORY_ITEM = 0;
    static constexpr int CATEGORY_RESEARCH = 1;
    static constexpr int CATEGORY_ETC = 2;
    static constexpr int CATEGORY_MEDAL = 3;
    static constexpr int CATEGORY_MONEY = 4;
    static constexpr int CATEGORY_POINT = 5;
    static constexpr int CATEGORY_FUEL = 6;
    static constexpr int CATEGORY_NITRO = 7;
    static constexpr int CATEGORY_SUBSCRIPTION = 8;
    static constexpr int CATEGORY_BILLING = 9;
    static constexpr int CATEGORY_TECHNOLOGY = 10;
    static constexpr int CATEGORY_SPECIAL = 11;
    static constexpr int CATEGORY_BUILD = 12;
    static constexpr int CATEGORY_USEITEM = 13;
    static constexpr int CATEGORY_AUB = 14;
    static constexpr int CATEGORY_GRAIN = 15;

    /// By category: its icon, and whether an item's icon may do without it.
    static constexpr std::array CATEGORYICONS{63, 72, 72, 76, 78, 77, 79, 80, 72, 72, 72, 72, 60, 63, 63, 63};
    static constexpr std::array CATEGORYICON_OMIT{false, true,  false, false, false, false, false, false,
                                                  false, false, false, true,  true,  false, false, false};

    /// Used on one person, on everybody, or on a driver.
    static constexpr int USETYPE_CHARA = 0;
    static constexpr int USETYPE_ALL = 1;
    static constexpr int USETYPE_DRIVER = 2;

    static constexpr int USEEFF_STR = 0;
    static constexpr int USEEFF_AGI = 1;
    static constexpr int USEEFF_TEC = 2;
    static constexpr int USEEFF_INT = 3;
    static constexpr int USEEFF_ANA = 4;
    static constexpr int USEEFF_CHR = 5;
    static constexpr int USEEFF_ENERGY = 6;
    static constexpr int USEEFF_AURA = 7;
    static constexpr int USEEFF_EXP = 8;
    static constexpr int USEEFF_TENSION = 9;
    /// The status that each effect raises, or -1.
    static constexpr std::array USEEFF_TO_STATUS{0, 1, 2, 3, 4, 5, -1, -1, -1, -1};

    /// Ids that stand for a prize still to be drawn.
    static constexpr int RANDOM_MATERIAL = -2;
    static constexpr int RANDOM_EGG = -3;
    static constexpr int RANDOM_PARTS = -4;
    static constexpr int RANDOM_CASH = -5;
    static constexpr int RANDOM_MONEY = -6;
    static constexpr int RANDOM_DATA = -7;
    static constexpr int RANDOM_MEDAL = -8;
    static constexpr int RANDOM_SEED = -9;
    static constexpr int RANDOM_ETC = -10;
    static constexpr int RANDOM_END = -11;

    static constexpr int ID_MONEY = 0;
    static constexpr int ID_POINT = 1;
    static constexpr int ID_MEDAL = 2;
    static constexpr int ID_FUEL = 3;
    static constexpr int ID_NITRO = 4;
    static constexpr int ID_GRAIN = 5;
    static constexpr int ID_FULE_PUMP = 52;
    static constexpr int ID_WORK = 79;
    static constexpr int ID_CALL_PROMOTER = 83;
    static constexpr int ID_CALL_VELLAM = 84;
    static constexpr int ID_CALL_ROZEDA = 85;
    static constexpr int ID_EXTENTION = 92;
    static constexpr int ID_STAND_QUORVEL = 103;
    static constexpr int ID_STAND_MERROW = 104;
    static constexpr int ID_STAND_TANDLE = 105;
    static constexpr int ID_PARKING_MEDAL = 106;
    static constexpr int ID_PARKING = 107;
    static constexpr int ID_CASTLE = 111;
    static constexpr int ID_EXTENTION2 = 124;
    static constexpr int ID_RACE_LVUP = 150;
    static constexpr int ID_PARTS_TICKET = 156;
    static constexpr int ID_CAR_TICKET = 157;
    static constexpr int ID_HORAGAI = 158;
    static constexpr int ID_GOLD_WAPPEN = 185;
    static constexpr int ID_PLAT_WAPPEN = 186;
    static constexpr int ID_BEGINNER_SET = 187;
    static constexpr int ID_BANANA = 200;
    static constexpr int ID_KURAGE_DRINK = 310;
    static constexpr int ID_TOVIK_CAR = 311;
    static constexpr int ID_TOVIK_FIGURE = 312;
    static constexpr int ID_CARROT = 313;
    static constexpr int ID_BRISEL_CAR = 314;
    static constexpr int ID_BRISEL_FIGURE = 315;
    static constexpr int ID_JOBCHANGE = 316;
    static constexpr int ID_BOOK1 = 487;
    static constexpr int ID_BOOK2 = 488;
    static constexpr int ID_BOOK3 = 489;
    static constexpr int ID_BOOK4 = 490;
    static constexpr int ID_BOOK5 = 491;
    static constexpr int ID_BOOK6 = 492;
    static constexpr int ID_BOOK7 = 493;
    static constexpr int ID_EGG1 = 500;
    static constexpr int ID_EGG2 = 501;
    static constexpr int ID_EGG3 = 502;
    static constexpr int ID_EGG4 = 503;
    static constexpr int ID_EGG5 = 504;
    static constexpr int ID_EGG6 = 505;
    static constexpr int ID_EGG7 = 506;
    static constexpr int ID_EGG8 = 507;
    static constexpr int ID_EGG9 = 508;
    static constexpr int ID_EGG10 = 509;
    static constexpr int ID_EGGA0 = 510;
    static constexpr int ID_EGGA1 = 511;
    static constexpr int ID_COPPER_STONE = 700;
    static constexpr int ID_COPPER_COIN = 701;
    static constexpr int ID_COPPER_INGOT = 702;
    static constexpr int ID_SILVER_STONE = 703;
    static constexpr int ID_SILVER_COIN = 704;
    static constexpr int ID_SILVER_INGOT = 705;
    static constexpr int ID_GOLD_STONE = 706;
    static constexpr int ID_GOLD_COIN = 707;
    static constexpr int ID_GOLD_INGOT = 708;

    ItemData() = default;
    /// A bare record, for a saved item whose line is gone.
    explicit ItemData(int id);
    /// `id` is the line's position; the line itself holds the item's id.
    ItemData(int id, const String& line);

    void Load(const String& line);
    int GetTiming() override;
    bool CheckTerm() override;
    bool CheckNotFind() override;
    void NewGame() override;
    void Serialize(OutputStream& stream) override;
    void Deserialize(InputStream& stream) override;

    // Discovery and sale; `popup` lets the player be told

    void Find(bool popup);
    /// Reaching `STATE_COMPLETE` runs the item's script.
    void ChangeState(int state);
    bool CheckAppearTerm() const;
    static bool CheckAppearTerm(bool isAppearTerm, int appearRank, const Array<int8_t>& appearTechnology);
    /// Starts the sale of a shop item once its terms hold.
    void UpdateShopSale(bool popup);
    void StartShopSale(bool popup);
    /// Puts `num` more units on sale.
    void AddShopSale(bool popup, int num);
    /// False also for an item without a period.
    bool CheckSalesPeriod() const;

    // Prices: money, medals and research points, and the money that a shop pays (-1 when none will)

    int64_t GetPrice() const;
    int GetMedal() const;
    int GetPoint() const { return researchData_; }
    int64_t GetPurchasePrice() const;

    int GetStock() const;
    void AddStock(int num);
    void SubStock(int num);

    // What the item gives; null when it is something else

    Ref<PartsData> GetPartsData() const;
    Ref<Parts> GetParts() const;
    Ref<CarData> GetCarData() const;
    Ref<Car> GetCar() const;
    /// The contents of a pack, each with its count in `num_`.
    Array<Ref<DataPack>> GetBillingGift() const;

    /// The rank of the body or part, or -1.
    int GetRank() const;
    /// How much a money or point good gives.
    int GetAmount() const { return execsScript_[0][2]; }
    /// How much of its tank a fuel, nitro or grain good fills.
    int GetRefillPercent() const { return data_[0][0]; }
    /// What this refill would put into a tank of `capacity` that holds `held` now.
    int GetRefill(int capacity, int held) const;

    int GetIcon() const { return icon_; }
    int GetValue() const { return value_ == -1 ? 1 : value_; }
    int GetBaseSpeed() const { return 0; }
    /// A count with the item's unit.
    String GetNumText(int64_t num) const;
    String GetExplain() const;
    /// The milliseconds that its research takes.
    int64_t GetResearchProgressMax() const;

    bool IsUsable() const { return useType_ != -1; }
    bool IsIconOmitable() const { return At(CATEGORYICON_OMIT, category_); }
    bool IsNeedStoreNew() const { return category_ == CATEGORY_USEITEM; }
    static bool IsRandomId(int id) { return id > RANDOM_END && id <= RANDOM_MATERIAL; }
    /// The same item, or both ingots, eggs, seeds or books.
    bool IsSimilar(const ItemData& item) const;

    // The table line

    String name_;
    int category_ = CATEGORY_ITEM;
    int saleShop_ = SHOP_CAR;
    /// -1 for every platform.
    int platform_ = 0;
    /// The page reported when it is bought, or empty.
    String analytics_;
    bool isShop_ = false;
    bool isLottery_ = false;
    /// The condition script that starts the sale; when empty, finding the item does.
    Array<Array<int>> saleTerms_;
    int firstSaleNum_ = 0;
    /// The team rank, and the level of each technology, needed to appear; -1 for none.
    int appearRank_ = 0;
    Array<int8_t> appearTechnology_;
    /// The level of the gym at which a training item is found.
    int gymLevel_ = 0;
    int value_ = 0;
    int rare_ = 0;
    int icon_ = 0;
    int firstStock_ = 0;
    /// The sale period as day codes; a start of -1 for none.
    int saleStart_ = 0;
    int saleLast_ = 0;
    int firstPrice_ = 0;
    int firstResearchData_ = 0;
    int medal_ = 0;
    /// A pattern in which "<0>" stands for the count; empty for pieces.
    String unit_;
    int raiseBuyCount_ = 0;
    int raiseRatio_ = 0;
    /// -1 for an item that cannot be used.
    int useType_ = 0;
    bool isUseScript_ = false;
    Array<Array<int>> useScript_;
    String useText_;
    /// The milliseconds that its effect lasts, or -1.
    int64_t useTime_ = 0;
    /// The item that is left after use, or -1.
    int useAfter_ = 0;
    /// Research: its level, points and milliseconds, and the percentages applied where those are derived.
    int devLevel_ = 0;
    int devPoint_ = 0;
    int64_t devTime_ = 0;
    int devPointRatio_ = 0;
    int devTimeRatio_ = 0;
    int composeExperience_ = 0;
    /// Rows of {parts type or -1 for cars, compatibility}.
    Array<Array<int>> composeCompatible_;
    /// -1 for an ordinary good.
    int productId_ = 0;
    /// For a refill, the first number is its percentage of the tank.
    Array<Array<int>> data_;
    int timing_ = 0;
    /// The condition of discovery, the actions on it, and those on finished research, which name what the item gives.
    Array<Array<int>> termsScript_;
    Array<Array<int>> findsScript_;
    Array<Array<int>> execsScript_;
    /// When empty, they come from what the item gives.
    String explain_;
    String explainArg_;

    // Derived from the line

    int sort_ = 0;
    bool isAppearTerm_ = false;
    /// The part that the item gives, or null.
    Ref<DataPack> datapack_;
    /// On a research subject: the facility kit whose sale waits for it.
    Ref<ItemData> saleLockTo_;
    int composeCompatibleCar_ = 0;
    Array<int> composeCompatibleParts_;

    // The state of this game

    int state_ = STATE_UNFINDED;
    int64_t price_ = 0;
    int researchData_ = 0;
    int saleNum_ = 0;
    int buyNum_ = 0;
    int useNum_ = 0;
    /// The count of an item without `FLAG_STORE`; ask `GetStock`.
    int stock_ = 0;
    bool new_ = false;
    bool shopSale_ = false;
    bool shopNew_ = false;
    bool acquired_ = false;
    /// The sale waits for a research.
    bool saleLock_ = false;
    bool storeNew_ = false;
    /// The units that rank bonuses have put on sale.
    int rankBonusSales_ = 0;
    int64_t limitedSaleReset_ = 0;
    /// -1 for no period.
    int64_t saleStartDate_ = -1;
    int64_t saleLastDate_ = -1;
    /// Seen in the open window; not saved.
    bool read_ = false;
};

/// The tank that a fuel, nitro or grain good fills.
struct RefillTank {
    int max = 0;
    int held = 0;
    int unitItem = -1;  ///< The item that gives the tank's unit.
    int gaugeHead = 0;  ///< The frame that fills its gauge.
};

/// Nothing for a good that fills no tank.
std::optional<RefillTank> GetRefillTank(const ItemData& item);

/// Whether a refill is put on sale for `tank` as a shop opens: a partial one must fit whole, and a full one (100
/// percent or more) tops up whatever is missing.
bool FitsTank(const ItemData& refill, const RefillTank& tank);

/// Whether a refill row stays in an open shop after a purchase: none stays for a team without the tank, a 100 percent
/// one stays until the tank is full, and any other must fit whole, so one above 100 percent leaves.
bool StaysAfterPurchase(const ItemData& refill, const RefillTank& tank);

}  // namespace game
