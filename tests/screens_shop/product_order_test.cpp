// The shop's products in the order the player meets them: each column top to bottom, and for
// each button the product the store is asked for (the package identifier and that product's
// own name) and what its purchase grants and says.
#include <string>
#include <vector>

#include "screens_shop/shop_fixture.h"

namespace {

struct ProductButton {
  const char* button;
  bool leftColumn;
  const char* storeName;  // after the package identifier and "."
  double credits, diamonds;
  const char* title;
  const char* text;
};

// Left column top to bottom, then the right column top to bottom.
const ProductButton kShelf[] = {
    {"credits10k", true, "credits", 10000, 0, "Credits!", "10000 credits received!"},
    {"credits50k", true, "credits50k", 50000, 0, "Credits!", "50000 credits received!"},
    {"credits80k", true, "credits80k", 80000, 0, "Credits!", "80000 credits received!"},
    {"gems5", false, "diamonds5", 0, 5, "Diamonds!", "5 diamonds received!"},
    {"gems15", false, "diamonds15", 0, 15, "Diamonds!", "15 diamonds received!"},
    {"gems25", false, "diamonds25", 0, 25, "Diamonds!", "25 diamonds received!"},
    {"bundle", false, "bundle", 100000, 50, "Diamonds and credits!",
     "100000 credits and 50 diamonds received!"},
};

using ProductOrder = ShopScreens;

TEST_F(ProductOrder, EachShopButtonBuysItsOwnProductInColumnOrder) {
  auto& gl = game::g();
  gl.playerData.achievement[game::kSlotShopBonus] = 1;
  show("shop");
  double lastY[2] = {-1e9, -1e9};
  for (const ProductButton& p : kShelf) {
    SCOPED_TRACE(p.button);
    nv::Object* o = find(p.button);
    ASSERT_NE(o, nullptr);
    double x0, y0, x1, y1;
    o->contentBounds(x0, y0, x1, y1);
    if (p.leftColumn) {
      EXPECT_NEAR(x0, gl.screenLeft, 0.5);
    } else {
      EXPECT_NEAR(x1, gl.screenRight, 0.5);
    }
    if (lastY[p.leftColumn] < -1e8) {
      EXPECT_NEAR(y0, gl.screenTop, 0.5) << "first of its column, at the top";
    }
    EXPECT_GT(y0, lastY[p.leftColumn]) << "below the button before it in its column";
    lastY[p.leftColumn] = y0;

    const double credits0 = credits(), diamonds0 = diamonds();
    asked.clear();
    answers = {"purchased"};
    tapAndAct(p.button);
    EXPECT_EQ(asked, std::vector<std::string>{gl.edit.packageName + "." + p.storeName});
    run(50);
    EXPECT_DOUBLE_EQ(credits() - credits0, p.credits);
    EXPECT_DOUBLE_EQ(diamonds() - diamonds0, p.diamonds);
    const auto alerts = nv::native::openAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, p.title);
    EXPECT_EQ(alerts[0].text, p.text);
    dismissAlerts();
  }
}

}  // namespace
