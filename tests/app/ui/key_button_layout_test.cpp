// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/key_button_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/ui/control_layout.h"

namespace kestrova {
namespace {

// Each entry of KeyButtonPlaces must carry its own position as its index, for every key from 0 to
// kKeyCount - 1. Because at() is used, a table shorter than kKeyCount fails by throwing instead of
// reading past its end.
TEST(KeyButtonLayout, OneRowPerKeyInOrder) {
  for (int i = 0; i < keys::kKeyCount; ++i) EXPECT_EQ(KeyButtonPlaces().at(static_cast<std::size_t>(i)).index, i);
}

TEST(KeyButtonLayout, ShownKeysLieInsideThePanelWithoutOverlap) {
  // The panel's own spec gives the bounds. Key and toggle rects are checked against its width and
  // height only, so they are taken as relative to the panel, whatever its left and top.
  const auto panel = std::find_if(WindowControls().begin(), WindowControls().end(),
                                  [](const ControlSpec& c) { return c.name == "FrameKeyBoard"; });
  ASSERT_NE(panel, WindowControls().end());
  std::vector<TwipsRect> placed;
  for (const KeyButtonPlace& place : KeyButtonPlaces()) {
    // Keys marked spare are left out, so their places are not bound by these checks.
    if (keys::KeyTable().at(static_cast<std::size_t>(place.index)).spare) continue;
    placed.push_back(place.rect);
  }
  // The modifier toggles share the panel with the keys.
  for (const ControlSpec& c : WindowControls()) {
    // Every other child of the panel except Label11 joins the check, so the toggles must fit
    // around the keys too.
    if (c.parent == "FrameKeyBoard" && c.name != "Label11") placed.push_back(c.rect);
  }
  for (const TwipsRect& r : placed) {
    EXPECT_GE(r.left, 0);
    EXPECT_GE(r.top, 0);
    EXPECT_LE(r.left + r.width, panel->rect.width) << r.left << "," << r.top;
    EXPECT_LE(r.top + r.height, panel->rect.height) << r.left << "," << r.top;
  }
  for (std::size_t a = 0; a < placed.size(); ++a) {
    for (std::size_t b = a + 1; b < placed.size(); ++b) {
      const TwipsRect& p = placed[a];
      const TwipsRect& q = placed[b];
      // Two rects overlap only when each starts before the other ends on both axes, so shared
      // edges are allowed. Example: p at left 0, width 100 and q at left 100: 0 < 200 holds but
      // 100 < 100 fails, so there is no overlap.
      const bool overlap = p.left < q.left + q.width && q.left < p.left + p.width && p.top < q.top + q.height &&
                           q.top < p.top + p.height;
      EXPECT_FALSE(overlap) << "(" << p.left << "," << p.top << ") and (" << q.left << "," << q.top << ")";
    }
  }
}

}  // namespace
}  // namespace kestrova
