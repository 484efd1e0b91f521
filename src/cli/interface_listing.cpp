// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/interface_listing.h"

#include <optional>

namespace kestrova::cli {
namespace {

// A handle that did not open is reported as AccessDenied only for that failure; any other failure
// is DoesNotOpen.
InterfaceState StateOf(const hid::DeviceHandle& handle) {
  if (handle.valid()) return InterfaceState::Opens;
  return handle.failure() == hid::OpenFailure::AccessDenied ? InterfaceState::AccessDenied
                                                            : InterfaceState::DoesNotOpen;
}

const char* Describe(InterfaceState state) {
  switch (state) {
    case InterfaceState::Opens: return "opens";
    case InterfaceState::AccessDenied: return "does not open: permission denied";
    case InterfaceState::DoesNotOpen: return "does not open";
    case InterfaceState::KeyboardOrMouseOnly: return "keyboard or mouse only: passed over";
  }
  // Reached only for a value outside the four listed states.
  return "";
}

}  // namespace

// Each entry starts as KeyboardOrMouseOnly and is changed only for interfaces that can take
// configuration, so those are listed without a state of their own.
std::vector<ListedInterface> ListInterfaces(hid::HidPort& port, const hid::WantedIds& wanted,
                                            const std::string& usedPath) {
  std::vector<ListedInterface> listed;
  for (const hid::HidInterface& candidate : port.EnumerateInterfaces()) {
    ListedInterface entry{candidate.path, InterfaceState::KeyboardOrMouseOnly, candidate.path == usedPath};
    // When the IDs are known without opening, unwanted interfaces are skipped unopened, and only
    // wanted ones that are not keyboard-or-mouse-only are opened to find their state.
    if (candidate.idsWithoutOpening) {
      if (!wanted.Matches(*candidate.idsWithoutOpening)) continue;
      if (!candidate.keyboardOrMouseOnly) entry.state = StateOf(port.Open(candidate.path, hid::OpenMode::ReadWrite));
    } else {
      // Otherwise the interface must be opened to read its IDs, even a keyboard-or-mouse-only one;
      // if it does not open, its IDs stay unknown and it is skipped.
      const hid::DeviceHandle handle = port.Open(candidate.path, hid::OpenMode::ReadWrite);
      const std::optional<hid::DeviceIds> ids = handle.valid() ? port.ReadAttributes(handle) : std::nullopt;
      if (!ids || !wanted.Matches(*ids)) continue;
      // Reaching this point means the open above succeeded, so the state is Opens without a second
      // open.
      if (!candidate.keyboardOrMouseOnly) entry.state = InterfaceState::Opens;
    }
    listed.push_back(entry);
  }
  return listed;
}

void PrintInterfaces(std::ostream& out, const std::vector<ListedInterface>& interfaces) {
  for (const ListedInterface& entry : interfaces) {
    // Two blanks separate the fields, e.g. a path, then "opens", then "<- used" on the chosen
    // interface.
    out << entry.path << "  " << Describe(entry.state) << (entry.used ? "  <- used" : "") << '\n';
  }
}

}  // namespace kestrova::cli
