// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kestrova::ui {

// The application's own title: the window's caption and the title of its
// information box.
inline constexpr char kApplicationTitle[] = "Kestrova";

// The program's name, as --help and --version show it. Needs no application
// object: set before it exists.
void SetApplicationName();

// Name and icon of the running application. It sets no display name: Qt
// would append one to the title of every dialog that does not end with it
// ("温馨提示 — Kestrova"), and each of the program's titles is given whole.
void SetApplicationIdentity();

}  // namespace kestrova::ui
