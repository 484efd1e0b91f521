// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/log_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrova {
namespace {

TEST(SubstituteArgs, PutsEachArgumentInItsPlaceInOnePass) {
  struct Case {
    const char* pattern;
    std::vector<std::string> args;
    const char* expected;
  };
  const Case cases[] = {
      {"成功在开关 <%1> 中写入< %2 >", {"2", "Ctrl + F1"}, "成功在开关 <2> 中写入< Ctrl + F1 >"},
      {"%2 before %1", {"a", "b"}, "b before a"},
      // A value holding a placeholder is never substituted again.
      {"<%1> <%2>", {"%2", "x"}, "<%2> <x>"},
      {"<%1>", {"%1%1"}, "<%1%1>"},
      // Placeholders without an argument, and other percent signs, stay.
      {"%1 %3", {"a"}, "a %3"},
      {"100% %", {"a"}, "100% %"},
      {"%0 %a %", {}, "%0 %a %"},
      {"no placeholder", {"unused"}, "no placeholder"},
  };
  for (const Case& c : cases) EXPECT_EQ(SubstituteArgs(c.pattern, c.args), c.expected) << c.pattern;
}

TEST(Render, SubstitutesIntoTheSourceText) {
  const LogText line{"StatusLog", KESTROVA_TR_NOOP("StatusLog", "按键延时响应时间：%1 ms"), {"300"}};
  EXPECT_EQ(Render(line), "按键延时响应时间：300 ms");
  EXPECT_EQ(Render(LogText{"StatusLog", "写入失败，请先连接。", {}}), "写入失败，请先连接。");
}

}  // namespace
}  // namespace kestrova
