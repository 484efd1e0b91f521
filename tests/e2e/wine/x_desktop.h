// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace kestrova::e2e {

// The X display the guest runs (DISPLAY), seen and driven from outside as a
// user would: xdotool for the pointer and keyboard, the screen's pixels for
// what is shown.
namespace x_desktop {

// Runs a program; its standard output, or nullopt when it did not exit 0.
std::optional<std::string> Run(const std::vector<std::string>& argv);

// The screen rectangle of the visible top-level window with exactly this
// title, once it has appeared; nullopt when none came in time.
std::optional<QRect> WaitForWindow(const std::string& title, std::chrono::milliseconds timeout);

void Click(QPoint screen);
// Keys as xdotool names them ("ctrl+a"), and text typed key by key.
void Key(const std::string& keys);
void Type(const std::string& text);
// Parks the pointer in a corner, so no control shows a hover look.
void ParkPointer();

QImage Grab(const QRect& screen);

}  // namespace x_desktop
}  // namespace kestrova::e2e
