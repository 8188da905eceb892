#include "app/CButtonSkin.h"

#include "res/resource.h"

namespace {

// The strip's images, and the borders of each image that keep their size when a button is larger.
constexpr int kImageCount = 5;
constexpr int kTopBorder = 5;
constexpr int kBottomBorder = 5;
constexpr int kLeftBorder = 5;
constexpr int kRightBorder = 4;

} // namespace

bool CButtonSkin::Apply(CSkinButton& button) {
    return button.SetSkin(IDB_BUTTON_SKIN, kImageCount, kTopBorder, kBottomBorder, kLeftBorder, kRightBorder);
}
