// MyVemrol: the game's client of the offerwall and its videos.
#pragma once

namespace game {

class MyVemrol {
public:
    enum class OfferState { None, Start, Failed, Disp };

    static MyVemrol& GetInstance();

    /// Asks for a video; false, and `Failed`, when the request cannot be made.
    bool ShowMovie();
    OfferState GetOfferState() const;
};

}  // namespace game
