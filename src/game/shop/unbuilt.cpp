// Shop windows that are not written yet. Each throws until its family replaces it.
#include "game/shop/flier.h"
#include "game/shop/store_window.h"
#include "game/subwindow/shared_hooks.h"
#include "game/subwindow/window_families.h"

namespace game {

void RegisterShopWindows(WindowRegistry&) {
    Unbuilt("RegisterShopWindows");
}
void RegisterStoreWindows(WindowRegistry&) {
    Unbuilt("RegisterStoreWindows");
}

void ChangeStoreWindow(SubForm&, int) {
    Unbuilt("ChangeStoreWindow");
}
void DrawFlier(SubForm&, Graphics&, int, const Ref<DataPack>&, int, const Vector<Ref<DataPack>>&) {
    Unbuilt("DrawFlier");
}

}  // namespace game
