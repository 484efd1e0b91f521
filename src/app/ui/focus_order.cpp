// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/focus_order.h"

#include <QAbstractButton>
#include <QString>
#include <algorithm>

namespace kestrova::ui {

std::vector<QWidget*> KeyboardReadingOrder(const QWidget* panel) {
  std::vector<QWidget*> keys;
  // Only buttons that are direct children of the panel are taken, in the order findChildren
  // returns them.
  for (QAbstractButton* button : panel->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
    keys.push_back(button);
  }
  // A stable sort by top edge keeps keys with equal y in their found order before each row is
  // sorted by x.
  std::ranges::stable_sort(keys, {}, [](const QWidget* key) { return key->y(); });
  // A row starts with its highest key; a key lower than half that key's
  // height starts the next row.
  auto rowBegin = keys.begin();
  while (rowBegin != keys.end()) {
    // Example: if the highest key has y 100 and height 40, rowEnds is 120, so a key at y 110 joins
    // its row and a key at y 120 starts the next row.
    const int rowEnds = (*rowBegin)->y() + (*rowBegin)->height() / 2;
    const auto rowEnd =
        std::find_if(rowBegin, keys.end(), [rowEnds](const QWidget* key) { return key->y() >= rowEnds; });
    std::stable_sort(rowBegin, rowEnd, [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
    rowBegin = rowEnd;
  }
  return keys;
}

std::vector<QWidget*> FocusChain(const QWidget* window, const QWidget* panel) {
  std::vector<QWidget*> chain;
  // A name with no matching child is skipped, so the chain holds only the controls that exist.
  for (std::string_view name : kFocusOrder) {
    if (name == kKeyboardPlace) {
      const std::vector<QWidget*> keys = KeyboardReadingOrder(panel);
      chain.insert(chain.end(), keys.begin(), keys.end());
    } else if (auto* control = window->findChild<QWidget*>(QString::fromUtf8(name.data(), qsizetype(name.size())))) {
      chain.push_back(control);
    }
  }
  return chain;
}

void ApplyFocusOrder(const QWidget* window, const QWidget* panel) {
  const std::vector<QWidget*> chain = FocusChain(window, panel);
  // Links each neighbouring pair in turn; a chain of fewer than two controls changes nothing.
  for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

}  // namespace kestrova::ui
