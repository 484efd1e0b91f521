// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "keys/mouse_buttons.h"

namespace kestrova::keys {
namespace {

// Shows a missing frame as "(none)", so the failure message prints instead of dereferencing an
// empty optional.
std::string Shown(const std::optional<device::Frame>& frame) { return frame ? device::FrameText(*frame) : "(none)"; }

// The switch byte follows the key-frame rule, where 1 gives 00, 4 gives 0C and 0 wraps to FC. FE
// takes the modifier position and the button's bit follows it: buttons 0, 1 and 2 carry 01, 04 and
// 02. An infinite switch number gives no frame.
TEST(MouseFrame, CarriesFeAndTheButtonBit) {
  EXPECT_EQ(Shown(MouseFrame(1, kMouseButtons[0].bit)), "aa 02 00 FE 01 00 00");
  EXPECT_EQ(Shown(MouseFrame(4, kMouseButtons[1].bit)), "aa 02 0C FE 04 00 00");
  EXPECT_EQ(Shown(MouseFrame(2, kMouseButtons[2].bit)), "aa 02 04 FE 02 00 00");
  EXPECT_EQ(Shown(MouseFrame(0, kMouseButtons[0].bit)), "aa 02 FC FE 01 00 00");
  EXPECT_FALSE(MouseFrame(std::numeric_limits<double>::infinity(), 1).has_value());
}

// The written flag picks between the stored line and the failure line that asks for a replug.
// Buttons 0, 1 and 2 name left, middle and right click, and the stored line keeps its trailing
// space.
TEST(MouseAssignedLog, SaysStoredOrNotAndKeepsItsOwnBlanks) {
  struct Case {
    double switchNumber;
    std::size_t button;
    bool written;
    const char* line;
  };
  const Case cases[] = {
      {1, 0, true, "成功在开关 < 1 > 写入鼠标 < 左键单击 > "},
      {2, 2, true, "成功在开关 < 2 > 写入鼠标 < 右键单击 > "},
      {4, 1, true, "成功在开关 < 4 > 写入鼠标 < 中键单击 > "},
      {1, 0, false, "写入失败，开关 < 1 > 的鼠标 < 左键单击 > 未能保存，请重新插拔设备后再试。"},
      {4, 1, false, "写入失败，开关 < 4 > 的鼠标 < 中键单击 > 未能保存，请重新插拔设备后再试。"},
      {2, 2, false, "写入失败，开关 < 2 > 的鼠标 < 右键单击 > 未能保存，请重新插拔设备后再试。"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Render(MouseAssignedLog(c.switchNumber, kMouseButtons.at(c.button), c.written)), c.line);
  }
}

}  // namespace
}  // namespace kestrova::keys
