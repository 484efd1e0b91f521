// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/link_frame_writer.h"

namespace kestrova::commands {

// A device found once counts as known while it is away: the write itself
// looks for it again.
bool LinkFrameWriter::DeviceKnown() const { return link_.deviceConnected() || link_.deviceFoundOnce(); }

bool LinkFrameWriter::WriteFrame(const device::Frame& frame) { return link_.WriteReport(frame.bytes); }

}  // namespace kestrova::commands
