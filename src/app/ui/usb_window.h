// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/access_denied_notice.h"
#include "app/ui/window_services.h"
#include "commands/command_result.h"
#include "commands/device_commands.h"
#include "device/frame.h"
#include "hid/device_link.h"
#include "text/log_text.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTimer;

namespace kestrova::ui {

class ClickableLabel;
class PlayedKeysFollower;

// Entries of KeyCodeTable: the key indices and three more, never filled.
constexpr int kKeyCodeTableSize = 101;

// The one window. It owns the controls and the window-level state; every
// handler reads its controls, asks the pure rules for the result and writes
// it back or hands it to the device link.
class USB : public QWidget {
  Q_OBJECT

 public:
  explicit USB(WindowServices services, QWidget* parent = nullptr);
  ~USB() override;

  // Start-up and shutdown.
  void Form_Load();
  void Form_Unload();
  void FillKeyTable();
  void EnableDeviceControls();
  void DisableDeviceControls();

  // Connection and writing.
  void Timer1_Timer();
  void contion_Click();
  bool FindTheHid();
  // Sends the frame box's text as typed; true when its report went out.
  bool WriteFrame();
  // Shows a command's frame in the frame box and sends it.
  bool WriteFrame(const device::Frame& frame);
  void CloseDeviceHandles();

  // Key and mouse assignment.
  bool BuildKeyFrame();
  void Command_key_Click(int index);
  void Command_ctrl_Click();
  void Command_shift_Click();
  void Command_alt_Click();
  void Command_win_Click();
  void Command_ctrl_r_Click();
  void Command_shift_r_Click();
  void Command_alt_r_Click();
  void Command_win_r_Click();
  void Command_L_btn_Click();
  void Command_M_btn_Click();
  void Command_R_btn_Click();

  // Device settings.
  void Command2_Click();
  void Text_delay_Change();
  void Command_auto_run_Click();
  void Option1_Click();
  void Option2_Click();
  void Command1_Click();
  void TextIW_Change();
  void Iwrite_Click();

  // Status log and shop link.
  void AddStatusLine(const QString& message);
  void AddStatusLine(const LogText& message);
  void Clear_Click();
  void Label11_Click();

  QPushButton* Command_key(int index) const;
  // Any control of the window by its name.
  QWidget* control(const QString& name) const;

  // Each key's usage by its index; empty where an index has none.
  const std::array<std::optional<std::uint8_t>, kKeyCodeTableSize>& KeyCodeTable() const { return keyCodeTable_; }
  // The code the next keyboard or mouse frame carries: 0 after a toggle, a
  // key's usage, a mouse button's bit; empty after a key without one.
  const std::optional<std::uint8_t>& KeyCode() const { return keyCode_; }
  std::uint8_t ModifierMask() const { return modifierMask_; }
  const hid::DeviceLink& link() const { return link_; }

  // The controls that the commands read and write.
  QLabel* Label3 = nullptr;
  QComboBox* Combo1 = nullptr;
  QCheckBox* Check1 = nullptr;
  QPushButton* Iwrite = nullptr;
  QLineEdit* Text_delay = nullptr;
  QPushButton* Command_L_btn = nullptr;
  QPushButton* Command_M_btn = nullptr;
  QPushButton* Command_R_btn = nullptr;
  QGroupBox* FrameKeyBoard = nullptr;
  QPushButton* Command_ctrl = nullptr;
  QPushButton* Command_shift = nullptr;
  QPushButton* Command_alt = nullptr;
  QPushButton* Command_win = nullptr;
  QPushButton* Command_ctrl_r = nullptr;
  QPushButton* Command_shift_r = nullptr;
  QPushButton* Command_alt_r = nullptr;
  QPushButton* Command_win_r = nullptr;
  ClickableLabel* Label11 = nullptr;
  QListWidget* lstResults = nullptr;
  QPushButton* Clear = nullptr;
  QLineEdit* TextIW = nullptr;
  QPushButton* contion = nullptr;
  QPushButton* Command_auto_run = nullptr;
  QRadioButton* Option1 = nullptr;
  QRadioButton* Option2 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QLineEdit* TextVID = nullptr;
  QLineEdit* TextPID = nullptr;
  QTimer* Timer1 = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Passes the window system's messages to what reads the played keys, and
  // on: returns false, so every message, keystrokes included, is handled as
  // before.
  bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  void CreateControls();
  void CreateKeyButtons();
  void ConnectHandlers();
  void SetDeviceControlsEnabled(bool enabled);
  void ToggleModifier(QPushButton* toggle);
  void AssignMouseButton(std::size_t button);
  void WriteOptionFrame(bool loopPlay);
  std::uint8_t ModifierMaskFromToggles() const;
  commands::KeyDelaySettings KeyDelayFromControls() const;
  void LogResult(const commands::CommandResult& result);
  void OnDiscovery(bool found);

  WindowServices services_;
  hid::DeviceLink link_;
  AccessDeniedNotice accessDeniedNotice_;
  std::array<std::optional<std::uint8_t>, kKeyCodeTableSize> keyCodeTable_{};
  std::optional<std::uint8_t> keyCode_ = 0;
  std::uint8_t modifierMask_ = 0;
  std::vector<QPushButton*> keyButtons_;
  std::vector<QWidget*> deviceControls_;  // kDeviceControls, in that order
  bool filteringTextIW_ = false;
  bool unloaded_ = false;
  std::unique_ptr<PlayedKeysFollower> playedKeys_;  // null where nothing is read
};

}  // namespace kestrova::ui
