// SPDX-License-Identifier: GPL-3.0-or-later
// The toggles show their state only through their back colour, so that
// colour must reach the screen whatever style the platform would pick (the
// native Windows style paints buttons from its theme and ignores it).

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "app/ui/program_style.h"
#include "window_fixture.h"

namespace kestrova::testing {
namespace {

// Share of the button's pixels that read as green: green well above red and
// blue. The style may shade the colour (gradients, borders, the caption),
// but a grey or white face has none.
double GreenShare(QWidget* button) {
  const QImage image = button->grab().toImage();
  int green = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.green() - std::max(c.red(), c.blue()) >= 80) ++green;
    }
  }
  return image.isNull() ? 0.0 : static_cast<double>(green) / (image.width() * image.height());
}

// Every style this Qt has: on Windows the native ones among them.
std::vector<std::string> StyleNames() {
  std::vector<std::string> names;
  for (const QString& key : QStyleFactory::keys()) names.push_back(key.toStdString());
  return names;
}

class BackColourDrawing : public WindowFixture, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    platformStyle_ = QApplication::style()->name();
    // As if the platform had picked this style, then as the program starts.
    QApplication::setStyle(QString::fromStdString(GetParam()));
    ui::UseStyleThatDrawsBackColours();
    WindowFixture::SetUp();
    Connect();
  }
  void TearDown() override {
    WindowFixture::TearDown();
    QApplication::setStyle(platformStyle_);
  }

 private:
  QString platformStyle_;
};

TEST_P(BackColourDrawing, ModifierTogglesShowOnAsGreenAndOffAsNot) {
  for (QPushButton* toggle :
       {window->Command_ctrl, window->Command_shift, window->Command_alt, window->Command_win, window->Command_ctrl_r,
        window->Command_shift_r, window->Command_alt_r, window->Command_win_r}) {
    const QString name = toggle->objectName();
    EXPECT_LT(GreenShare(toggle), 0.05) << name.toStdString() << " before";
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_GT(GreenShare(toggle), 0.5) << name.toStdString() << " on";
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_LT(GreenShare(toggle), 0.05) << name.toStdString() << " off again";
  }
}

TEST_P(BackColourDrawing, PowerOnToggleShowsOnAsGreen) {
  // Its frame is hidden in the window; the handler is what its click runs.
  EXPECT_LT(GreenShare(window->Command_auto_run), 0.05);
  window->Command_auto_run_Click();
  EXPECT_GT(GreenShare(window->Command_auto_run), 0.5);
  window->Command_auto_run_Click();
  EXPECT_LT(GreenShare(window->Command_auto_run), 0.05);
}

INSTANTIATE_TEST_SUITE_P(PlatformStyles, BackColourDrawing, ::testing::ValuesIn(StyleNames()),
                         [](const auto& styleInfo) {
                           std::string name = styleInfo.param;
                           std::erase_if(name, [](char c) { return std::isalnum(static_cast<unsigned char>(c)) == 0; });
                           return name;
                         });

}  // namespace
}  // namespace kestrova::testing
