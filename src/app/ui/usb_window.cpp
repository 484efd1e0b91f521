// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/usb_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QIcon>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

#include "app/ui/application_identity.h"
#include "app/ui/back_color.h"
#include "app/ui/caption_fit.h"
#include "app/ui/clickable_label.h"
#include "app/ui/control_factory.h"
#include "app/ui/fonts.h"
#include "app/ui/key_button_layout.h"
#include "app/ui/played_keys_reader.h"
#include "app/ui/qt_text.h"
#include "app/ui/raw_input_played_keys.h"
#include "app/ui/shop_link.h"
#include "app/ui/translated_text.h"
#include "app/ui/twips_to_pixels.h"
#include "app/ui/window_accessibility.h"
#include "keys/key_frame.h"
#include "keys/key_table.h"
#include "keys/modifiers.h"
#include "keys/mouse_buttons.h"
#include "settings/hex_filter.h"
#include "settings/key_delay.h"
#include "settings/typed_frame.h"
#include "text/numeric_value.h"

namespace kestrova::ui {
namespace {

// Each tick runs one discovery, as if the connect button were clicked.
constexpr int kTimerIntervalMs = 350;
// toStdString yields UTF-8.
std::string Utf8(const QString& text) { return text.toStdString(); }

// The IDs are compared without the spaces around them; other blanks count.
std::string TrimSpaces(const QString& text) {
  // Only U+0020 is stripped: "  1A2B " gives "1A2B", while a trailing tab stays part of the ID.
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text[begin] == u' ') ++begin;
  while (end > begin && text[end - 1] == u' ') --end;
  return Utf8(text.mid(begin, end - begin));
}

double SwitchNumber(const QComboBox* combo) { return NumericValue(Utf8(combo->currentText())); }

// Texts the window makes itself, marked for translation like the core's.
const LogText kConnectedCaption{"USB", KESTROVA_TR_NOOP("USB", "设备连接成功！"), {}};
const LogText kPlugInCaption{"USB", KESTROVA_TR_NOOP("USB", "请插入设备！"), {}};
const LogText kHidHandleClosedLine{"StatusLog", KESTROVA_TR_NOOP("StatusLog", "CloseHandle (HIDHandle)"), {}};
const LogText kReadHandleClosedLine{"StatusLog", KESTROVA_TR_NOOP("StatusLog", "CloseHandle (ReadHandle)"), {}};
// The build's default shop caption, marked so that its translation is kept;
// a caption configured otherwise shows as configured.
[[maybe_unused]] constexpr const char* kDefaultShopCaption = KESTROVA_TR_NOOP("USB", "购买设备");

// The clear command asks first; the frame box shows this while it asks, and
// the switch selector shows 0 after a clear.
const LogText kClearQuestionTitle{"USB", KESTROVA_TR_NOOP("USB", "温馨提示"), {}};
const LogText kClearQuestion{"USB", KESTROVA_TR_NOOP("USB", "确定清空设备所有键值?"), {}};
constexpr std::string_view kClearPendingText = "aa 00 ff ff ff ff";
constexpr std::string_view kSwitchTextAfterClear = "0";

// The core's string constants are literals, so data() ends in NUL.
LogText Marked(const char* context, std::string_view source) { return {context, source.data(), {}}; }

// The commands' frames pass through the frame box, as if typed there, and
// go out from it; "手动写入" can then send the last one again.
class WindowFrameWriter final : public commands::FrameWriter {
 public:
  // The writer lives only for one command and holds the window by reference.
  explicit WindowFrameWriter(USB& window) : window_(window) {}

  // A device found at any earlier time still counts, so a command after an unplug is written and
  // its failure is logged, rather than being refused by the connection guard.
  bool DeviceKnown() const override { return window_.link().deviceConnected() || window_.link().deviceFoundOnce(); }
  // Goes through the window so the frame's text lands in the frame box before its bytes are sent.
  bool WriteFrame(const device::Frame& frame) override { return window_.WriteFrame(frame); }

 private:
  USB& window_;
};

}  // namespace

USB::USB(WindowServices services, QWidget* parent)
    : QWidget(parent),
      services_(std::move(services)),
      link_(*services_.port, [this](bool found) { OnDiscovery(found); }) {
  setObjectName("USB");
  setWindowTitle(QString::fromUtf8(kApplicationTitle));
  setWindowIcon(QIcon(":/icons/kestrova-32.png"));
  setFont(FontFor(kWindowFont));
  QPalette palette = this->palette();
  // The window's background takes the palette's highlighted-text colour.
  palette.setColor(QPalette::Window, palette.color(QPalette::HighlightedText));
  setPalette(palette);
  setAutoFillBackground(true);
  // Nothing in the window follows a change of size.
  setFixedSize(TwipsToPixels(kWindowClientTwips.width), TwipsToPixels(kWindowClientTwips.height));

  // The order matters: the key buttons are placed in FrameKeyBoard, which CreateControls finds,
  // and the handlers connect to the pointers it sets.
  CreateControls();
  CreateKeyButtons();
  ConnectHandlers();
  new WindowAccessibility(*this);
  const auto logPlayed = [this](const LogText& line) { AddStatusLine(line); };
  // Report reading through inputs is preferred; otherwise Raw Input on the window; with neither,
  // playedKeys_ stays null and played presses are not logged.
  if (services_.inputs != nullptr) {
    playedKeys_ = std::make_unique<PlayedKeysReader>(*services_.inputs, logPlayed);
  } else if (services_.windowRawInput) {
    playedKeys_ = std::make_unique<RawInputPlayedKeys>(
        [this] { return services_.windowRawInput(static_cast<std::uintptr_t>(winId())); }, logPlayed);
  }

  // Started at once, so discovery begins 350 ms after construction without any click.
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(kTimerIntervalMs);
  connect(Timer1, &QTimer::timeout, this, &USB::Timer1_Timer);
  Timer1->start();
}

USB::~USB() = default;

void USB::CreateControls() {
  for (const ControlSpec& spec : WindowControls()) {
    // A parent is looked up by name among controls already made, so in WindowControls a parent
    // must come before its children.
    QWidget* parent = spec.parent.empty() ? this : control(Text(spec.parent));
    CreateControl(spec, parent);
  }
  // Each field takes the child of that object name and type; an absent name leaves it null.
  const auto find = [this]<typename T>(T*& field, const char* name) { field = findChild<T*>(name); };
  find(Label3, "Label3");
  find(Combo1, "Combo1");
  find(Check1, "Check1");
  find(Iwrite, "Iwrite");
  find(Text_delay, "Text_delay");
  find(Command_L_btn, "Command_L_btn");
  find(Command_M_btn, "Command_M_btn");
  find(Command_R_btn, "Command_R_btn");
  find(FrameKeyBoard, "FrameKeyBoard");
  find(Command_ctrl, "Command_ctrl");
  find(Command_shift, "Command_shift");
  find(Command_alt, "Command_alt");
  find(Command_win, "Command_win");
  find(Command_ctrl_r, "Command_ctrl_r");
  find(Command_shift_r, "Command_shift_r");
  find(Command_alt_r, "Command_alt_r");
  find(Command_win_r, "Command_win_r");
  find(Label11, "Label11");
  find(lstResults, "lstResults");
  find(Clear, "Clear");
  find(TextIW, "TextIW");
  find(contion, "contion");
  find(Command_auto_run, "Command_auto_run");
  find(Option1, "Option1");
  find(Option2, "Option2");
  find(Command1, "Command1");
  find(Command2, "Command2");
  find(TextVID, "TextVID");
  find(TextPID, "TextPID");
  // The shop caption is translated under the caption context; a configured caption with no
  // translation shows as configured.
  Label11->setText(QCoreApplication::translate(kCaptionContext, KESTROVA_SHOP_CAPTION));
  Label11->setCursor(Qt::PointingHandCursor);
  // The frame box takes any length; the character check is linear in it.
  TextIW->setMaxLength(1 << 30);
  // Looked up once: every timer tick enables or greys them out again, and a
  // search by name through all the window's children each time would be
  // most of the cost of an idle tick.
  for (std::string_view name : kDeviceControls) deviceControls_.push_back(control(Text(name)));
}

void USB::CreateKeyButtons() {
  keyButtons_.reserve(keys::kKeyCount);
  for (const KeyButtonPlace& place : KeyButtonPlaces()) {
    // at() throws if a place names an index outside the key table.
    const keys::Key& key = keys::KeyTable().at(static_cast<std::size_t>(place.index));
    // The spare keys sit on the window beyond its right edge, out of sight.
    auto* button = new QPushButton(key.spare ? this : static_cast<QWidget*>(FrameKeyBoard));
    button->setObjectName("Command_key");
    // The key index is stored on the button as the property "Index".
    button->setProperty("Index", key.index);
    button->setFont(KeyFont(place.font));
    // Only the spare key gets its caption here; FillKeyTable sets the others' captions at load.
    if (key.index == keys::kSpareKeyIndex) {
      button->setText(Text(key.caption));  // its design-time caption
      FitCaption(button, KeyFont(place.font));
    }
    PlaceInTwips(button, place.rect);
    button->setVisible(!key.spare);
    // Each button's slot carries its own key index, captured by value.
    connect(button, &QPushButton::clicked, this, [this, index = key.index] { Command_key_Click(index); });
    // Command_key and FillKeyTable look buttons up by key index, so KeyButtonPlaces must list the
    // keys in index order from 0.
    keyButtons_.push_back(button);
  }
}

void USB::ConnectHandlers() {
  connect(contion, &QPushButton::clicked, this, &USB::contion_Click);
  connect(Command_ctrl, &QPushButton::clicked, this, &USB::Command_ctrl_Click);
  connect(Command_shift, &QPushButton::clicked, this, &USB::Command_shift_Click);
  connect(Command_alt, &QPushButton::clicked, this, &USB::Command_alt_Click);
  connect(Command_win, &QPushButton::clicked, this, &USB::Command_win_Click);
  connect(Command_ctrl_r, &QPushButton::clicked, this, &USB::Command_ctrl_r_Click);
  connect(Command_shift_r, &QPushButton::clicked, this, &USB::Command_shift_r_Click);
  connect(Command_alt_r, &QPushButton::clicked, this, &USB::Command_alt_r_Click);
  connect(Command_win_r, &QPushButton::clicked, this, &USB::Command_win_r_Click);
  connect(Command_L_btn, &QPushButton::clicked, this, &USB::Command_L_btn_Click);
  connect(Command_M_btn, &QPushButton::clicked, this, &USB::Command_M_btn_Click);
  connect(Command_R_btn, &QPushButton::clicked, this, &USB::Command_R_btn_Click);
  // toggled fires for both radio buttons on each change; only the one turned on writes, so each
  // change sends one frame.
  connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
    if (on) Option1_Click();
  });
  connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
    if (on) Option2_Click();
  });
  connect(Command_auto_run, &QPushButton::clicked, this, &USB::Command_auto_run_Click);
  connect(Command2, &QPushButton::clicked, this, &USB::Command2_Click);
  // textChanged also fires when the program calls setText, so a capped value set back into the box
  // passes through here again.
  connect(Text_delay, &QLineEdit::textChanged, this, &USB::Text_delay_Change);
  connect(Command1, &QPushButton::clicked, this, &USB::Command1_Click);
  connect(Iwrite, &QPushButton::clicked, this, &USB::Iwrite_Click);
  // Frames put into the box by commands also pass the character check, not only typed text.
  connect(TextIW, &QLineEdit::textChanged, this, &USB::TextIW_Change);
  connect(Clear, &QPushButton::clicked, this, &USB::Clear_Click);
  connect(Label11, &ClickableLabel::clicked, this, &USB::Label11_Click);
}

QPushButton* USB::Command_key(int index) const {
  // An out-of-range index gives null rather than failing.
  if (index < 0 || index >= static_cast<int>(keyButtons_.size())) return nullptr;
  return keyButtons_[static_cast<std::size_t>(index)];
}

// findChild searches all descendants and returns the first match. The key buttons all share the
// name "Command_key", so they are not told apart by this.
QWidget* USB::control(const QString& name) const { return findChild<QWidget*>(name); }

// ---- start-up and shutdown ----

void USB::Form_Load() {
  // The window is centred on the screen's available area; with no screen, it stays where it is.
  if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
  show();
  FillKeyTable();
  // The switch selector offers 1 to 4. Clear later sets its edit text directly, to 0.
  Combo1->addItems({"1", "2", "3", "4"});
  // Everything that talks to the device stays grey until a discovery run finds it.
  DisableDeviceControls();
}

void USB::FillKeyTable() {
  for (const KeyButtonPlace& place : KeyButtonPlaces()) {
    // The spare key is skipped: its caption was set at creation, and its code-table entry is left
    // as it is.
    if (place.index == keys::kSpareKeyIndex) continue;
    const keys::Key& key = keys::KeyTable().at(static_cast<std::size_t>(place.index));
    // The code and the caption of one index are always set together.
    keyCodeTable_[static_cast<std::size_t>(key.index)] = key.usage;
    QPushButton* button = keyButtons_[static_cast<std::size_t>(key.index)];
    button->setText(Text(key.caption));
    FitCaption(button, KeyFont(place.font));
  }
}

void USB::SetDeviceControlsEnabled(bool enabled) {
  for (QPushButton* key : keyButtons_) key->setEnabled(enabled);
  for (QWidget* widget : deviceControls_) widget->setEnabled(enabled);
}

void USB::EnableDeviceControls() { SetDeviceControlsEnabled(true); }
void USB::DisableDeviceControls() { SetDeviceControlsEnabled(false); }

void USB::closeEvent(QCloseEvent* event) {
  Form_Unload();
  // The close always goes ahead once the unload has run.
  event->accept();
}

void USB::Form_Unload() {
  // A close can arrive more than once, for example after a termination signal. The handles are
  // closed and logged only the first time.
  if (unloaded_) return;
  unloaded_ = true;
  // The timer stops first so no later discovery reopens the device after its handles close.
  Timer1->stop();
  // Reading ends with the window.
  if (playedKeys_ != nullptr) playedKeys_->Follow(false, {});
  CloseDeviceHandles();
}

bool USB::nativeEvent(const QByteArray& eventType, void* message, qintptr* /*result*/) {
  if (playedKeys_ != nullptr) playedKeys_->SeeNativeEvent(eventType, message);
  // The message is only observed; returning false leaves Qt's own handling of it unchanged.
  return false;
}

// ---- connection and writing ----

void USB::Timer1_Timer() { contion_Click(); }

void USB::contion_Click() {
  // The ID boxes are read on every tick, so an edit takes effect at the next discovery run.
  link_.SetWantedIds(TrimSpaces(TextVID->text()), TrimSpaces(TextPID->text()));
  FindTheHid();
}

bool USB::FindTheHid() { return link_.FindDevice(); }

void USB::OnDiscovery(bool found) {
  // The notice object is told after each run whether access was denied while not found; it returns
  // a line only when one is to be shown.
  if (const auto notice = accessDeniedNotice_.AfterDiscoveryRun(!found && link_.accessDeniedThisRun())) {
    AddStatusLine(Marked("StatusLog", *notice));
  }
  if (found) {
    SetCaption(Label3, TranslatedText(kConnectedCaption));
    EnableDeviceControls();
  } else {
    SetCaption(Label3, TranslatedText(kPlugInCaption));
    DisableDeviceControls();
  }
  if (playedKeys_ != nullptr) {
    // Called after every run, with the IDs as now typed, so reading starts, goes on or stops with
    // the connection.
    playedKeys_->Follow(found, hid::WantedIds::Parse(TrimSpaces(TextVID->text()), TrimSpaces(TextPID->text())));
  }
}

bool USB::WriteFrame() {
  // How typed digits pair up depends on the room the report leaves, which
  // is known only once the device is found (again).
  if (!link_.ReadyToWrite() || link_.outputReportLength() == 0) return false;
  // The typed bytes get one byte less than the output report length: a 65-byte report leaves room
  // for 64.
  return link_.WriteReport(settings::TypedFrameBytes(Utf8(TextIW->text()), link_.outputReportLength() - 1u));
}

bool USB::WriteFrame(const device::Frame& frame) {
  const QString text = Text(device::FrameText(frame));
  // The box is rewritten only when its text differs; the bytes sent are the frame's own, not a
  // parse of that text.
  if (TextIW->text() != text) TextIW->setText(text);
  return link_.WriteReport(frame.bytes);
}

void USB::CloseDeviceHandles() {
  // Each close is logged in order: the HID handle first, then the read handle.
  link_.CloseHidHandle();
  AddStatusLine(kHidHandleClosedLine);
  link_.CloseReadHandle();
  AddStatusLine(kReadHandleClosedLine);
}

// ---- key and mouse assignment ----

std::uint8_t USB::ModifierMaskFromToggles() const {
  std::array<ColourValue, 8> colours{};
  // The same order as keys::kModifierToggles: with left Ctrl and right Shift green, entries 0 and
  // 5 give their bits.
  const std::array<QPushButton*, 8> toggles = {Command_ctrl,   Command_shift,   Command_alt,   Command_win,
                                               Command_ctrl_r, Command_shift_r, Command_alt_r, Command_win_r};
  for (std::size_t i = 0; i < toggles.size(); ++i) colours[i] = BackColor(toggles[i]);
  return ModifierMaskFromColours(colours);
}

bool USB::BuildKeyFrame() {
  modifierMask_ = ModifierMaskFromToggles();
  // With no key code, or when KeyFrame gives nothing, the frame box is left as it was and false is
  // returned.
  const auto frame = keyCode_ ? keys::KeyFrame(SwitchNumber(Combo1), modifierMask_, *keyCode_) : std::nullopt;
  if (!frame) return false;
  TextIW->setText(Text(device::FrameText(*frame)));
  return true;
}

void USB::ToggleModifier(QPushButton* toggle) {
  SetBackColor(toggle, ToggledColour(BackColor(toggle)));
  // After a toggle, the frame is built from the new modifiers and key code 0, so any earlier key
  // is dropped.
  keyCode_ = 0;
  BuildKeyFrame();
}

void USB::Command_ctrl_Click() { ToggleModifier(Command_ctrl); }
void USB::Command_shift_Click() { ToggleModifier(Command_shift); }
void USB::Command_alt_Click() { ToggleModifier(Command_alt); }
void USB::Command_win_Click() { ToggleModifier(Command_win); }
void USB::Command_ctrl_r_Click() { ToggleModifier(Command_ctrl_r); }
void USB::Command_shift_r_Click() { ToggleModifier(Command_shift_r); }
void USB::Command_alt_r_Click() { ToggleModifier(Command_alt_r); }
void USB::Command_win_r_Click() { ToggleModifier(Command_win_r); }

void USB::Command_key_Click(int index) {
  WindowFrameWriter writer(*this);
  // Before the device was found, the guard's line comes first, whatever the key.
  if (const auto refusal = commands::ConnectionRefusal(writer)) {
    AddStatusLine(*refusal);
    return;
  }
  // An index outside the code table does nothing further.
  if (index < 0 || index >= kKeyCodeTableSize) return;
  keyCode_ = keyCodeTable_[static_cast<std::size_t>(index)];
  modifierMask_ = ModifierMaskFromToggles();
  const QPushButton* key = Command_key(index);
  // With no button at that index, the caption passed along is empty.
  const std::string caption = key != nullptr ? Utf8(key->text()) : std::string();
  LogResult(commands::AssignKey(writer, services_.sleep,
                                {SwitchNumber(Combo1), modifierMask_, keyCode_, caption, KeyDelayFromControls()}));
}

void USB::AssignMouseButton(std::size_t button) {
  const keys::MouseButton& mouse = keys::kMouseButtons.at(button);
  // The button's bit is kept as the key code; at() throws for an index beyond kMouseButtons.
  keyCode_ = mouse.bit;
  WindowFrameWriter writer(*this);
  LogResult(commands::AssignMouse(writer, SwitchNumber(Combo1), mouse));
}

void USB::Command_L_btn_Click() { AssignMouseButton(0); }
void USB::Command_M_btn_Click() { AssignMouseButton(1); }
void USB::Command_R_btn_Click() { AssignMouseButton(2); }

// ---- device settings ----

commands::KeyDelaySettings USB::KeyDelayFromControls() const {
  // The typed delay value, and whether Check1 is ticked.
  return {NumericValue(Utf8(Text_delay->text())), Check1->isChecked()};
}

void USB::Command2_Click() {
  WindowFrameWriter writer(*this);
  LogResult(commands::SetKeyDelay(writer, services_.sleep, KeyDelayFromControls()));
}

void USB::Text_delay_Change() {
  // Only when a capped text comes back is the box rewritten; otherwise what was typed stays.
  if (const auto capped = settings::CappedKeyDelayText(Utf8(Text_delay->text()))) Text_delay->setText(Text(*capped));
}

void USB::Command_auto_run_Click() {
  // The state is read from the colour alone: anything other than pure green counts as off, so the
  // click turns it on.
  const bool powerOnRun = BackColor(Command_auto_run) != kToggleOnColour;
  SetBackColor(Command_auto_run, powerOnRun ? kToggleOnColour : kButtonFaceColour);
  WindowFrameWriter writer(*this);
  // Option2 being checked is passed along with the new power-on state.
  LogResult(commands::SetPowerOnRun(writer, powerOnRun, Option2->isChecked()));
}

void USB::WriteOptionFrame(bool loopPlay) {
  // The play-mode frame repeats the power-on state as its colour now shows it.
  const bool powerOnRun = BackColor(Command_auto_run) == kToggleOnColour;
  WindowFrameWriter writer(*this);
  LogResult(commands::SetPlayMode(writer, powerOnRun, loopPlay));
}

void USB::Option1_Click() { WriteOptionFrame(false); }
void USB::Option2_Click() { WriteOptionFrame(true); }

void USB::Command1_Click() {
  // Set before asking, and left in the box if the user cancels.
  TextIW->setText(Text(kClearPendingText));
  if (!services_.confirm(this, TranslatedText(kClearQuestionTitle), TranslatedText(kClearQuestion))) return;
  // Only after the user confirms does the selector show 0 and the clear frame go out.
  Combo1->setEditText(Text(kSwitchTextAfterClear));
  WindowFrameWriter writer(*this);
  LogResult(commands::ClearAllRecords(writer));
}

void USB::TextIW_Change() {
  // Removing a character changes the text again; the loop handles that
  // change here instead of recursing once per offending character.
  if (filteringTextIW_) return;
  // This guard stays set while the loop below rewrites the box.
  filteringTextIW_ = true;
  // The loop repeats until no offending character is left, with one message and one removal per
  // pass.
  while (const auto offending = settings::FirstOffendingCharacter(TextIW->text().toStdU32String())) {
    services_.inform(this, TranslatedText(Marked("USB", settings::kNotHexMessage)));
    TextIW->setText(QString::fromStdU32String(settings::RemoveCharacter(TextIW->text().toStdU32String(), *offending)));
  }
  filteringTextIW_ = false;
}

void USB::Iwrite_Click() {
  const bool written = WriteFrame();
  // The line records the box's text and whether the write succeeded.
  AddStatusLine(commands::RawFrameLine(Utf8(TextIW->text()), written));
}

// ---- status log and shop link ----

void USB::AddStatusLine(const QString& message) {
  // For example "[2021/12/12 15:04:05]:CloseHandle (HIDHandle)", stamped with the time from
  // services_.now().
  const QString line = Text(FormatStatusLine(services_.now(), Utf8(message)));
  lstResults->addItem(line);
  if (services_.echoStatusLine) services_.echoStatusLine(line);
  // The newest line is selected and scrolled into view.
  lstResults->setCurrentRow(lstResults->count() - 1);
  lstResults->scrollToBottom();
}

// Translated at the moment it is logged, in the language installed at start-up.
void USB::AddStatusLine(const LogText& message) { AddStatusLine(TranslatedText(message)); }

void USB::LogResult(const commands::CommandResult& result) {
  for (const LogText& line : result.log) AddStatusLine(line);
}

// Only the list is cleared; lines already echoed to standard error remain there.
void USB::Clear_Click() { lstResults->clear(); }

// The configured shop address is opened through the openUrl service.
void USB::Label11_Click() { services_.openUrl(QString::fromUtf8(KESTROVA_SHOP_URL)); }

}  // namespace kestrova::ui
