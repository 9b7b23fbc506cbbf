// What the simulator needs of the window it runs in: the control values it reads, the labels it
// writes, the message pump and the wait of the STEP pause. The window implements it, and so do
// the headless runner and the tests.
#pragma once

#include <string>

namespace rodida {

class Host {
 public:
  virtual ~Host() = default;

  // The cutter radius field (tenths of a program unit), as typed.
  virtual std::string Edit3Text() = 0;
  // The compensation choice: 0 "Links", 1 "keine", 2 "Rechts".
  virtual int ComboBox1Index() = 0;

  // The coordinate readout; shown at once.
  virtual void SetLabel8(const std::string& text) = 0;
  // The arc status label.
  virtual void SetLabel3(const std::string& text) = 0;
  virtual void AppendLabel3(const std::string& text) = 0;

  virtual std::string FileButtonCaption() = 0;
  virtual void SetFileButtonCaption(const std::string& caption) = 0;
  virtual void SetLineButtonEnabled(bool enabled) = 0;

  // Lets the window handle its pending messages once; button handlers run inside.
  virtual void ProcessMessages() = 0;
  // Blocks until a message arrives (or returns at once when the host never has one).
  virtual void WaitForMessages() = 0;

  // The decimal separator of the user's locale.
  virtual char DecimalSeparator() = 0;
};

}  // namespace rodida
