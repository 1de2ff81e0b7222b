// What the windows of cars and parts have in common: their colours, marks, child windows and the stage of results.
#pragma once

#include <optional>

#include "framework/render/graphics.h"
#include "game/core/resources/com.h"
#include "game/core/resources/game.h"
#include "game/screen/colors.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/form_text.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_pieces.h"

namespace game::car_windows {

inline constexpr int INK = app::COLOR_FONT_BLACK;
inline constexpr int LABEL = app::COLOR_FONT_LIGHTBLUE;
inline constexpr int GREY = app::COLOR_FONT_GRAY;
/// Of values that are better or worse than what they are compared with; the second also of a price beyond the means.
inline constexpr int BETTER = app::Opaque(0, 0, 255);
inline constexpr int WORSE = app::Opaque(255, 0, 0);

/// A sprite at its own origin, a text by its top left corner.
inline constexpr int UNANCHORED = 0;
inline constexpr int CENTER = Graphics::ANCHOR_CENTER;
inline constexpr int RIGHT = Graphics::ANCHOR_RIGHT;
inline constexpr int MIDDLE = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE;
inline constexpr int CENTER_BOTTOM = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_BOTTOM;
inline constexpr int RIGHT_BOTTOM = Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_BOTTOM;
inline constexpr int LEFT_BOTTOM = Graphics::ANCHOR_LEFT | Graphics::ANCHOR_BOTTOM;

/// The scale at which digits match the small font.
inline constexpr float SMALL = 0.83f;

/// The direction in which a car stands on show.
inline constexpr int SHOW_DIR = 4;

// Frames of RESCOM_ICON and RESCOM_BARW.
inline constexpr int ICON_CAR = 20;
inline constexpr int ARROW_SMALL_RIGHT = 5;

/// A list that the player left by its back key.
inline constexpr int RESULT_BACK = -99;
/// An evolution has been started, which closes the windows that led to it.
inline constexpr int RESULT_EVOLVING = 1;

// ---- Child windows ----

/// Pushes a window whose result the form will read; the caller fills in the rest before it is first updated.
SubForm& OpenChild(SubForm& form, int type);
/// The child that has closed since the last update, which is then forgotten; or null.
Ref<SubForm> TakeChild(SubForm& form);
/// A question of yes or no that is known by its id.
void AskAs(SubForm& form, int dialogId, const String& question);
/// Offers to make up for the research data that is short of `cost`.
void OfferResearchData(SubForm& form, int cost);

/// Has the crew's spokesman say an event.
void LetCrewSpeak(const Group& crew, int eventId, const String& args);
/// Runs `first` if it has never run, else `later`.
void ExecFirstOrLater(int first, int later, const String& args = nullptr);
void ExecEventOnce(int eventId, const String& args = nullptr);

// ---- Texts, sprites and digits ----

void DrawText(Graphics& g, const String& text, float x, float y, int color, int anchor = UNANCHORED);
/// In English in a font that is small enough for `width`, where its place neither wraps nor clips it; in Japanese at
/// the size of the current font, however wide.
void DrawFitted(Graphics& g, const String& text, float x, float y, int width, int color, int anchor = UNANCHORED);
/// A text with markup, wrapped in a box.
void DrawParagraph(Graphics& g, const String& text, int x, int y, int width, int height, int color,
                   int anchor = UNANCHORED);

void DrawCom(Graphics& g, int seb, int frame, float x, float y, int anchor = UNANCHORED, float scale = 1.0f);
void DrawGame(Graphics& g, int seb, int frame, float x, float y, int anchor = UNANCHORED, float scale = 1.0f);
void DrawDigits(Graphics& g, int seb, int64_t value, float x, float y, int anchor = UNANCHORED, float scale = 1.0f);
/// Nothing before its first frame, or after its last.
void DrawOnce(Graphics& g, ResourceManager& package, int seb, int frame, int x, int y);

/// With a "+" before a positive one.
String Signed(int value);
/// Of a value that has changed by `difference`, where more is better.
int ColorOfChange(int difference);
int ColorOfPrice(int64_t price);
/// The digit set for a price in research data: red when the team has less.
int DigitsOfCost(int cost);

/// Fills the row when it is selected, and returns the colour of its text.
int LightRow(Graphics& g, const Rect& area, bool selected);
void DrawListCursor(Graphics& g, int x, int y);
/// `dir` as for `app::DrawTouchGuide`; it may reach out of the clip.
void DrawGuideUnclipped(Graphics& g, int x, int y, int dir);

/// Greys what is drawn while it lives, if asked to.
struct [[nodiscard]] ScopedGrey : GraphicsScope<&Graphics::PopBlendMode> {
    ScopedGrey(Graphics& g, bool grey);
};

// ---- Cars, kits and parts ----

/// A car on show, with its wheels turned by `loop`.
void DrawShownCar(Graphics& g, const Ref<Car>& car, float x, float y, int loop = 0);
/// A body in a colour, with `driver` aboard unless that is null.
void DrawBody(Graphics& g, const Ref<CarData>& body, int color, int grade, const Ref<Character>& driver, int x, int y);
void DrawPartsIcon(Graphics& g, const Ref<Parts>& parts, int x, int y);
/// Full at the level limit, where `next` is -1.
void DrawExpGauge(Graphics& g, int x, int y, int width, int exp, int next);
/// How the car suits each kind of road: icons `pitch` apart, the last of which ends at `right`.
void DrawRoadMarks(Graphics& g, const Car& car, int right, int y, int pitch, float iconScale);
/// The light behind the open tab of a strip, whose middle is (x, y).
void DrawTabLight(Graphics& g, int x, int y);
/// A strip of tabs that are decided by a press.
Ref<SwipeBox> MakeTabStrip(int tabWidth, int count, int spacing);
/// The tab that has just been touched, or -1.
int TakeTab(SwipeBox& tabs);

/// The driver of the first crew that has one, or null.
Ref<Character> GetFirstDriver();

/// The driver of crew 0, or null when that crew has none.
Ref<Character> GetFirstCrewDriver();

/// Whether two kits look the same to the player.
bool EqualsKit(const CarKit& a, const CarKit& b);
/// A pack for each group of equal kits in the warehouse: the most experienced one, with their number as its option.
Vector<Ref<DataPack>> GroupKits();
/// The price of developing a packed body or kit, with a mark when the choice of a drive may raise it.
String GetLowestPriceText(const DataPack& pack);

/// Whether the part is still in the warehouse, or on a car of the garage.
bool IsOwned(const Parts& parts);
/// Takes a packed part, car or kit that serves as material, or one of an item, away from the team.
void Consume(const DataPack& material);

// ---- The stage on which the results of a crew's work are shown ----

void LoadStage(SubForm& form);
/// The loaded picture set of the window's first event: the special stage, or the duel's by day or night.
ResourceManager& GetStage(const SubForm& form);
/// The frame and the backdrop at the top of the window's box, the frame centred unless `left` places it; returns
/// what the frame covers.
Rect DrawStage(SubForm& form, Graphics& g, const WindowRect& wnd, std::optional<int> left = std::nullopt);
/// The member of any crew who is best at a status; those of `crew` come first. Null when the team has nobody.
Ref<Character> FindExpert(int status, int crew);
/// The expert works on the thing on the stage, steps back and cheers, standing `cheerY` below the box's top.
void DrawExpert(Graphics& g, const Ref<Character>& expert, int frame, int boxTop, int cheerY);
/// Lets a touch anywhere act as the select key.
void TouchAnywhere();

}  // namespace game::car_windows
