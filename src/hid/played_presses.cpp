// SPDX-License-Identifier: GPL-3.0-or-later
#include "hid/played_presses.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace kestrova::hid {

// A path whose slot still has an open reader is skipped. A closed slot is reopened in place, so a
// path keeps its slot index. The decoder is built and checked before opening, so an interface that
// plays no keys or clicks is never opened. Open failures other than AccessDenied are dropped
// without being counted.
PlayedPresses::OpenResult PlayedPresses::OpenNew(const std::vector<InputInterface>& interfaces) {
  OpenResult result;
  for (const InputInterface& entry : interfaces) {
    auto slot = std::find_if(slots_.begin(), slots_.end(), [&](const Slot& s) { return s.path == entry.path; });
    if (slot != slots_.end() && slot->reader) continue;
    // Only what plays keys or clicks is ever opened, whatever the port lists.
    auto decoder = std::make_unique<InputReportDecoder>(entry.reportDescriptor);
    if (!decoder->PlaysKeysOrClicks()) continue;
    OpenedReader opened = port_.OpenForReading(entry.path);
    if (!opened.reader) {
      if (opened.failure == OpenFailure::AccessDenied) ++result.accessDenied;
      continue;
    }
    // New slots go at the end, so indices already handed out stay valid.
    if (slot == slots_.end()) slot = slots_.insert(slots_.end(), Slot{entry.path, nullptr, nullptr});
    slot->decoder = std::move(decoder);
    slot->reader = std::move(opened.reader);
    ++result.opened;
  }
  return result;
}

// The CutShort and Gone events from closing are discarded. The slots themselves stay, with null
// readers.
void PlayedPresses::CloseAll() {
  std::vector<PlayedEvent> ignored;
  for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
    if (slots_[slot].reader) Close(slot, ignored);
  }
}

std::vector<InputReader*> PlayedPresses::openReaders() const {
  std::vector<InputReader*> readers;
  for (const Slot& slot : slots_) {
    if (slot.reader) readers.push_back(slot.reader.get());
  }
  return readers;
}

bool PlayedPresses::anyOpen() const {
  return std::any_of(slots_.begin(), slots_.end(), [](const Slot& slot) { return slot.reader != nullptr; });
}

// Drains the interface until NothingYet, or until Gone closes it; the loop condition then fails. A
// report the decoder refuses becomes a BadReport and does not reach the tracker. A report is kept
// while a press is under way or when something is down. Idle reports are therefore dropped, but
// the all-up report that ends a press is kept. The slot index is the tracker's source number.
std::vector<PlayedEvent> PlayedPresses::ReadFrom(std::size_t slot) {
  std::vector<PlayedEvent> events;
  Slot& entry = slots_.at(slot);
  std::vector<std::uint8_t> report;
  while (entry.reader) {
    const ReadStatus status = entry.reader->Read(report);
    if (status == ReadStatus::NothingYet) break;
    if (status == ReadStatus::Gone) {
      Close(slot, events);
      break;
    }
    DecodedReport decoded = entry.decoder->Decode(report);
    if (!decoded.state) {
      events.push_back({PlayedEvent::Kind::BadReport, entry.path, {}, {}, std::move(decoded.problem)});
      continue;
    }
    const bool wasInPress = tracker_.InPress();
    if (wasInPress || decoded.state->AnythingDown()) pressReports_.push_back({entry.path, report});
    if (auto press = tracker_.Feed(slot, *decoded.state)) {
      // The reports are moved into the event and then cleared, so the next press starts from an
      // empty list.
      events.push_back({PlayedEvent::Kind::Press, entry.path, std::move(*press), std::move(pressReports_), {}});
      pressReports_.clear();
    }
  }
  return events;
}

// Slots are read in index order. A closed slot adds nothing because ReadFrom's loop does not run
// for it.
std::vector<PlayedEvent> PlayedPresses::ReadAll() {
  std::vector<PlayedEvent> events;
  for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
    std::vector<PlayedEvent> more = ReadFrom(slot);
    std::move(more.begin(), more.end(), std::back_inserter(events));
  }
  return events;
}

void PlayedPresses::Close(std::size_t slot, std::vector<PlayedEvent>& events) {
  Slot& entry = slots_[slot];
  entry.reader.reset();
  // Forget discards the whole press in progress across all interfaces. The collected reports go
  // with it, and CutShort comes before Gone.
  if (tracker_.Forget(slot)) {
    pressReports_.clear();
    events.push_back({PlayedEvent::Kind::CutShort, entry.path, {}, {}, {}});
  }
  events.push_back({PlayedEvent::Kind::Gone, entry.path, {}, {}, {}});
}

}  // namespace kestrova::hid
