// AppData: the whole state of a running game, reached as `App()`. What is done with it lives in `namespace app`, in
// the headers of each topic.
#pragma once

#include <array>

#include "framework/base/vector.h"
#include "framework/io/save_recorder.h"
#include "game/core/base_data.h"
#include "game/core/save_slots.h"
#include "runtime/runtime.h"

namespace quorvel {
class Canvas;
class Graphics;
class Image;
class ResourceManager;
}  // namespace quorvel

namespace game {

class AubBonusData;
class BattleLog;
class BodyStyleData;
class Car;
class CarData;
class CareerData;
class Character;
class ChipModel;
class CircuitData;
class DataPack;
class DelayEvent;
class DriveData;
class EntryData;
class EventData;
class GameForm;
class Group;
class HintData;
class History;
class Human;
class ItemData;
class LicenseData;
class LimitedLotteryData;
class LotData;
class Map;
class MapChip;
class OnlineTeam;
class OnlineTeamData;
class Owner;
class Parts;
class PartsData;
class PartsFeatureData;
class PartsTypeData;
class RaceForm;
class RankBonusData;
class ReserveTask;
class SkillData;
class SponsorData;
class Store;
class TeamData;
class TechnologyData;
class TitleForm;
class TrainingData;
struct PopupMessage;
struct PopupScript;

/// A present that waits at the transporter: the saved entry's two values (the giver as the key, and the pack) as one
/// typed struct.
struct AudienceGift {
    int character = -1;  ///< Who gives it.
    Ref<DataPack> pack;
};

/// Two kinds of field are left out of the state. `lockSave_`: saves are serialised by the save recorder's own lock
/// and by the world lock. The drawing routines' scratch buffers are left out: `drawSeb_tmp`, `getBRectSeb_tmp`,
/// `drawCommand_tmp`, `drawSelect_tmp`, `getContainRect_tmp`, `compositeRect_`, `compositeRectShort_`,
/// `getIsometricView_tmp`, `getCellCenter_tmp`, `transormTopView_tmp`, `transormIsometricView_tmp`, `crossPointTmp_`,
/// `rotatePoint_tmp`, `getNearNeighborNode_list`, `crossPoint2Tmp_`, `getEvenlyDivisionArea_tmp_`, `drawMoney_tmp1`,
/// `drawMoney_tmp2` and the `DrawNitroBoost_` lists. Each routine keeps its few numbers in locals (the flame's lists
/// are one mesh kept beside its drawing) and returns its rectangles and points as values, and its declaration names
/// the buffer that its result stands for.
class AppData : public SaveRecorder {
public:
    static constexpr int BODY_SHEETS = 100;
    static constexpr int LAMP_SHEETS = 100;
    static constexpr int HUMAN_TYPES = 5;
    static constexpr int MATCH_LOGS = 2;
    static constexpr int DISPLAY_LISTS = 2;

    /// The first call makes the object and starts the game's services; their own calls get it half made.
    static AppData& GetInstance() { return instance_ ? *instance_ : Create(); }

    /// Replaces the state without starting anything, for tests and tools that run without screens. They set the
    /// `store_` if they need it.
    static void SetInstance(Ref<AppData> instance);

    /// Builds `ROTATE8VECTOR`; `Init` calls it, and a state set without screens calls it alone.
    static void SetUpDirections();

    explicit AppData(SaveShell& shell = GetApplicationSaveShell());

    // Saves. Their blobs are empty between saves.
    Ref<Property> save_;  ///< Null until a game is started or loaded.
    Ref<Property> sysSave_;
    Vector<String> strTable_;
    int saveLine_ = 0;  ///< The step that the last save reached, for its error message.

    // The device and the three main screens
    Canvas* canvas_ = nullptr;  ///< A field of the one state rather than a static: every caller reads the same.
    String platform_ = "";
    Ref<TitleForm> frmTitle_;
    Ref<GameForm> frmGame_;
    Ref<RaceForm> frmRace_;

    /// Unit vectors along the eight directions of the isometric grid, clockwise from the upper right; the last but
    /// one step of `Init` builds them (`SetUpDirections`).
    static std::array<std::array<float, 2>, 8> ROTATE8VECTOR;

    // Tables by id
    Table<AubBonusData> aubBonusData_;
    Table<CarData> carData_;
    Table<CareerData> careerData_;
    Table<Character> characters_;
    Table<ChipModel> chipModels_ = Table<ChipModel>(0);
    Table<CircuitData> circuitData_;
    Table<EntryData> entryData_;
    Table<EventData> eventData_;
    Table<HintData> hintData_;
    Table<ItemData> itemData_;
    Table<LicenseData> licenseData_;
    Table<LimitedLotteryData> limitedLotData_;
    Table<LotData> lotData_;
    Table<PartsData> partsData_;
    Table<RankBonusData> rankBonusData_;
    Table<SkillData> skillData_;
    Table<SponsorData> sponsorData_;
    Table<TeamData> teamData_;  ///< Team 0 is the player's.
    Table<TrainingData> trainingData_;

    // Tables in file order
    Table<BodyStyleData> bodyStyleData_;
    Table<DriveData> driveData_;
    Table<OnlineTeamData> onlineTeamData_;
    Table<PartsFeatureData> partsFeatureData_;
    Table<PartsTypeData> partsTypeData_;
    Table<TechnologyData> technologyData_;

    // The lines from which every game rebuilds its characters and entries
    Array<String> characterSource_;
    Array<String> entrySource_;

    // Texts
    Array<String> talks_;
    Array<String> eventMsgs_;
    Array<int> newsTypes_;
    Array<String> newsTitles_;
    Array<String> newsTexts_;

    // Derived from the tables
    Table<ItemData> researchItemData_;
    Table<ItemData> technologyItemData_;
    Table<ItemData> trainingItemData_;
    Table<ItemData> eggItemData_;
    Table<ItemData> ingotItemData_;
    Table<ItemData> seedItemData_;
    Table<ItemData> bookItemData_;
    Table<ItemData> useItemData_;
    Table<ItemData> aubItemData_;
    Table<ChipModel> envChipModels_ = Table<ChipModel>(0);
    Table<EntryData> mainGrandprix_;
    Table<SkillData> driverAbilities_;
    Table<SkillData> mechanicAbilities_;
    Table<RankBonusData> rankBonusTable_;     ///< The bonuses that a rank or a sale brings.
    Array<Table<PartsData>> partsDataTable_;  ///< By parts type.
    Array<int> passers_;                      ///< The characters who walk past the base.
    Array<int> nextExpTable_;                 ///< The experience that each level takes.
    Array<Array<Array<int>>> mapInfo_;        ///< By course and stage: the chart's scale, left, top, width and height.
    int charaNationalStaff_ = 0;
    int charaNationalPresident_ = 0;
    int charaWorldStaff_ = 0;
    int charaWorldPresident_ = 0;
    int totalRankPoints99_ = 0;
    int totalRankPoints120_ = 0;
    int totalRankPoints150_ = 0;
    int totalRankPoints200_ = 0;

    // What a new game may take over from an earlier one, by record
    Array<Array<int>> takeCars_;
    Array<Array<int>> takeParts_;
    Array<Array<int>> takeCharas_;

    // The team
    Ref<Owner> owner_;
    Ref<History> history_;
    Ref<Store> store_;
    Array<Ref<Group>> groups_;
    Vector<Ref<Car>> garage_;
    Vector<Ref<Parts>> salePartsList_;
    Vector<Ref<DataPack>> lotteryGiftBuffer_;
    Vector<AudienceGift> audienceGifts_;
    Vector<Array<int64_t>> usingItems_;  ///< Each is the item, its start time and its duration.
    Vector<Ref<ReserveTask>> reserveTask_;
    Array<Array<Array<int64_t>>> recordReports_;  ///< 2 x 2 x 6 sums of money.
    int calendarBonus_ = 0;
    int64_t lastPlayPoint_ = 0;
    std::array<std::array<int64_t, 2>, 8> lastPlayPointDetails_{};  ///< Value and points of each line.
    int64_t playPointHighScore_ = 0;

    // Online
    Array<Ref<OnlineTeam>> defaultOnlineTeams_;
    /// Two lists from the start, where two empty slots wait for them: a new game and a load set both before any read.
    std::array<Vector<Ref<BattleLog>>, MATCH_LOGS> matchLog_;
    Ref<BattleLog> battleMatchLog_;  ///< The log that the running match race avenges.
    Vector<String> compensations_;

    // Scripts
    Array<int> eventNum_;  ///< How often each event has run.
    Vector<Ref<DelayEvent>> delayEvents_;
    Array<Table<BaseData>> checkScriptData_;  ///< By timing: the records whose conditions are tested.
    Array<int> checkScriptIndex_;             ///< By timing: where the scan stands.
    int checkScriptWait_ = 0;
    Ref<MapChip> scriptArgMapChip_;
    int scriptArgCharacter_ = -1;
    int scriptArgVisitMoney_ = -1;
    int scriptArgVisitSatisfaction_ = -1;
    int scriptArgCountry_ = -1;

    // Notices
    Vector<Ref<PopupMessage>> popupMessages_;
    Vector<Ref<PopupScript>> popupScriptBuffer_;  ///< Each entry one typed struct for the seven boxed values.
    bool popupMessageEnable_ = true;
    Array<Array<int>> touchGuide_;
    int showTouchGuideFrames_ = 0;  ///< The frame in which a guide was last drawn.

    // Maps and what moves on them
    Ref<Map> mapFactory_;
    Ref<Map> mapRace_;  ///< Null while no race runs.
    Vector<Ref<Human>> allHumans_;
    Array<Vector<Ref<Human>>> humans_;  ///< By the actor's type.
    Vector<Ref<Human>> keepChindons_;   ///< The advertising band, kept while the main screen is reset.
    int season_ = -1;                   ///< The season whose chips are loaded.
    Vector<Array<int>> effect_;
    Vector<Array<int>> objects_;
    Vector<Array<int>> objectPool_;
    int objectPoolSize_ = 0;

    // The display lists
    /// Records of `app::SceneRecord`. They are reused from frame to frame: only the first `gameObjectSize_` count.
    std::array<std::vector<std::array<int, 12>>, DISPLAY_LISTS> gameObjects_;
    std::array<int, DISPLAY_LISTS> gameObjectSize_{};
    /// Colour lists beside the display lists, by list; nothing fills or reads them yet.
    std::array<int, DISPLAY_LISTS> gameObjectColorSize_{};
    std::array<Vector<Array<int>>, DISPLAY_LISTS> gameObjectColors_;

    // Packages; null while they are not loaded
    Ref<ResourceManager> resBilling_;
    Ref<ResourceManager> resBody_;
    Ref<ResourceManager> resCaps_;
    Ref<ResourceManager> resCeremony_;
    Ref<ResourceManager> resChart_;
    Ref<ResourceManager> resCom_;
    Ref<ResourceManager> resConnect_;
    Ref<ResourceManager> resDevCar_;
    Ref<ResourceManager> resGame_;
    Ref<ResourceManager> resHead_;
    Ref<ResourceManager> resLottery_;
    Ref<ResourceManager> resOwnerCaps_;
    Ref<ResourceManager> resParts_;
    Ref<ResourceManager> resPrize_;
    Ref<ResourceManager> resRace_;
    Ref<ResourceManager> resResident_;
    Ref<ResourceManager> resShare_;
    Ref<ResourceManager> resSociety_;
    Ref<ResourceManager> resSound_;
    Ref<ResourceManager> resTitle_;
    Ref<ResourceManager> resVehicle_;
    Array<Array<Ref<ResourceManager>>> resChip_;  ///< By a chip sprite's thousand; the roads have three.
    String atlasHintGame_;
    String atlasHintRace_;

    // Pictures outside the packages
    using ImageGrid = Array<Array<Ref<Image>>>;
    Array<ImageGrid> imgBody_ = Array<ImageGrid>(BODY_SHEETS);  ///< By sheet, team colour and gender.
    Array<ImageGrid> imgVehicle_;                               ///< By body, colour and grade.
    Array<ImageGrid> imgDamagedVehicle_;
    Array<Ref<Image>> imgCarLamp_ = Array<Ref<Image>>(LAMP_SHEETS);
    Array<Ref<Image>> imgBreakeLamp_ = Array<Ref<Image>>(LAMP_SHEETS);
    Ref<Image> mapImage_;  ///< The chart of the race's course.
    Array<int> bodyHeadHeight_;
    Vector<Ref<Object>> updateResourceHumans_;  ///< The actors and cars whose pictures are pinned.

    int oldBgmId_ = -1;    ///< The music asked for last.
    int windowTitle_ = 0;  ///< The frame of the title bar that windows are drawn with.

    // Signs of activity
    Ref<HintData> loadingHint_;  ///< On the loading screen, or null.
    int showSaveFrame_ = 0;      ///< How long the save mark has been up; 0 while it is hidden.
    int connectFrame_ = 0;

protected:
    void OnSaveGame(bool automatic) override;
    void OnSaveSystem() override;

private:
    static AppData& Create();
    void Init();

    static Ref<AppData> instance_;
};

inline AppData& App() {
    return AppData::GetInstance();
}

// The slots of the two saves, to read and to write: `SaveInt(SAVEI_RANK)++`. The game's throw while none is loaded.
int& SaveInt(int slot);
int64_t& SaveLong(int slot);
String& SaveString(int slot);
int& SysSaveInt(int slot);
int64_t& SysSaveLong(int slot);
String& SysSaveString(int slot);

}  // namespace game
