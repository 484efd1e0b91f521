// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/program_options.h"

#include <gtest/gtest.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <optional>
#include <sstream>
#include <string>

#include "app/ui/ui_language.h"
#include "app/ui/window_services.h"

namespace kestrova::ui {
namespace {

// Chinese is chosen when the language part is zh, in any case, followed by the end or by _, -, .
// or @. It is also chosen for C, C.UTF-8, POSIX and an empty locale. The zha, zu_ZA and Ca cases
// show that matching a prefix alone is not enough.
TEST(UiLanguageRule, ChineseForChineseAndLanguageLessLocalesEnglishForTheRest) {
  struct Case {
    const char* locale;
    UiLanguage expected;
  };
  const Case cases[] = {
      {"zh_CN", UiLanguage::Chinese},
      {"zh_CN.UTF-8", UiLanguage::Chinese},
      {"zh_TW", UiLanguage::Chinese},
      {"zh-Hans-CN", UiLanguage::Chinese},
      {"zh", UiLanguage::Chinese},
      {"zh@pinyin", UiLanguage::Chinese},
      {"ZH_cn", UiLanguage::Chinese},
      {"C", UiLanguage::Chinese},
      {"C.UTF-8", UiLanguage::Chinese},
      {"POSIX", UiLanguage::Chinese},
      {"", UiLanguage::Chinese},
      {"en_US", UiLanguage::English},
      {"en_US.UTF-8", UiLanguage::English},
      {"de_DE@euro", UiLanguage::English},
      {"ja_JP", UiLanguage::English},
      {"zu_ZA", UiLanguage::English},
      {"zha", UiLanguage::English},
      {"Ca", UiLanguage::English},
  };
  for (const Case& c : cases) EXPECT_EQ(LanguageForLocale(c.locale), c.expected) << "locale \"" << c.locale << '"';
}

// Without --lang the language stays nullopt, so the choice is left to the locale rule. The
// separate and = forms of --lang read alike, and --verbose may come in any position.
TEST(ProgramOptions, LanguageAndVerboseFromTheCommandLine) {
  struct Case {
    QStringList arguments;
    std::optional<UiLanguage> language;
    bool verbose;
  };
  const Case cases[] = {
      {{"kestrova"}, std::nullopt, false},
      {{"kestrova", "--lang", "en"}, UiLanguage::English, false},
      {{"kestrova", "--lang=zh"}, UiLanguage::Chinese, false},
      {{"kestrova", "--verbose", "--lang", "zh"}, UiLanguage::Chinese, true},
      {{"kestrova", "--verbose"}, std::nullopt, true},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh parser, so nothing from the previous parse carries over.
    QCommandLineParser parser;
    AddProgramOptions(parser);
    ASSERT_TRUE(parser.parse(c.arguments)) << parser.errorText().toStdString();
    const auto read = ReadProgramOptions(parser);
    // ReadProgramOptions gives ProgramOptions on success and an error text otherwise; both cases
    // are checked through the variant.
    ASSERT_TRUE(std::holds_alternative<ProgramOptions>(read)) << c.arguments.join(' ').toStdString();
    EXPECT_EQ(std::get<ProgramOptions>(read).language, c.language) << c.arguments.join(' ').toStdString();
    EXPECT_EQ(std::get<ProgramOptions>(read).verbose, c.verbose) << c.arguments.join(' ').toStdString();
  }
}

// The parser accepts any value for --lang. ReadProgramOptions then refuses all but exactly "zh"
// and "en": case counts ("EN"), a full locale is refused and so is an empty value. The error names
// the allowed values.
TEST(ProgramOptions, OnlyZhAndEnAreLanguages) {
  for (const QString lang : {"fr", "EN", "zh_CN", ""}) {
    QCommandLineParser parser;
    AddProgramOptions(parser);
    ASSERT_TRUE(parser.parse({"kestrova", "--lang", lang}));
    const auto read = ReadProgramOptions(parser);
    ASSERT_TRUE(std::holds_alternative<QString>(read)) << lang.toStdString();
    EXPECT_TRUE(std::get<QString>(read).contains("zh or en"));
  }
  QCommandLineParser parser;
  AddProgramOptions(parser);
  // A --lang with no value fails in the parse itself, before ReadProgramOptions.
  EXPECT_FALSE(parser.parse({"kestrova", "--lang"})) << "--lang needs its value";
}

// Answered from the command line alone: this test has no application object,
// as the program has none yet when it asks. Anything else, Qt's own options
// among it, is left to the full parse once the application exists.
TEST(HelpOrVersion, AnsweredWithoutAnApplicationObject) {
  // This test relies on running before anything creates a QCoreApplication in this process.
  ASSERT_EQ(QCoreApplication::instance(), nullptr);
  // The name and version are static settings, so they can be set without an application object.
  // The usage line shows the first argument as given.
  QCoreApplication::setApplicationName("kestrova");
  QCoreApplication::setApplicationVersion("1.2.3");
  const QString help = QStringLiteral("Usage: /usr/bin/kestrova [options]\n");
  const QString version = QStringLiteral("kestrova 1.2.3\n");
  struct Case {
    QStringList arguments;
    std::optional<QString> startsWith;  // nothing: left to the full parse
  };
  // -h and -v answer like --help and --version even beside other valid options. Qt's -platform
  // option, a --lang without its value, or no arguments at all give nullopt, leaving the answer to
  // the full parse.
  const Case cases[] = {
      {{"/usr/bin/kestrova", "--help"}, help},
      {{"/usr/bin/kestrova", "-h", "--lang", "en"}, help},
      {{"kestrova", "--version"}, version},
      {{"kestrova", "--verbose", "-v"}, version},
      {{"kestrova"}, std::nullopt},
      {{"kestrova", "--lang", "en", "--verbose"}, std::nullopt},
      {{"kestrova", "-platform", "offscreen", "--help"}, std::nullopt},
      {{"kestrova", "--help", "--lang"}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<QString> text = HelpOrVersionText(c.arguments);
    const std::string arguments = c.arguments.join(' ').toStdString();
    ASSERT_EQ(text.has_value(), c.startsWith.has_value()) << arguments;
    if (!text) continue;
    EXPECT_TRUE(text->startsWith(*c.startsWith)) << arguments << ": " << text->toStdString();
    // The help text must list the program's own options, while the version text must match
    // exactly, newline included.
    if (*c.startsWith == help) {
      for (const char* option : {"--lang <zh|en>", "--verbose", "--version"}) {
        EXPECT_TRUE(text->contains(option)) << arguments << ": no " << option;
      }
    } else {
      EXPECT_EQ(*text, version) << arguments;
    }
  }
}

TEST(LineWriter, WritesEachLineInUtf8OnALineOfItsOwn) {
  std::ostringstream out;
  // LineWriter returns a callable that writes each text to the stream as UTF-8 and ends it with a
  // newline.
  const auto write = LineWriter(out);
  write(QString::fromUtf8("[2021/12/12 15:04:05]:成功在开关 <2> 中写入< Ctrl + F1 >"));
  // An empty text still yields a line of its own.
  write(QString());
  write("[2021/12/12 15:04:06]:CloseHandle (HIDHandle)");
  // The non-ASCII text of the first message appears here as its UTF-8 bytes.
  EXPECT_EQ(out.str(),
            "[2021/12/12 15:04:05]:\xE6\x88\x90\xE5\x8A\x9F\xE5\x9C\xA8\xE5\xBC\x80\xE5\x85\xB3 <2> "
            "\xE4\xB8\xAD\xE5\x86\x99\xE5\x85\xA5< Ctrl + F1 >\n"
            "\n"
            "[2021/12/12 15:04:06]:CloseHandle (HIDHandle)\n");
}

}  // namespace
}  // namespace kestrova::ui
