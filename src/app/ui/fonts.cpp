// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/fonts.h"

#include <QStringList>

namespace kestrova::ui {
namespace {

// These are appended after every named face, so Chinese captions still find a CJK face where the
// named ones are missing.
const QStringList kCjkFallbacks = {"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Source Han Sans SC",
                                   "Droid Sans Fallback"};

QStringList Families(FontFace face) {
  switch (face) {
    // The Chinese family name comes first and the English name second, so either naming of the
    // installed face matches.
    case FontFace::YaHei: return QStringList{"微软雅黑", "Microsoft YaHei"} + kCjkFallbacks;
    case FontFace::NSimSun: return QStringList{"新宋体", "NSimSun", "SimSun"} + kCjkFallbacks;
    // Window and SongTi share SongTi's list.
    case FontFace::Window:
    case FontFace::SongTi: break;
  }
  return QStringList{"宋体", "SimSun"} + kCjkFallbacks;
}

QFont Make(const QStringList& families, double points, bool bold) {
  QFont font;
  font.setFamilies(families);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

}  // namespace

QFont FontFor(const FontSpec& spec) {
  // A Window spec ignores its own points and bold and uses kWindowFont's size, not bold.
  if (spec.face == FontFace::Window) return Make(Families(FontFace::SongTi), kWindowFont.points, false);
  return Make(Families(spec.face), spec.points, spec.bold);
}

QFont KeyFont(KeyCaptionFont font) {
  switch (font) {
    case KeyCaptionFont::YaHei9: return FontFor({FontFace::YaHei, 9});
    case KeyCaptionFont::YaHei6_75: return FontFor({FontFace::YaHei, 6.75});
    case KeyCaptionFont::YaHei7_5: return FontFor({FontFace::YaHei, 7.5});
    case KeyCaptionFont::YaHeiUi6_75:
      // This face has no FontFace value, so its family list is built here rather than through
      // FontFor.
      return Make(QStringList{"Microsoft YaHei UI", "微软雅黑", "Microsoft YaHei"} + kCjkFallbacks, 6.75, false);
    case KeyCaptionFont::Window: break;
  }
  // Window, and any value not matched above, gets the window's own font.
  return FontFor({FontFace::Window});
}

}  // namespace kestrova::ui
