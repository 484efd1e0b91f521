// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/playback.h"

#include "settings/settings_record.h"

namespace kestrova::settings {

// The delay bytes are sent as 00 00, so this frame also sets the stored key delay to 0.
device::Frame PlaybackFrame(bool powerOnRun, bool loopPlay) { return SettingsRecordFrame(powerOnRun, loopPlay, 0); }

}  // namespace kestrova::settings
